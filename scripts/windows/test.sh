#!/usr/bin/env bash
# Kovrex for Windows: the tests of the Windows builds under Wine and Xvfb, then the installer and the
# installed program. Needs `scripts/kovrex windows` first.
#
#   scripts/windows/test.sh [x86_64|i686]...     (default: the architectures that are built)
#
# Per architecture:
#   1. the test suites of the Windows build without widgets: the core, the session and the emulator
#      (ctest -LE ui; each test runs under Wine in the architecture's own prefix, through
#      CMAKE_CROSSCOMPILING_EMULATOR; KOVREX_WINDOWS_CTEST_ARGS replaces "-LE ui");
#   2. the installer run silently into C:\Users\José da Silva\AppData\Local\Programs\Kovrex, the
#      window's test on that installed folder (version records, the library by its full path only
#      while another sat.dll lies in the current folder and on PATH, activation, a sale, Retornos),
#      the real kovrex.exe started there and a screenshot of its window;
#   3. the uninstaller: the program folder gone, the operator's Retornos kept; once more with
#      /APAGARRETORNOS, and Retornos gone too; a default install lands in %LOCALAPPDATA%\Programs.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$here/scripts/windows/common.sh"
source "$here/scripts/windows/wine-env.sh"

archs=("$@")
if [ ${#archs[@]} -eq 0 ]; then
    for a in x86_64 i686; do
        [ -f "$(windows_build_dir "$a")/CMakeCache.txt" ] && archs+=("$a")
    done
fi
[ ${#archs[@]} -gt 0 ] || { echo "kovrex: nothing built for Windows; run scripts/kovrex windows first" >&2; exit 1; }

stage "packages" install_windows_packages

# One X display for every window of the run.
display=""
for n in $(seq 91 120); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=":$n"; break; }
done
[ -n "$display" ] || { echo "kovrex: no free X display" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
export DISPLAY="$display"
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

passed=0
failed=0
failures=()
check() { # check NAME COMMAND...: one counted check of the installed program
    local name="$1"; shift
    if "$@"; then
        passed=$((passed + 1)); echo "kovrex: ok    $name_prefix$name"
    else
        failed=$((failed + 1)); failures+=("$name_prefix$name"); echo "kovrex: FAIL  $name_prefix$name"
    fi
}

# ctest's closing figures, added to the totals.
count_ctest() {
    local log="$1" total fails
    total="$(sed -n 's/.* tests failed out of \([0-9]*\)$/\1/p' "$log" | tail -n 1)"
    fails="$(sed -n 's/.*, \([0-9]*\) tests failed out of .*/\1/p' "$log" | tail -n 1)"
    [ -n "$total" ] || { failed=$((failed + 1)); failures+=("$arch: ctest did not finish"); return; }
    passed=$((passed + total - fails))
    failed=$((failed + fails))
    local t
    while read -r t; do failures+=("$arch: $t"); done < <(sed -n 's/^[[:space:]]*[0-9]* - \([^ ]*\) (.*/\1/p' "$log")
}

run_suites() {
    local b log
    b="$(windows_build_dir "$arch")"
    log="$b/windows-test.log"
    wine_prefix "$arch"
    # Wine's server and its background services up before the first test, with their output
    # nowhere: a service started by a test would keep the test's output open after it ended.
    wineserver -p 900 || true
    wine cmd /c exit </dev/null >/dev/null 2>&1 || true
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$b" --output-on-failure --parallel "$jobs" --timeout 600 \
        ${KOVREX_WINDOWS_CTEST_ARGS:--LE ui} 2>&1 | tee "$log" || true
    count_ctest "$log"
    wineserver -k || true
}

uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Kovrex'
registered_for_user() {
    wine reg query "HKCU\\$uninstall_key" /v InstallLocation 2>/dev/null | grep -q "da Silva.AppData.Local.Programs.Kovrex" \
        && ! wine reg query "HKLM\\$uninstall_key" >/dev/null 2>&1
}

unix_path() { winepath -u "$1" 2>/dev/null; }

installer_of() {
    local version
    version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$(windows_build_dir "$arch")/CMakeCache.txt")"
    if [ "$arch" = i686 ]; then echo "$(windows_dist_dir)/Kovrex-$version-32bits-setup.exe"
    else echo "$(windows_dist_dir)/Kovrex-$version-setup.exe"; fi
}

install_to() { # install_to WINDOWS-FOLDER (empty: the default folder)
    local setup
    setup="$(installer_of)"
    # NSIS reads /D= unquoted, last on the command line, blanks and all: the command line goes
    # through cmd as it stands. Wine returns when the installer's process ends.
    if [ -n "$1" ]; then wine cmd /c "$(winepath -w "$setup") /S /D=$1"; else wine "$setup" /S; fi
}

uninstall_from() { # uninstall_from UNIX-FOLDER [ARGS]
    local folder="$1"; shift
    wine "$(winepath -w "$folder/Desinstalar.exe")" /S "$@"
    # The uninstaller goes on as a copy of itself in the temporary folder: wait until every
    # process of the prefix has ended.
    wineserver -w
}

run_installed() {
    local b win_dir dir shots setup
    b="$(windows_build_dir "$arch")"
    setup="$(installer_of)"
    [ -f "$setup" ] || { echo "kovrex: no installer $setup" >&2; failed=$((failed + 1)); failures+=("$arch: installer missing"); return; }
    wine_prefix "$arch"
    win_dir='C:\Users\José da Silva\AppData\Local\Programs\Kovrex'
    dir="$(unix_path "$win_dir")"
    [ -n "$dir" ] || { echo "kovrex: winepath failed" >&2; return 1; }
    rm -rf "$(unix_path 'C:\Users\José da Silva')"
    shots="$(windows_dist_dir)"

    install_to "$win_dir"
    name_prefix="$arch: "
    check "installs into a folder with blanks and accents" test -f "$dir/kovrex.exe" -a -f "$dir/kovrex-cli.exe" -a -f "$dir/sat.dll" \
        -a -f "$dir/Desinstalar.exe" -a -d "$dir/HELP" -a -d "$dir/Schemas"
    local startmenu
    startmenu="$(unix_path "$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')")/Microsoft/Windows/Start Menu/Programs/Kovrex.lnk"
    check "a Start-menu entry for the user" test -f "$startmenu"
    check "registered for the user only (HKCU)" registered_for_user

    # Another sat.dll in the current folder and one on PATH: a library the start-up refuses.
    local decoys="$b/tests/decoy"
    rm -rf "$decoys" && mkdir -p "$decoys/cwd" "$decoys/path"
    local decoy; decoy="$(ls "$b"/tests/fixtures/*fx_case.dll | head -n 1)"
    cp "$decoy" "$decoys/cwd/sat.dll"
    cp "$decoy" "$decoys/path/sat.dll"
    local path_win
    path_win="$(winepath -w "$decoys/path")"
    check "the window on the installed folder (tst_windows_installed)" \
        sh -c 'cd "$1" && KOVREX_INSTALLED_DIR="$2" KOVREX_SCREENSHOT_DIR="$3" KOVREX_WINE_EXTRA_PATH="$4" \
            "$5/scripts/windows/wine-run" "$6" "$7/tests/tst_windows_installed.exe" -platform windows' \
        sh "$decoys/cwd" "$win_dir" "$(winepath -w "$shots")" "$path_win" "$here" "$arch" "$b"
    check "the answer saved in Retornos" test -f "$dir/Retornos/Resp_venda.xml"
    # The command line beside the window, on the same installed library, with nothing on WINEPATH.
    check "kovrex-cli.exe answers ConsultarSAT from the installed folder" \
        sh -c 'cd "$1" && env -u WINEPATH KOVREX_WINE_NO_PATH=1 KOVREX_SAT_LATENCIA=0 \
            "$2/scripts/windows/wine-run" "$3" "$4\\kovrex-cli.exe" ConsultarSAT >"$5" 2>&1; grep -q "|08000|" "$5"' \
        sh "$dir" "$here" "$arch" "$win_dir" "$b/tests/kovrex-cli-installed.txt"
    # The emulator kept its memory beside itself (sat-estado), as a new device does; it is this
    # check's own, and not something the uninstaller removes.
    check "the emulator's memory beside it in the installed folder" test -d "$dir/sat-estado"
    rm -rf "$dir/sat-estado"

    # The real program, started from its folder as the Start-menu entry starts it, with nothing on
    # WINEPATH: everything it needs is in the folder.
    (cd "$dir" && env -u WINEPATH KOVREX_WINE_NO_PATH=1 KOVREX_SAT_LATENCIA=0 "$here/scripts/windows/wine-run" "$arch" "$win_dir\\kovrex.exe" >/dev/null 2>&1) &
    local started=$!
    sleep "${KOVREX_WINDOWS_START_WAIT:-12}"
    check "kovrex.exe keeps running from the installed folder" kill -0 "$started"
    # The screen is black around the window (no window manager): trimmed to the window.
    import -display "$display" -window root png:- 2>/dev/null | convert - -trim +repage "$shots/kovrex-wine-$arch.png" || true
    check "a screenshot of the window" test -s "$shots/kovrex-wine-$arch.png"
    wineserver -k || true
    wait "$started" 2>/dev/null || true

    uninstall_from "$dir"
    check "the uninstaller removes the program" test ! -e "$dir/kovrex.exe" -a ! -e "$dir/Qt6Core.dll" -a ! -e "$dir/HELP"
    check "the uninstaller keeps Retornos" test -f "$dir/Retornos/Resp_venda.xml"
    check "the uninstaller removes the Start-menu entry" test ! -e "$startmenu"

    install_to "$win_dir"
    uninstall_from "$dir" /APAGARRETORNOS
    check "/APAGARRETORNOS removes Retornos and the folder" test ! -e "$dir"

    local local_app
    local_app="$(unix_path "$(wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')")"
    install_to ""
    check "the default folder is %LOCALAPPDATA%\\Programs\\Kovrex" test -f "$local_app/Programs/Kovrex/kovrex.exe"
    uninstall_from "$local_app/Programs/Kovrex" /APAGARRETORNOS
    check "the default install uninstalls" test ! -e "$local_app/Programs/Kovrex"
}

for arch in "${archs[@]}"; do
    name_prefix="$arch: "
    stage "$arch: test suites under Wine" run_suites
    stage "$arch: installer and installed program" run_installed
done
print_stage_times
if [ ${#failures[@]} -gt 0 ]; then
    echo "kovrex: failed:"
    printf '    %s\n' "${failures[@]}"
fi
echo "windows: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
