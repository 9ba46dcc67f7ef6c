#!/bin/sh
# Runs the engine of a build folder on the demo game in a window under Xvfb
# and prints the share of one core it uses for 10 s at the title (the
# lanterns drifting) and for 10 s at the first page of the story waiting at
# its prompt (nothing moves), read from /proc/PID/stat.
#
#   sh scripts/cpu-share.sh BUILD_DIR [SHOT_DIR]
#
# With SHOT_DIR the screen at the start of each measurement is kept there as
# title.png and page.png. Targets: under 25 % at the title, under 5 % at the
# page. Exits 1 when the game cannot be measured.
set -u
build=$1
shots=${2:-}
exe="$build/tav28"
game="$build/demo/game"
seconds=${CPU_SECONDS:-10}
if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v xdotool >/dev/null 2>&1; then
    echo "cpu-share: xvfb-run or xdotool missing, nothing measured"
    exit 0
fi
[ -x "$exe" ] && [ -d "$game" ] || { echo "cpu-share: no engine or demo game in $build" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A game folder of its own, so that the save data of the run stays here.
mkdir -p "$work/game" "$work/run" "$work/reg"
for f in "$game"/*; do ln -s "$(cd "$(dirname "$f")" && pwd)/$(basename "$f")" "$work/game/"; done
export XDG_RUNTIME_DIR="$work/run" TAV_REGISTRY_DIR="$work/reg" SDL_AUDIODRIVER=dummy

cat > "$work/inner.sh" <<EOS
set -u
ticks=\$(getconf CLK_TCK)
# The process's user and system time in clock ticks (fields 14 and 15).
cpu() { awk '{ print \$14 + \$15 }' "/proc/\$1/stat"; }
# Polls up to 30 s for the game window.
waitwin() { i=0; while [ \$i -lt 300 ]; do xdotool search --name '^LanternTide\$' >/dev/null 2>&1 && return 0; sleep 0.1; i=\$((i+1)); done; return 1; }
# Share of one core over the next $seconds s, in per cent.
measure() {
    a=\$(cpu \$pid); t0=\$(date +%s.%N)
    sleep $seconds
    b=\$(cpu \$pid); t1=\$(date +%s.%N)
    echo "\$a \$b \$t0 \$t1 \$ticks" | awk '{ printf "%.1f", 100 * (\$2 - \$1) / \$5 / (\$4 - \$3) }'
}
shot() { [ -n "$shots" ] && import -window root "$shots/\$1.png" 2>/dev/null; return 0; }
"$exe" --game "$work/game" > "$work/game.log" 2>&1 &
pid=\$!
waitwin || { echo "no window" > "$work/fail"; kill \$pid; exit 0; }
win=\$(xdotool search --name '^LanternTide\$' | head -1)
# Past the brand logo (Space skips it), then the title's opening wipe.
sleep 2; xdotool key --window \$win space; sleep 5
shot title
echo "title \$(measure)" >> "$work/result"
# The start button (its centre, below the 20-pixel menu bar), then the
# first page types out and waits at its prompt.
xdotool windowfocus --sync \$win 2>/dev/null
xdotool mousemove --window \$win 1070 340; sleep 0.5
xdotool mousedown 1; sleep 0.2; xdotool mouseup 1
sleep 12
xdotool mousemove --window \$win 640 700
sleep 2
shot page
echo "page \$(measure)" >> "$work/result"
kill -TERM \$pid
i=0; while [ \$i -lt 100 ] && kill -0 \$pid 2>/dev/null; do sleep 0.1; i=\$((i+1)); done
kill -KILL \$pid 2>/dev/null
exit 0
EOS
[ -n "$shots" ] && mkdir -p "$shots"
xvfb-run -a -s "-screen 0 1920x1080x24" sh "$work/inner.sh"
if [ -e "$work/fail" ] || [ ! -s "$work/result" ]; then
    echo "cpu-share: the game window did not come up" >&2
    cat "$work/game.log" >&2
    exit 1
fi
title=$(awk '$1 == "title" { print $2 }' "$work/result")
page=$(awk '$1 == "page" { print $2 }' "$work/result")
echo "CPU share of one core over ${seconds} s in the window (Xvfb):"
echo "  title (lanterns drifting)  ${title} %   target under 25 %"
echo "  still page at its prompt   ${page} %   target under 5 %"
