#!/usr/bin/env bash
# Installs what is needed, builds, lays out a program folder the way the installer does and starts
# the program from it on the embedded database.
#   tools/run.sh [edition]     (default edition: pradomi; the folder is run/FB_<edition>)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
edition=${1:-pradomi}
bash "$here/tools/install-deps.sh"
bash "$here/tools/build.sh"
build=${BUILD_DIR:-$here/build}
prog="$here/run/FB_$edition"
bash "$here/tools/layout-edition.sh" "$here/run" "$edition" "$build/app/pradomi" copy
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: starting under Xvfb."
  exec xvfb-run -a "$prog/$edition" "$@"
fi
cd "$prog"
exec "./$edition"
