#!/usr/bin/env bash
# Regenerates src/core/pinyin_table.cpp and src/core/lunar_tables.cpp.
# Needs libicu-dev and liberfa-dev (both in tools/install-deps.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
g++ -std=c++20 -O2 -Wall -o "$bin/gen_tables" "$here/gen_tables.cpp" \
    $(pkg-config --cflags --libs icu-i18n icu-uc) -lerfa -lm
"$bin/gen_tables" "$root/src/core"
