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
"$exe" --headless --game "$game" --input "$input" --auto-click --choose "$choose" \
    --until-idle --max-frames 2000000 --dump-waits "$out" --dump-state-when "ending:$out/ending.json" \
    --dump-frame "$out/last.png" --dump-state "$out/state.json"

# The summary, read from the state dumps: where the run stopped and the
# message boxes at its end; the answers and the ending when it was reached.
[ -f "$out/ending.json" ] || echo '{ "variables": [] }' > "$out/ending.json"
awk '
    FNR == 1      { ending = FILENAME ~ /ending.json$/ }
    ending && /"name":/  { split($0, a, "\""); name = a[4]; next }
    ending && /"value":/ { split($0, a, "\""); value[name] = a[4]; next }
    ending        { next }
    /"time_ms"/   { gsub(/[^0-9]/, ""); time = $0 }
    /"frames"/    { gsub(/[^0-9]/, ""); frames = $0 }
    /"file":/     { split($0, a, "\""); file = a[4] }
    /"section":/  { split($0, a, "\""); section = a[4] }
    /"message_boxes"/ { inboxes = index($0, "[]") == 0 }
    inboxes && /"text"/ { boxes++; split($0, a, "\""); boxtext = boxtext "\n    " a[4] }
    inboxes && /^  \]/ { inboxes = 0 }
    /"name":/     { split($0, a, "\""); name = a[4] }
    /"value":/    { split($0, a, "\""); if (name ~ /^end0/) value[name] = a[4] }
    END {
        printf "Summary:\n  virtual time %.1f s, %d frames\n", time / 1000, frames
        printf "  stopped in %s, section %s\n", file, section
        printf "  message boxes: %d%s\n", boxes, boxtext
        # The script keeps each answer as the choice's index from 0.
        printf "  answers: choice %s, choice %s\n", value["ans1"] == "" ? "-" : value["ans1"] + 1,
               value["ans2"] == "" ? "-" : value["ans2"] + 1
        e = value["ending"]
        name = e == 1 ? "灯のともる港" : e == 2 ? "潮の彼方" : "none yet"
        printf "  ending: %s (%s)\n", e, name
        printf "  endings seen: end01=%s end02=%s\n", value["end01"] == "" ? "-" : value["end01"],
               value["end02"] == "" ? "-" : value["end02"]
    }
' "$out/ending.json" "$out/state.json"
echo "  screenshots: $(ls "$out"/wait-*.png 2>/dev/null | wc -l) in $out/ (wait-MS.png), last frame $out/last.png"
