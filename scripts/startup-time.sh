#!/bin/sh
# Start to first frame of the release engine, headless, on the demo game:
# the wall time of a run that ends after its first frame, best and median of
# RUNS runs. The run also holds the shutdown (the save files are written and
# synced), so the figure is an upper bound. Target: under 40 ms.
# Usage: startup-time.sh BUILD_DIR [RUNS]
set -eu
dir=$1
runs=${2:-15}
. "$(dirname "$0")/demo-folder.sh"
times=""
i=0
while [ "$i" -lt "$runs" ]; do
    start=$(date +%s%N)
    "$engine" --headless --game "$run" --max-frames 1 >/dev/null 2>&1 ||
        { echo "startup-time: the engine failed" >&2; exit 1; }
    end=$(date +%s%N)
    times="$times $(( (end - start) / 1000 ))"
    i=$((i + 1))
done
echo "$times" | tr ' ' '\n' | grep . | sort -n | awk -v n="$runs" '
    { t[NR] = $1 }
    END {
        best = t[1] / 1000; median = t[int((n + 1) / 2)] / 1000
        printf "start to first frame (headless, demo, %d runs): best %.1f ms, median %.1f ms   target: under 40 ms  %s\n",
               n, best, median, best < 40 ? "(met)" : "(NOT met)"
    }'
