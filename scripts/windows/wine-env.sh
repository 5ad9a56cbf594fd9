# The Wine settings of the Windows tests, per architecture. Sourced; needs $here.

wine_env() {
    local arch="$1"
    local triplet="$arch-w64-mingw32"
    export WINEPREFIX="${KOVREX_WINE_PREFIX_BASE:-$HOME/.cache/kovrex/wine}-$arch"
    # Debian's `wine` starts the 32-bit loader whenever wine32 is installed, and that one cannot make
    # or run a 64-bit prefix: each architecture names its own loader.
    if [ "$arch" = i686 ]; then
        export WINEARCH=win32 WINELOADER=/usr/lib/wine/wine
    else
        export WINEARCH=win64 WINELOADER=/usr/lib/wine/wine64
    fi
    export WINEDEBUG="${WINEDEBUG:--all}"
    # No prompts for Wine's .NET and HTML engines, which nothing here uses.
    export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
    # Unix file names and arguments are UTF-8.
    export LC_ALL="${KOVREX_WINE_LOCALE:-C.UTF-8}"
    if [ -z "${KOVREX_WINE_NO_PATH:-}" ]; then
        local cache qtbin gccdir
        cache="${KOVREX_WINDOWS_CACHE:-$(ls -d "$HOME"/.cache/kovrex/windows-* 2>/dev/null | tail -n 1)}"
        qtbin="$cache/$arch/prefix/qt/bin"
        gccdir="$(dirname "$("$triplet-g++-posix" -print-libgcc-file-name)")"
        export WINEPATH="Z:${qtbin//\//\\};Z:${gccdir//\//\\};Z:\\usr\\$triplet\\lib"
    fi
    # Folders a test puts on PATH before those (KOVREX_WINE_EXTRA_PATH, Windows paths).
    if [ -n "${KOVREX_WINE_EXTRA_PATH:-}" ]; then
        export WINEPATH="$KOVREX_WINE_EXTRA_PATH${WINEPATH:+;$WINEPATH}"
    fi
}

# Wine and its tools through the architecture's loader (after wine_env).
wine() { "$WINELOADER" "$@"; }
wineboot() { "$WINELOADER" wineboot "$@"; }
winepath() { "$WINELOADER" winepath "$@"; }

# Whether the prefix has its 32-bit half: the 32-bit system folder of a 64-bit prefix (syswow64),
# the system folder of a 32-bit one. The installers are 32-bit programs.
wine_prefix_whole() {
    local system32
    if [ "$WINEARCH" = win64 ]; then system32="$WINEPREFIX/drive_c/windows/syswow64"
    else system32="$WINEPREFIX/drive_c/windows/system32"; fi
    [ -f "$WINEPREFIX/system.reg" ] && [ -f "$system32/kernel32.dll" ]
}

# Makes the prefix once, before any test runs in it; a prefix without its 32-bit half (made before
# wine32 was installed) is made again.
wine_prefix() {
    wine_env "$1"
    if [ ! -x /usr/lib/wine/wine ]; then
        echo "kovrex: wine32 is not installed (the 32-bit half of every Wine prefix): scripts/kovrex windows-test installs it" >&2
        return 1
    fi
    if [ -f "$WINEPREFIX/system.reg" ] && ! wine_prefix_whole; then
        echo "kovrex: the Wine prefix $WINEPREFIX lacks its 32-bit half: making it again"
        wineserver -k 2>/dev/null || true
        rm -rf "$WINEPREFIX"
    fi
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "kovrex: making the Wine prefix $WINEPREFIX ($WINEARCH)"
        wineboot -i >/dev/null 2>&1 || true
        wineserver -w
        wine_prefix_whole || { echo "kovrex: the Wine prefix $WINEPREFIX was made without its 32-bit half" >&2; return 1; }
    fi
    if [ ! -f "$WINEPREFIX/.kovrex-environment" ]; then
        # Wine keeps the QT_ variables of this machine from its programs; the prefix's own
        # environment has Qt write its messages and the test logs to the output streams, not to
        # the debugger (Wine's programs have no console window).
        wine reg add 'HKCU\Environment' /v QT_FORCE_STDERR_LOGGING /t REG_SZ /d 1 /f >/dev/null 2>&1
        wineserver -w
        touch "$WINEPREFIX/.kovrex-environment"
    fi
}
