# Shared by the Windows build and test scripts: the packages they need and the timed stages.

windows_packages=(
    build-essential cmake ninja-build pkg-config dpkg-dev tcl
    qt6-base-dev-tools qt6-translations-l10n
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    g++-mingw-w64-i686-posix binutils-mingw-w64-i686
    nsis wine wine64 wine32:i386 xvfb xauth imagemagick
)

# Where the Windows builds of the project go, per architecture.
windows_build_dir() { echo "${KOVREX_BUILD_DIR:-$here/build}-windows-$1"; }
windows_dist_dir() { echo "$here/dist/windows"; }

jobs="${KOVREX_WINDOWS_JOBS:-$(( $(nproc 2>/dev/null || echo 2) > 6 ? 6 : $(nproc 2>/dev/null || echo 2) ))}"

install_windows_packages() {
    local missing=() p
    for p in "${windows_packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "kovrex: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
        sudo=(sudo)
    fi
    # wine32 is an i386 package.
    dpkg --print-foreign-architectures | grep -qx i386 || "${sudo[@]}" dpkg --add-architecture i386
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    # wine32 first, in a step of its own: a 64-bit prefix made without it lacks its 32-bit half
    # (an empty syswow64), where the 32-bit installer cannot run; nothing may make a prefix before.
    if printf '%s\n' "${missing[@]}" | grep -qx 'wine32:i386'; then
        echo "kovrex: installing wine32:i386"
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends wine32:i386
    fi
    echo "kovrex: installing ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# stage NAME COMMAND...: runs one stage of the build and says how long it took.
stage_times=()
stage() {
    local name="$1"; shift
    echo "kovrex: == $name"
    local start=$SECONDS
    "$@"
    local took=$(( SECONDS - start ))
    stage_times+=("$(printf '%-44s %4dm%02ds' "$name" $(( took / 60 )) $(( took % 60 )))")
    printf 'kovrex: == %s: done in %dm%02ds\n' "$name" $(( took / 60 )) $(( took % 60 ))
}

print_stage_times() {
    echo "kovrex: stage times"
    local t
    for t in "${stage_times[@]}"; do echo "    $t"; done
}
