#!/bin/sh
# Plays the demo game. With a display it opens the game window at the
# title; without one it plays the demo headless to an ending, writes
# screenshots to build/run/ and prints a summary.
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
rm -f "$out"/shot-*.png "$out"/last.png "$out"/state.json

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

# A screenshot every 5 s of virtual time.
shots=""
t=5000
while [ $t -le 600000 ]; do
    shots="$shots --dump-frame-at $t:$out/shot-$(printf '%03d' $((t / 1000)))s.png"
    t=$((t + 5000))
done

echo "No display: playing the demo headless (choices $choose); screenshots go to $out/"
status=0
# shellcheck disable=SC2086
"$exe" --headless --game "$game" --input "$input" --auto-click --choose "$choose" \
    --until-idle --max-frames 2000000 $shots \
    --dump-frame "$out/last.png" --dump-state "$out/state.json" || status=$?
# A failed run has no summary to give: say so and pass its status on.
if [ "$status" -ne 0 ] || [ ! -s "$out/state.json" ]; then
    echo "run-demo: the headless run failed (exit status $status); its reason is printed above" >&2
    exit $((status == 0 ? 1 : status))
fi

# The summary, read from the state dump: where the run stopped, the
# message boxes, and the story's answers and ending.
awk '
    /"time_ms"/   { gsub(/[^0-9]/, ""); time = $0 }
    /"frames"/    { gsub(/[^0-9]/, ""); frames = $0 }
    /"file":/     { split($0, a, "\""); file = a[4] }
    /"section":/  { split($0, a, "\""); section = a[4] }
    /"message_boxes"/ { inboxes = index($0, "[]") == 0 }
    inboxes && /"text"/ { boxes++; split($0, a, "\""); boxtext = boxtext "\n    " a[4] }
    inboxes && /^  \]/ { inboxes = 0 }
    /"name":/     { split($0, a, "\""); name = a[4] }
    /"value":/    { split($0, a, "\""); value[name] = a[4] }
    END {
        printf "Summary:\n  virtual time %.1f s, %d frames\n", time / 1000, frames
        printf "  stopped in %s, section %s\n", file, section
        printf "  message boxes: %d%s\n", boxes, boxtext
        printf "  answers: %s, %s\n", value["ans1"], value["ans2"]
        e = value["ending"]
        name = e == 1 ? "灯のともる港" : e == 2 ? "潮の彼方" : "none yet"
        printf "  ending: %s (%s)\n", e, name
        printf "  endings seen: end01=%s end02=%s\n", value["end01"] == "" ? "-" : value["end01"],
               value["end02"] == "" ? "-" : value["end02"]
    }
' "$out/state.json"
echo "  screenshots: $(ls "$out"/shot-*.png 2>/dev/null | wc -l) in $out/, last frame $out/last.png"
