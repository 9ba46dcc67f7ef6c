#!/bin/sh
# Runs every fuzz target of the build folder $1 for $2 seconds each.
set -eu
dir=$1
secs=$2
status=0
for f in "$dir"/fuzz/fuzz_*; do
    [ -x "$f" ] || continue
    name=$(basename "$f")
    corpus="$dir/fuzz/corpus/$name"
    mkdir -p "$corpus"
    echo "== $name ($secs s)"
    "$f" -max_total_time="$secs" -rss_limit_mb=4096 "$corpus" || status=1
done
exit $status
