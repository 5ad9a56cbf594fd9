# Kovrex for Windows: the program and the emulator built with the cross-built libraries, the
# program folder and the installer. Sourced by scripts/windows/build.sh after deps.sh.

# The runtime libraries of the posix MinGW toolchain, where Debian puts them.
runtime_dirs() {
    local gccdir
    gccdir="$(dirname "$("$cxx" -print-libgcc-file-name)")"
    echo "$gccdir" "/usr/$triplet/lib"
}

build_program() {
    set_arch "$1"
    local b
    b="$(windows_build_dir "$arch")"
    # kovrex_versiongen runs on this machine during the build.
    mkdir -p "$b/host"
    if [ ! -x "$b/host/kovrex_versiongen" ] || [ "$here/tools/versiongen/versiongen.cpp" -nt "$b/host/kovrex_versiongen" ]; then
        g++ -std=c++20 -O2 -o "$b/host/kovrex_versiongen" "$here/tools/versiongen/versiongen.cpp"
    fi
    # -O2 as in the Linux build (GCC 12 warns falsely about std::string at -O3, -Wrestrict). The
    # tests run under Wine, in the architecture's own prefix.
    "$prefix/qt/bin/qt-cmake" -S "$here" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
        -DKOVREX_WERROR=ON -DKOVREX_BUILD_BENCHMARKS=OFF \
        -DKOVREX_HOST_VERSIONGEN="$b/host/kovrex_versiongen" \
        ${KOVREX_REFERENCE_DIR:+-DKOVREX_REFERENCE_DIR="$KOVREX_REFERENCE_DIR"} \
        -DCMAKE_FIND_PACKAGE_PREFER_CONFIG=ON -DOPENSSL_USE_STATIC_LIBS=ON -DOPENSSL_ROOT_DIR="$prefix" \
        -DSQLite3_INCLUDE_DIR="$prefix/include" -DSQLite3_LIBRARY="$prefix/lib/libsqlite3.a" \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$here/scripts/windows/wine-run;$arch" >"$b/kovrex-configure.log" \
        || { cat "$b/kovrex-configure.log"; return 1; }
    cmake --build "$b" --parallel "$jobs"
}

# The DLLs a PE file imports that are not Windows' own, found in the given folders, recursively.
imported_dlls() {
    local file="$1"; shift
    local seen=" " queue=("$file") dll dir
    while [ ${#queue[@]} -gt 0 ]; do
        local current="${queue[0]}"
        queue=("${queue[@]:1}")
        while read -r dll; do
            case "$seen" in *" $dll "*) continue ;; esac
            seen+="$dll "
            for dir in "$@"; do
                if [ -f "$dir/$dll" ]; then
                    echo "$dir/$dll"
                    queue+=("$dir/$dll")
                    break
                fi
            done
        done < <("$triplet-objdump" -p "$current" | sed -n 's/^[[:space:]]*DLL Name: //p')
    done
}

make_dist() {
    set_arch "$1"
    local b version out folder
    b="$(windows_build_dir "$arch")"
    version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$b/CMakeCache.txt")"
    out="$(windows_dist_dir)"
    folder="$out/Kovrex-$arch"
    rm -rf "$folder" && mkdir -p "$folder/platforms" "$folder/imageformats" "$folder/styles"
    cp "$b/bin/kovrex.exe" "$b/bin/kovrex-cli.exe" "$b/bin/sat.dll" "$folder/"
    cp -r "$b/bin/HELP" "$b/bin/Schemas" "$b/bin/exemplos" "$folder/"
    local plugins="$prefix/qt/plugins"
    cp "$plugins/platforms/qwindows.dll" "$folder/platforms/"
    cp "$plugins/imageformats/qjpeg.dll" "$folder/imageformats/"
    cp "$plugins/styles/qwindowsvistastyle.dll" "$folder/styles/"
    # Qt's own dialogs in Portuguese (Brazil): the same catalogue as on Linux, beside the program.
    mkdir -p "$folder/translations"
    cp /usr/share/qt6/translations/qtbase_pt_BR.qm "$folder/translations/"
    local runtime
    read -r -a runtime < <(runtime_dirs)
    local f
    for f in "$folder/kovrex.exe" "$folder/kovrex-cli.exe" "$folder/sat.dll" "$folder"/platforms/*.dll "$folder"/imageformats/*.dll \
        "$folder"/styles/*.dll; do
        imported_dlls "$f" "$prefix/qt/bin" "${runtime[@]}"
    done | sort -u | while read -r dll; do cp "$dll" "$folder/"; done
    "$triplet-strip" --strip-unneeded "$folder"/*.dll "$folder"/*.exe "$folder"/*/*.dll
    echo "kovrex: program folder $folder:"
    (cd "$folder" && find . -type f -name '*.dll' -o -type f -name '*.exe' | sort | sed 's/^/    /')

    # The uninstaller removes exactly what was installed.
    (cd "$folder" && {
        find . -type f | sort | sed -e 's|^\./||' -e 's|/|\\|g' -e 's|.*|    Delete "$INSTDIR\\&"|'
        find . -mindepth 1 -type d | sort -r | sed -e 's|^\./||' -e 's|/|\\|g' -e 's|.*|    RMDir "$INSTDIR\\&"|'
    }) > "$folder.files.nsh"

    local setup="$out/Kovrex-$version-setup.exe"
    [ "$arch" = i686 ] && setup="$out/Kovrex-$version-32bits-setup.exe"
    makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DARCH="$arch" -DSOURCE="$folder" \
        -DOUTFILE="$setup" "$here/scripts/windows/installer.nsi"
    echo "kovrex: installer $setup ($(du -h "$setup" | cut -f1))"
}
