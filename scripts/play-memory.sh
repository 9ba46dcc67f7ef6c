#!/bin/sh
# Private (dirty) memory of the release engine while it plays the whole
# demo headless with --auto-click: its sounds are decoded into their
# channels and its movie is played. Samples /proc/PID/smaps_rollup every few
# milliseconds and prints the peak. Target: under 100 MB.
# Usage: play-memory.sh BUILD_DIR
set -eu
dir=$1
. "$(dirname "$0")/demo-folder.sh"
# The title's start button is pressed now and then as the title comes up
# (as scripts/run-demo.sh does); the story's text and its opening movie
# then run to the first ending.
ms=500
while [ $ms -le 40000 ]; do
    echo "$ms move 1070 320"
    echo "$((ms + 10)) press lbutton"
    ms=$((ms + 500))
done > "$run/input.txt"
"$engine" --headless --game "$run" --input "$run/input.txt" --auto-click --choose 1,1 --until-idle \
    --max-frames 2000000 --dump-state-when "ending:$run/ending.json" >"$run/out.txt" 2>&1 &
pid=$!
peak=0
peakRss=0
samples=0
while kill -0 "$pid" 2>/dev/null; do
    if line=$(awk '/^Private_Dirty:/ { d = $2 } /^Rss:/ { r = $2 } END { if (d != "") print d, r }' \
              "/proc/$pid/smaps_rollup" 2>/dev/null) && [ -n "$line" ]; then
        set -- $line
        [ "$1" -gt "$peak" ] && peak=$1
        [ "$2" -gt "$peakRss" ] && peakRss=$2
        samples=$((samples + 1))
    fi
    sleep 0.005
done
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { echo "play-memory: the engine failed (status $status)" >&2; tail -3 "$run/out.txt" >&2; exit 1; }
[ "$samples" -gt 0 ] || { echo "play-memory: the run ended before a sample" >&2; exit 1; }
[ -f "$run/ending.json" ] || { echo "play-memory: the run did not reach an ending" >&2; exit 1; }
awk -v p="$peak" -v r="$peakRss" -v n="$samples" 'BEGIN {
    printf "memory while playing the demo (headless, %d samples): private dirty peak %.1f MB, resident peak %.1f MB   target: under 100 MB  %s\n",
           n, p / 1024, r / 1024, p < 100 * 1024 ? "(met)" : "(NOT met)"
}'
