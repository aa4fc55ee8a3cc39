#!/bin/sh
# Instructions per cycle of gimbalt on a piped script of random increments, counted by callgrind:
# a run of 100000 increments minus a run of 10000, divided by 90000. With --annotate, also the
# inclusive count of each function in the longer run, per cycle.
# Usage: callgrind_gimbalt.sh [BIN_DIR] [--annotate]
set -eu
bin=$(dirname "$0")/../build/bin
annotate=
for a in "$@"; do
  case $a in
  --annotate) annotate=1 ;;
  *) bin=$a ;;
  esac
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

here=$(dirname "$0")

script() { # increments -> file: the script of compare_gimbalt.py
  python3 -c 'import sys; sys.path.insert(0, sys.argv[1]); import compare_gimbalt as c
c.write_script(sys.argv[3], int(sys.argv[2]))' "$here" "$1" "$2"
}

count() { # increments -> total instructions
  script "$1" "$work/in$1"
  valgrind --tool=callgrind --callgrind-out-file="$work/out$1" "$bin/gimbalt" \
    <"$work/in$1" >/dev/null 2>"$work/log" || true
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/log"
}

long=$(count 100000)
short=$(count 10000)
echo "100000 increments: $long instructions"
echo "10000 increments:  $short instructions"
awk -v l="$long" -v s="$short" 'BEGIN { printf "per cycle:          %.1f instructions\n", (l - s) / 90000 }'
if [ -n "$annotate" ]; then
  callgrind_annotate --inclusive=yes "$work/out100000" 2>/dev/null |
    awk '/Ir/ && !h { h = 1; next } h && $1 ~ /^[0-9,]+$/ {
      gsub(",", "", $1); if ($1 > 1000000) printf "%8.1f  %s\n", $1 / 100001, $0 }' | head -40
fi
