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

script() { # increments -> file
  python3 - "$1" "$2" <<'PY'
import random, sys
n, path = int(sys.argv[1]), sys.argv[2]
gen = random.Random(20261223)
with open(path, "w") as f:
    f.write("10 20 30 1 2 3\n")
    for _ in range(n):
        f.write(f"{gen.uniform(-30, 30):.6f} {gen.uniform(-30, 30):.6f} "
                f"{gen.uniform(-30, 30):.6f}\n")
    f.write("0 0 0\n")
PY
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
