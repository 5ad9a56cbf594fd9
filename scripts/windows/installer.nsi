; The Kovrex installer: installs the program folder for the current user, without administrator
; rights, into %LOCALAPPDATA%\Programs\Kovrex (the program writes Retornos, Temp and Para_Cancelar
; below its folder, so the folder stays the user's), with an entry in the Start menu and an
; uninstaller that leaves the operator's Retornos alone unless asked.
;
; makensis -INPUTCHARSET UTF8 -DVERSION=3.0.0.2 -DARCH=x86_64 -DSOURCE=<program folder>
;          -DOUTFILE=<setup.exe> installer.nsi
; The uninstaller takes /APAGARRETORNOS to remove Retornos as well when run silently (/S).

Unicode true
!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kovrex"

Name "Kovrex ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Kovrex"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
SetCompressor /SOLID lzma
ShowInstDetails show

VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=1046 "ProductName" "Kovrex"
VIAddVersionKey /LANG=1046 "FileDescription" "Instalador do Kovrex (${ARCH})"
VIAddVersionKey /LANG=1046 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1046 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1046 "LegalCopyright" "Zorlen Rozivovoziz Ltda."

!define MUI_ICON "${NSISDIR}\Contrib\Graphics\Icons\modern-install.ico"
!define MUI_UNICON "${NSISDIR}\Contrib\Graphics\Icons\modern-uninstall.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\kovrex.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "PortugueseBR"

Function .onInit
    SetShellVarContext current
FunctionEnd

Function un.onInit
    SetShellVarContext current
FunctionEnd

Section "Kovrex"
    SetOutPath "$INSTDIR"
    File /r "${SOURCE}/*"
    WriteUninstaller "$INSTDIR\Desinstalar.exe"
    CreateShortcut "$SMPROGRAMS\Kovrex.lnk" "$INSTDIR\kovrex.exe" "" "$INSTDIR\kovrex.exe" 0
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Kovrex"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Zorlen Rozivovoziz Ltda."
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\kovrex.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Desinstalar.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Desinstalar.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
    ; What the installer put in the program folder, and the program's own scratch folders.
    !include "${SOURCE}.files.nsh"
    RMDir /r "$INSTDIR\Temp"
    RMDir /r "$INSTDIR\Para_Cancelar"
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/APAGARRETORNOS" $1
    ${IfNot} ${Errors}
        RMDir /r "$INSTDIR\Retornos"
    ${ElseIf} ${FileExists} "$INSTDIR\Retornos\*.*"
        MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
            "Apagar também as respostas salvas na pasta Retornos?" /SD IDNO IDNO keep
        RMDir /r "$INSTDIR\Retornos"
        keep:
    ${EndIf}
    Delete "$INSTDIR\Desinstalar.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\Kovrex.lnk"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
