#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR). Used by run.sh and test.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
# Precompiled headers are only cacheable with these relaxations.
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
jobs=${BUILD_JOBS:-$(nproc)}
cmake --build "$build" -j "$jobs"
