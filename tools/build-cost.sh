#!/usr/bin/env bash
# Prints what a clean build costs: CPU-seconds (user + sys) of configure and build from an empty
# build folder with no compiler cache, and CPU-seconds per thousand lines of C++ (non-blank lines
# of src/, app/, tests/ and bench/). Run it after a change to see the trend.
#   tools/build-cost.sh [jobs]        (BUILD_TYPE as tools/build.sh takes it; default: CI's)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=${1:-$(nproc)}
type=${BUILD_TYPE:-CI}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

lines=$(cd "$here" && find src app tests bench -name '*.cpp' -o -name '*.h' | xargs grep -cv '^\s*$' \
        | awk -F: '{s += $2} END {print s}')
files=$(cd "$here" && find src app tests bench -name '*.cpp' | wc -l)

export CCACHE_DISABLE=1
TIMEFORMAT='%R %U %S'
{ time { cmake -S "$here" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE="$type" >/dev/null \
         && cmake --build "$work" -j "$jobs" >/dev/null; }; } 2> "$work/time.txt"
read -r wall user sys < "$work/time.txt"
steps=$(grep -cE '^build [^:]*: C(XX)?_COMPILER__' "$work/build.ninja" || true)
awk -v w="$wall" -v u="$user" -v s="$sys" -v l="$lines" -v f="$files" -v j="$jobs" -v t="$type" -v c="$steps" 'BEGIN {
    cpu = u + s
    printf "build type %s, %d jobs: %d .cpp files, %d lines, %d compile steps\n", t, j, f, l, c
    printf "wall %.0f s, CPU %.0f s (user %.0f + sys %.0f)\n", w, cpu, u, s
    printf "CPU-seconds per 1000 lines: %.1f\n", cpu / (l / 1000)
}'
