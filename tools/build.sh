#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR). Used by run.sh, test.sh and bench.sh.
#   tools/build.sh [target...]     (default: the program and the tests; `benches`: the benchmarks)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
# Precompiled headers are only cacheable with these relaxations.
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
# BUILD_TYPE: RelWithDebInfo for a developer (debug information), CI for the test run (none).
type=${BUILD_TYPE:-RelWithDebInfo}
if [ ! -f "$build/build.ninja" ] || ! grep -q "^CMAKE_BUILD_TYPE:STRING=$type\$" "$build/CMakeCache.txt"; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" >/dev/null
fi
jobs=${BUILD_JOBS:-$(nproc)}
cmake --build "$build" -j "$jobs" ${1:+--target "$@"}
