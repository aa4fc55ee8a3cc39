#!/bin/sh
# Instructions per evaluation of crossbench's timing loop, counted by callgrind: a full run
# minus a run that stops at the end of input before the benchmark, divided by 500000.
# Usage: callgrind_loop.sh [BIN_DIR]
set -eu
bin=${1:-$(dirname "$0")/../build/bin}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

count() { # input text -> total instructions
  printf '%s' "$1" | valgrind --tool=callgrind --callgrind-out-file="$work/out" \
    "$bin/crossbench" >/dev/null 2>"$work/log" || true
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/log"
}

full=$(count "3 -7 123456 99 -5 8 40000 -65536
")
short=$(count "3 -7 123456 99 -5 8 40000")
echo "full run:        $full instructions"
echo "stopped early:   $short instructions"
awk -v f="$full" -v s="$short" 'BEGIN { printf "per evaluation:  %.2f instructions\n", (f - s) / 500000 }'
