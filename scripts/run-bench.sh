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
# The engine's start-up and its memory while playing, from the release build.
here=$(dirname "$0")
echo "== start-up"
sh "$here/startup-time.sh" "$dir"
echo "== memory"
sh "$here/play-memory.sh" "$dir"
echo "== window CPU share"
# The window's cost at rest and at the title, under Xvfb.
sh "$here/cpu-share.sh" "$dir"
