#!/bin/sh
# Starts the real game window under Xvfb, takes a screenshot and checks that
# the window is there with its menu bar, and that a second copy started
# meanwhile ends at once without a box, failing with one line, and that
# SIGTERM ends the game unasked.
set -u
exe=$1
if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v xwd >/dev/null 2>&1; then
    echo "xvfb-run or xwd missing: smoke test skipped"
    exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/game/txt" "$work/run"
printf '::START\r\n^ret\r\n::END\r\n' > "$work/game/txt/START.TXT"
# The message windows' plate and cells: one-pixel pictures, so the start
# shows no message about them.
mkdir -p "$work/game/GRP"
for part in namewnd1.abm msgcell1.bmp namecell1.bmp; do
    printf '\102\115\071\000\000\000\000\000\000\000\066\000\000\000\050\000\000\000\001\000\000\000\377\377\377\377\001\000\030\000\000\000\000\000\003\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000' > "$work/game/GRP/$part"
done
export XDG_RUNTIME_DIR="$work/run"
export ASAN_OPTIONS=detect_leaks=0
cat > "$work/inner.sh" <<EOS
# Waits up to 30 s for a window title to appear: a loaded machine or a
# sanitizer build can take far longer than a player's one second.
waitwin() { i=0; while [ \$i -lt 300 ]; do xwininfo -root -tree 2>/dev/null | grep -q "\$1" && return 0; sleep 0.1; i=\$((i+1)); done; return 1; }
"$exe" --game "$work/game" > "$work/first.log" 2>&1 &
pid=\$!
waitwin '"LanternTide"'
# The window exists before its first frame is drawn.
sleep 4
xwininfo -root -tree > "$work/tree.txt"
xwd -root -silent > "$work/shot.xwd"
"$exe" --game "$work/game" > "$work/second.log" 2>&1
echo \$? > "$work/second.rc"
# SIGTERM (a logout, a service manager) ends the game at once, unasked.
# An ended child stays a zombie until waited for: its state is Z.
ended() { st=\$(ps -o stat= -p "\$1" 2>/dev/null); [ -z "\$st" ] || [ "\${st#Z}" != "\$st" ]; }
kill -TERM \$pid
i=0; while [ \$i -lt 150 ] && ! ended \$pid; do sleep 0.1; i=\$((i+1)); done
xwininfo -root -tree > "$work/tree-close.txt"
if ! ended \$pid; then echo running > "$work/term.state"; kill -KILL \$pid; fi
wait \$pid 2>/dev/null
exit 0
EOS
xvfb-run -a -s "-screen 0 1920x1080x24" sh "$work/inner.sh"
status=0
if ! grep -q '"LanternTide"' "$work/tree.txt"; then
    echo "FAIL: no window named LanternTide"; cat "$work/first.log"; status=1
fi
geom=$(grep '"LanternTide"' "$work/tree.txt" | head -1 | sed -E 's/.* ([0-9]+)x([0-9]+)\+(-?[0-9]+)\+(-?[0-9]+).*/\1 \2 \3 \4/')
set -- $geom
if [ "${1:-}" != 1280 ] || [ "${2:-}" != 740 ]; then
    echo "FAIL: window is ${1:-?}x${2:-?}, expected 1280x740 (picture and menu bar)"; status=1
fi
# No box for the second copy, but a failed start: status 1 and one line.
if [ "$(cat "$work/second.rc" 2>/dev/null)" != 1 ] ||
   [ "$(cat "$work/second.log")" != "tav28: another instance of the game is running" ]; then
    echo "FAIL: the second copy did not end at once with its one line"; cat "$work/second.log"; status=1
fi
if command -v convert >/dev/null 2>&1 && [ -n "${3:-}" ]; then
    # The menu bar's light grey, a few pixels into the window.
    px=$(convert "$work/shot.xwd" -crop "1x1+$(( $3 + 600 ))+$(( $4 + 10 ))" -depth 8 txt:- | tail -1)
    case "$px" in
        *F0F0F0*|*f0f0f0*) ;;
        *) echo "FAIL: menu bar not drawn (pixel: $px)"; status=1 ;;
    esac
    # The picture below it is the black display screen.
    px=$(convert "$work/shot.xwd" -crop "1x1+$(( $3 + 640 ))+$(( $4 + 400 ))" -depth 8 txt:- | tail -1)
    case "$px" in
        *000000*) ;;
        *) echo "FAIL: picture area not the display screen (pixel: $px)"; status=1 ;;
    esac
fi
if [ -e "$work/term.state" ] || grep -q '"確認"' "$work/tree-close.txt"; then
    echo "FAIL: SIGTERM did not end the game at once"; status=1
fi
[ $status = 0 ] && echo "smoke: window, menu bar, single-instance rule and SIGTERM OK"
exit $status
