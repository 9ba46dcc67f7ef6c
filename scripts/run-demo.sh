#!/bin/sh
# Plays the demo game. With a display it opens the game window at the
# title; without one it plays the demo headless to an ending, writes a
# screenshot of each moment the game waits for the player (a prompt, a
# choice, a button) to build/run/ and prints a summary.
#
#   sh scripts/run-demo.sh BUILD_DIR
#   DEMO_CHOOSE=2,2 sh scripts/run-demo.sh BUILD_DIR   (the other ending)
set -eu
build=$1
exe="$build/tav28"
game="$build/demo/game"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$exe" --game "$game"
fi

out=build/run
choose=${DEMO_CHOOSE:-1,1}
mkdir -p "$out"
rm -f "$out"/shot-*.png "$out"/wait-*.png "$out"/last.png "$out"/state.json "$out"/ending.json

# Press the title's start button (centre 1070, 320) now and then while the
# brand logo and the title come up; later presses only advance the text.
input="$out/input.txt"
: > "$input"
ms=500
while [ $ms -le 40000 ]; do
    echo "$ms move 1070 320" >> "$input"
    echo "$((ms + 10)) press lbutton" >> "$input"
    ms=$((ms + 500))
done

echo "No display: playing the demo headless (choices $choose); screenshots go to $out/"
# One screenshot per wait for the player; the state once the ending is
# reached (the title after it starts the next play-through afresh).
status=0
"$exe" --headless --game "$game" --input "$input" --auto-click --choose "$choose" \
    --until-idle --max-frames 2000000 --dump-waits "$out" --dump-state-when "ending:$out/ending.json" \
    --dump-frame "$out/last.png" --dump-state "$out/state.json" || status=$?
# A failed run has no summary to give: say so and pass its status on.
if [ "$status" -ne 0 ] || [ ! -s "$out/state.json" ]; then
    echo "run-demo: the headless run failed (exit status $status); its reason is printed above" >&2
    exit $((status == 0 ? 1 : status))
fi

# The summary, read from the state dumps: where the run stopped and the
# message boxes at its end; the answers and the ending when it was reached.
[ -f "$out/ending.json" ] || echo '{ "variables": [] }' > "$out/ending.json"
awk -f "$(dirname "$0")/demo-summary.awk" "$out/ending.json" "$out/state.json"
echo "  screenshots: $(ls "$out"/wait-*.png 2>/dev/null | wc -l) in $out/ (wait-MS.png), last frame $out/last.png"
