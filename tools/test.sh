#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test. The exit code is the result.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/tools/install-deps.sh"
bash "$here/tools/build.sh"
build=${BUILD_DIR:-$here/build}
cd "$build"
export QT_QPA_PLATFORM=offscreen
ctest --output-on-failure -j "$(nproc)" "$@"
