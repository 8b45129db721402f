#!/usr/bin/env bash
# Lays out an edition's program folder <root>/FB_<edition> as the program expects it: the program
# under the edition's name, "APara.ini", the connection file and the data folder (no database: the
# program makes it at its first start). Existing settings files are kept.
#   tools/layout-edition.sh <root> <edition> <program> [copy|link]
#     copy: the program file is copied in (tools/run.sh);
#     link: a symbolic link to <program>, written as given (the package: "../pradomi").
set -euo pipefail
if [ $# -lt 3 ]; then
  echo "usage: $0 <root> <edition> <program> [copy|link]" >&2
  exit 2
fi
root=$1 edition=$2 program=$3 mode=${4:-copy}
prog="$root/FB_$edition"
mkdir -p "$prog/Data"
case "$mode" in
  copy) cp -f "$program" "$prog/$edition" ;;
  link) ln -sfn "$program" "$prog/$edition" ;;
  *) echo "unknown mode: $mode" >&2; exit 2 ;;
esac
if [ ! -f "$prog/APara.ini" ]; then
  printf '[Hold]\r\nHd5=FB\r\nHd1=1\r\n' > "$prog/APara.ini"
fi
if [ ! -f "$prog/$edition.ini" ]; then
  # DS 127.0.0.1 is the local value: the program opens Data/<DN>.fdb embedded.
  printf '[Connect]\r\nDS=127.0.0.1\r\nDN=%s\r\n' "$edition" > "$prog/$edition.ini"
fi
