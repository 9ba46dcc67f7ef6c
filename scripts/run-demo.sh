#!/bin/sh
# Plays the demo game: in a window when a display is there, otherwise
# headless to its end with screenshots in build/run/.
set -eu
build=$1
exe="$build/tav28"
game="$build/demo/game"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$exe" --game "$game"
fi
out=build/run
mkdir -p "$out"
echo "No display: playing the demo headless; screenshots go to $out/"
"$exe" --headless --game "$game" --auto-click --until-idle \
    --dump-frame-at 2000:"$out/shot-02s.png" \
    --dump-frame-at 10000:"$out/shot-10s.png" \
    --dump-frame-at 30000:"$out/shot-30s.png" \
    --dump-frame "$out/last.png" --dump-state "$out/state.json"
echo "Summary:"
sed -n '1,40p' "$out/state.json"
