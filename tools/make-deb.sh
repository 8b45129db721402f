#!/usr/bin/env bash
# Builds the program and the set-up program and packs them as a Debian package (CPack, see
# cmake/Package.cmake). The .deb goes to $OUT_DIR (default: the build folder's "package").
#   tools/make-deb.sh            SKIP_BUILD=1: pack what is built already
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
# An existing build keeps its type: another one would compile everything again.
if [ -z "${BUILD_TYPE:-}" ] && [ -f "$build/CMakeCache.txt" ]; then
  BUILD_TYPE=$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt")
  export BUILD_TYPE
fi
if [ "${SKIP_BUILD:-0}" != 1 ]; then
  BUILD_DIR="$build" bash "$here/tools/build.sh" pradomi installer
fi
out=${OUT_DIR:-$build/package}
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
ls "$out"/*.deb
