#!/usr/bin/env bash
# Kovrex for Windows: cross-builds kovrex.exe and the device emulator as sat.dll with the libraries
# they link, and makes the program folder and the installer in dist/windows/.
#
#   scripts/windows/build.sh [x86_64|i686]...     (default: both)
#
# Settings: KOVREX_WINDOWS_CACHE (the dependency cache), KOVREX_WINDOWS_JOBS (parallel jobs),
# KOVREX_REFERENCE_DIR (the reference material the tests read, when not beside the sources).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$here/scripts/windows/common.sh"
source "$here/scripts/windows/deps.sh"
source "$here/scripts/windows/program.sh"

archs=("$@")
[ ${#archs[@]} -eq 0 ] && archs=(x86_64 i686)

stage "packages" install_windows_packages
cache="$(windows_cache)"
echo "kovrex: dependency cache $cache"
stage "sources" fetch_sources
for a in "${archs[@]}"; do
    build_deps "$a"
    stage "$a: kovrex.exe and sat.dll" build_program "$a"
    stage "$a: program folder and installer" make_dist "$a"
done
print_stage_times
