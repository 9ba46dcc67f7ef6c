#!/bin/sh
# Runs every benchmark program of the build folder given as $1.
set -eu
dir=$1
found=0
for b in "$dir"/bench/bench_*; do
    [ -x "$b" ] || continue
    found=1
    echo "== $(basename "$b")"
    "$b" --benchmark_counters_tabular=true
done
[ "$found" = 1 ] || echo "no benchmarks built"
# The window's cost at rest and at the title, under Xvfb.
sh "$(dirname "$0")/cpu-share.sh" "$dir"
