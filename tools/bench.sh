#!/usr/bin/env bash
# Builds the benchmark programs (bench/, the target `benches`; the default build and CI leave them
# out) and lists or runs them. Each prints its own figures.
#   tools/bench.sh                      builds them and lists each with what it measures
#   tools/bench.sh <bench> [args...]    builds them and runs one, e.g. tools/bench.sh bench_params 5
#   tools/bench.sh all                  builds them and runs each in turn with its defaults
# Build type and folder as tools/build.sh takes them (BUILD_TYPE, BUILD_DIR, BUILD_JOBS).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/tools/install-deps.sh"
bash "$here/tools/build.sh" benches
build=${BUILD_DIR:-$here/build}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

# What a bench measures: the first sentence of the comment that opens its source.
about() {
  awk '/^\/\/ *$/ || !/^\/\// {if (t) exit; next} {sub(/^\/\/ */, ""); t = t (t ? " " : "") $0}
       END {n = index(t, ". "); if (n) t = substr(t, 1, n); if (length(t) > 110) t = substr(t, 1, 107) "..."; print t}' \
      "$here/bench/$1.cpp"
}

names=$(cd "$here/bench" && ls bench_*.cpp | sed 's/\.cpp$//')
case "${1:-}" in
  "")
    for n in $names; do printf '%-24s %s\n' "$n" "$(about "$n")"; done
    echo "Run one with: tools/bench.sh <bench> [args...]" ;;
  all)
    rc=0
    for n in $names; do
      echo "== $n"
      "$build/bench/$n" || { echo "$n failed (exit code $?)"; rc=1; }
    done
    exit $rc ;;
  *)
    n=$1; shift
    if [ ! -x "$build/bench/$n" ]; then
      echo "No benchmark named $n; tools/bench.sh lists them." >&2
      exit 2
    fi
    exec "$build/bench/$n" "$@" ;;
esac
