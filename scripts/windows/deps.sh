# Kovrex for Windows: the libraries the program and the device emulator link, cross-built with
# Debian's MinGW-w64 posix toolchains from Debian's own source packages of the versions the Linux
# build uses. Sourced by scripts/windows/build.sh; every function here expects its settings.
#
# The cache ($KOVREX_WINDOWS_CACHE, by default ~/.cache/kovrex/windows-<versions>):
#   apt/                  a private apt configuration with deb-src entries for the machine's archives
#   src/<package>/        the unpacked source packages, shared by both architectures
#   <arch>/prefix/        what the builds installed: qt/, and lib/ include/ of the C libraries
#   <arch>/.done-<name>   one stamp per finished dependency

# The Debian source packages and the binary packages whose installed version names them.
dep_binaries=(qt6-base:qt6-base-dev openssl:libssl-dev libxml2:libxml2-dev sqlite3:libsqlite3-dev)

# Raise this when a build setting below changes, so a new cache is made.
dep_recipe=1

source_version() {
    # The source version of an installed binary package ("6.4.2+dfsg-10").
    dpkg-query -W -f='${source:Version}' "$1"
}

dep_versions() {
    local entry out=""
    for entry in "${dep_binaries[@]}"; do
        local v
        v="$(source_version "${entry#*:}")"
        out+="${entry%%:*}-${v%%[-+]*}_"
    done
    echo "${out}r${dep_recipe}"
}

windows_cache() {
    echo "${KOVREX_WINDOWS_CACHE:-$HOME/.cache/kovrex/windows-$(dep_versions)}"
}

# A private apt configuration: the machine's archives once more, as deb-src, with their own lists
# and cache, so `apt-get source` works without touching the machine's sources.
private_apt() {
    local dir="$cache/apt"
    mkdir -p "$dir/sources.list.d" "$dir/lists/partial" "$dir/cache/archives/partial"
    : > "$dir/sources.list"
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        sed -e 's/^Types:.*/Types: deb-src/' "$f" > "$dir/sources.list.d/$(basename "$f")"
    done
    if [ -f /etc/apt/sources.list ]; then
        sed -n -e 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list > "$dir/sources.list"
    fi
    apt_private=(-o "Dir::Etc::SourceList=$dir/sources.list" -o "Dir::Etc::SourceParts=$dir/sources.list.d"
        -o "Dir::State::Lists=$dir/lists" -o "Dir::Cache=$dir/cache" -o "APT::Sandbox::User=root")
    if [ ! -f "$dir/.updated" ]; then
        apt-get "${apt_private[@]}" update -q
        touch "$dir/.updated"
    fi
}

# Unpacks one source package: the version the installed binary package came from or, when the
# archive no longer serves that one, the newest one it serves of the same upstream series.
fetch_source() {
    local pkg="$1" wanted="$2" dir="$cache/src/$1"
    rm -rf "$dir" "$dir.tmp"
    mkdir -p "$dir.tmp"
    local candidates=("$wanted") v series="${wanted%.*}"
    while read -r v; do
        [ "$v" != "$wanted" ] && [ "${v%.*}" = "$series" ] && candidates+=("$v")
    done < <(apt-cache "${apt_private[@]}" showsrc "$pkg" | sed -n 's/^Version: //p' | sort -r -V)
    for v in "${candidates[@]}"; do
        if (cd "$dir.tmp" && apt-get "${apt_private[@]}" source -q "$pkg=$v" >"$dir.log" 2>&1); then
            [ "$v" = "$wanted" ] || echo "kovrex: $pkg $wanted is not served by the archive; using $v"
            mv "$(find "$dir.tmp" -mindepth 1 -maxdepth 1 -type d | head -n 1)" "$dir"
            rm -rf "$dir.tmp"
            echo "$v" > "$dir.version"
            return 0
        fi
        rm -rf "${dir:?}.tmp"/*
    done
    cat "$dir.log" >&2
    echo "kovrex: no source of $pkg $wanted could be fetched" >&2
    return 1
}

fetch_sources() {
    mkdir -p "$cache/src"
    local entry
    for entry in "${dep_binaries[@]}"; do
        local pkg="${entry%%:*}"
        [ -f "$cache/src/$pkg.version" ] && continue
        [ -n "${apt_private[*]:-}" ] || private_apt
        fetch_source "$pkg" "$(source_version "${entry#*:}")"
    done
    for entry in "${dep_binaries[@]}"; do
        echo "kovrex: ${entry%%:*} $(cat "$cache/src/${entry%%:*}.version")"
    done
}

# Per architecture: triplet, compilers, prefix.
set_arch() {
    arch="$1"
    triplet="$arch-w64-mingw32"
    cc="$triplet-gcc-posix"
    cxx="$triplet-g++-posix"
    prefix="$cache/$arch/prefix"
    toolchain="$cache/$arch/toolchain.cmake"
    mkdir -p "$prefix"
    sed -e "s|@ARCH@|$arch|g" -e "s|@PREFIX@|$prefix|g" "$here/scripts/windows/toolchain.cmake.in" > "$toolchain.new"
    if ! cmp -s "$toolchain.new" "$toolchain"; then mv "$toolchain.new" "$toolchain"; else rm "$toolchain.new"; fi
}

build_openssl() {
    local b="$cache/$arch/build-openssl"
    rm -rf "$b" && cp -a "$cache/src/openssl" "$b"
    # 32-bit: no assembly (the 586 modules of this version ask for a relocation that COFF cannot
    # represent with Debian's assembler).
    local target=mingw64 asm=()
    [ "$arch" = i686 ] && target=mingw asm=(no-asm)
    (cd "$b" && CC="$cc" CXX="$cxx" AR="$triplet-ar" RANLIB="$triplet-ranlib" RC="$triplet-windres" \
        ./Configure "$target" "${asm[@]}" no-shared no-module no-tests no-engine no-dso \
        --prefix="$prefix" --libdir=lib --openssldir="$prefix/ssl" \
        && make -j"$jobs" build_libs >/dev/null && make install_dev >/dev/null)
    rm -rf "$b"
}

build_libxml2() {
    local b="$cache/$arch/build-libxml2"
    rm -rf "$b"
    cmake -S "$cache/src/libxml2" -B "$b" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
        -DLIBXML2_WITH_PYTHON=OFF -DLIBXML2_WITH_ZLIB=OFF -DLIBXML2_WITH_LZMA=OFF -DLIBXML2_WITH_ICONV=OFF \
        -DLIBXML2_WITH_ICU=OFF -DLIBXML2_WITH_HTTP=OFF -DLIBXML2_WITH_FTP=OFF -DLIBXML2_WITH_TESTS=OFF \
        -DLIBXML2_WITH_PROGRAMS=OFF -DLIBXML2_WITH_DEBUG=OFF >/dev/null
    cmake --build "$b" --parallel "$jobs" >/dev/null
    cmake --install "$b" >/dev/null
    rm -rf "$b"
}

build_sqlite() {
    # The amalgamation is made from the source tree with this machine's tools (it is the same for
    # every platform), then compiled for Windows.
    local b="$cache/$arch/build-sqlite"
    rm -rf "$b" && mkdir -p "$b"
    (cd "$b" && "$cache/src/sqlite3/configure" --disable-tcl --disable-readline >/dev/null \
        && make sqlite3.c sqlite3.h >/dev/null)
    (cd "$b" && "$cc" -O2 -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3.c -o sqlite3.o \
        && "$triplet-ar" rcs libsqlite3.a sqlite3.o)
    mkdir -p "$prefix/lib" "$prefix/include"
    cp "$b/libsqlite3.a" "$prefix/lib/"
    cp "$b/sqlite3.h" "$cache/src/sqlite3/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null \
        || cp "$b/sqlite3.h" "$prefix/include/"
    rm -rf "$b"
}

build_qt() {
    local b="$cache/$arch/build-qt"
    rm -rf "$b"
    # Only Core, Gui, Widgets, Test, PrintSupport and the windows platform plugin (with the JPEG
    # reader for the start picture). The third-party libraries are Qt's bundled ones. Debian's
    # tarball lacks wintab.h, so no tablet events; OpenGL stays on (dynamic), as the windows platform
    # plugin of this version needs it to compile.
    cmake -S "$cache/src/qt6-base" -B "$b" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix/qt" -DBUILD_SHARED_LIBS=ON \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF \
        -DFEATURE_system_jpeg=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF \
        -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF \
        -DFEATURE_tabletevent=OFF -DFEATURE_opengl=ON -DFEATURE_opengl_dynamic=ON \
        -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF -DFEATURE_dbus=OFF \
        -DFEATURE_concurrent=OFF -DFEATURE_openssl=OFF -DFEATURE_testlib=ON -DFEATURE_printsupport=ON \
        -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_jpeg=ON -DFEATURE_sql_sqlite=OFF \
        -DINPUT_openssl=no >"$cache/$arch/qt-configure.log"
    cmake --build "$b" --parallel "$jobs" >"$cache/$arch/qt-build.log"
    cmake --install "$b" >/dev/null
    rm -rf "$b"
}

# Builds what is missing for one architecture; each dependency once.
build_deps() {
    set_arch "$1"
    local dep
    for dep in ${KOVREX_WINDOWS_DEPS:-qt openssl libxml2 sqlite}; do
        [ -f "$cache/$arch/.done-$dep" ] && continue
        stage "$arch: $dep" "build_$dep"
        touch "$cache/$arch/.done-$dep"
    done
}
