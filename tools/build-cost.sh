#!/usr/bin/env bash
# Prints what a clean build costs: CPU-seconds (user + sys) of configure and build from an empty
# build folder with no compiler cache (the default targets: the benchmarks are not built),
# CPU-seconds per thousand lines of C++ (non-blank lines of src/, app/, tests/ and bench/), and the
# ten headers that reach the most .cpp files (a change to one recompiles every file it reaches).
# With --ci, also the time of the CI run itself, cold: .ci/run on two cores (taskset -c 0,1, or
# $CI_CORES), no compiler cache, a fresh build folder; this is the figure to keep under the CI
# budget (about 20 minutes more). Run it after a change to see the trend.
#   tools/build-cost.sh [--ci] [jobs]   (BUILD_TYPE as tools/build.sh takes it; default: CI's)
#   tools/build-cost.sh --headers       only the header reach, and the rebuild share of the service
#                                       headers in an existing build (no build)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
ci=0 headers_only=0
while [ $# -gt 0 ]; do
  case "$1" in
    --ci) ci=1; shift ;;
    --headers) headers_only=1; shift ;;
    *) break ;;
  esac
done
jobs=${1:-$(nproc)}
type=${BUILD_TYPE:-CI}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Header reach: for each header of the tree, how many .cpp files include it, directly or through
# other headers (quoted includes resolved as the compiler does: the including file's folder, then
# src/, tests/, app/). Prints "<reach> <header>" lines and "<number of .cpp files> ALL".
header_reach() {
  (cd "$here" && {
    find src app tests bench -name '*.cpp' -o -name '*.h' | sed 's/^/F /'
    find src app tests bench -name '*.cpp' -o -name '*.h' \
      | xargs grep -H '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' \
      | sed 's/^\([^:]*\):[^"]*"\([^"]*\)".*/I \1 \2/'
  } | awk '
    function norm(p,   n, i, k, a, out) {
      n = split(p, a, "/"); k = 0
      for (i = 1; i <= n; i++) {
        if (a[i] == "." || a[i] == "") continue
        if (a[i] == ".." && k > 0) { k--; continue }
        s[++k] = a[i]
      }
      out = s[1]; for (i = 2; i <= k; i++) out = out "/" s[i]
      return out
    }
    function dir(p) { sub(/\/[^\/]*$/, "", p); return p }
    function resolve(from, spec,   c) {
      c = norm(dir(from) "/" spec); if (c in file) return c
      c = norm("src/" spec); if (c in file) return c
      c = norm("tests/" spec); if (c in file) return c
      c = norm("app/" spec); if (c in file) return c
      return ""
    }
    $1 == "F" { file[$2] = 1; if ($2 ~ /\.cpp$/) cpp[++ncpp] = $2; next }
    $1 == "I" { inc[++ninc] = $2 SUBSEP $3 }
    END {
      for (i = 1; i <= ninc; i++) {
        split(inc[i], p, SUBSEP); t = resolve(p[1], p[2])
        if (t != "") { nk[p[1]]++; kid[p[1], nk[p[1]]] = t }
      }
      for (c = 1; c <= ncpp; c++) {
        top = 0; st[++top] = cpp[c]; seen[cpp[c]] = c
        while (top > 0) {
          f = st[top--]
          for (j = 1; j <= nk[f]; j++) {
            h = kid[f, j]
            if (seen[h] == c) continue
            seen[h] = c; reach[h]++; st[++top] = h
          }
        }
      }
      for (h in reach) if (h !~ /\.cpp$/) print reach[h], h
      print ncpp, "ALL"
    }')
}

print_reach() {
  header_reach > "$work/reach.txt"
  local all
  all=$(awk '$2 == "ALL" {print $1}' "$work/reach.txt")
  echo "most included headers (.cpp files reached, directly or through other headers, of $all):"
  grep -v ' ALL$' "$work/reach.txt" | sort -k1,1nr -k2 | head -10 \
    | awk -v a="$all" '{printf "  %4d  %3.0f %%  %s\n", $1, 100 * $1 / a, $2}'
  echo "service headers:"
  grep -E ' src/core/(tmvars|tdbvar|globals)\.h$' "$work/reach.txt" | sort -k2 \
    | awk -v a="$all" '{printf "  %4d  %3.0f %%  %s\n", $1, 100 * $1 / a, $2}'
}

# Rebuild share: of the compile steps of the default targets of a built tree ($BUILD_DIR or build/),
# how many a change to each service header recompiles (a unity batch counts whole), read from
# ninja's dependency log without touching anything: the count `touch <header> && ninja -n` gives.
print_rebuild_share() {
  local b=${BUILD_DIR:-$here/build}
  if [ ! -f "$b/.ninja_deps" ] || ! command -v ninja > /dev/null; then
    echo "rebuild share: no built tree in $b"
    return 0
  fi
  ninja -C "$b" -t commands 2> /dev/null | grep -E ' -c ' | grep -oE ' -o [^ ]+' | awk '{print $2}' \
    | sort -u > "$work/objects.txt"
  local total
  total=$(wc -l < "$work/objects.txt")
  echo "rebuild share (compile steps of the default targets in $b that a change recompiles, of $total):"
  ninja -C "$b" -t deps 2> /dev/null | awk -v t="$total" -v list="$work/objects.txt" '
    BEGIN { while ((getline o < list) > 0) want[o] = 1 }
    /^[^ \t]/ { obj = $1; sub(/:$/, "", obj); next }
    (obj in want) && /(^|\/)src\/core\/(tmvars|tdbvar|globals)\.h$/ {
      h = $1; sub(/.*\/src\//, "", h); if (!((obj, h) in seen)) { seen[obj, h] = 1; n[h]++ } }
    END { for (h in n) printf "  %4d  %3.0f %%  %s\n", n[h], 100 * n[h] / t, h }' | sort -k3
}

if [ "$headers_only" = 1 ]; then
  print_reach
  print_rebuild_share
  exit 0
fi

lines=$(cd "$here" && find src app tests bench -name '*.cpp' -o -name '*.h' | xargs grep -cv '^\s*$' \
        | awk -F: '{s += $2} END {print s}')
files=$(cd "$here" && find src app tests bench -name '*.cpp' | wc -l)

export CCACHE_DISABLE=1
TIMEFORMAT='%R %U %S'
{ time { cmake -S "$here" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE="$type" >/dev/null \
         && cmake --build "$work/build" -j "$jobs" >/dev/null; }; } 2> "$work/time.txt"
read -r wall user sys < "$work/time.txt"
steps=$(grep -cE '^build [^:]*: C(XX)?_COMPILER__' "$work/build/build.ninja" || true)
awk -v w="$wall" -v u="$user" -v s="$sys" -v l="$lines" -v f="$files" -v j="$jobs" -v t="$type" -v c="$steps" 'BEGIN {
    cpu = u + s
    printf "build type %s, %d jobs: %d .cpp files, %d lines, %d compile steps\n", t, j, f, l, c
    printf "wall %.0f s, CPU %.0f s (user %.0f + sys %.0f)\n", w, cpu, u, s
    printf "CPU-seconds per 1000 lines: %.1f\n", cpu / (l / 1000)
}'
print_reach
rm -rf "$work/build"

if [ "$ci" = 0 ]; then
  echo "two-core .ci/run: not measured (tools/build-cost.sh --ci)"
  exit 0
fi
# The CI run as CI makes it, cold: .ci/run (install check, configure, build, every test) on two
# cores, in a fresh build folder, without the compiler cache.
cores=${CI_CORES:-0,1}
start=$(date +%s.%N)
set +e
env -u BUILD_TYPE -u BUILD_JOBS BUILD_DIR="$work/ci" CCACHE_DISABLE=1 taskset -c "$cores" bash "$here/.ci/run" > "$work/ci.log" 2>&1
rc=$?
set -e
end=$(date +%s.%N)
tests=$(sed -n 's/^Total Test time (real) = *\([0-9.]*\) sec.*/\1/p' "$work/ci.log" | tail -1)
summary=$(grep -E 'tests passed|tests failed' "$work/ci.log" | tail -1 || true)
awk -v a="$start" -v b="$end" -v t="${tests:-0}" -v c="$cores" 'BEGIN {
    w = b - a
    printf "two-core .ci/run, cold (cores %s, no compiler cache): %d min %02d s", c, w / 60, w % 60
    if (t > 0) printf " (build %d min %02d s, tests %d min %02d s)", (w - t) / 60, (w - t) % 60, t / 60, t % 60
    printf "\n"
}'
echo "  ${summary:-no test summary}"
if [ "$rc" -ne 0 ]; then
  echo ".ci/run failed (exit code $rc); its last lines:"
  tail -30 "$work/ci.log"
  exit "$rc"
fi
