#!/bin/sh
# Runs the installer's and the uninstaller's real GTK dialogs under Xvfb: the
# launcher, then (a click on its install button) the install dialog, then the
# uninstaller's confirmation for a small installed game. Takes a screenshot
# of each and checks that the windows are there with their captions. Skipped
# with a message where the X tools are missing.
set -u
setup=$1
remover=$2
out=${3:-.}
for tool in xvfb-run xdotool import xwininfo; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool missing: installer smoke test skipped"
        exit 0
    fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/disc" "$work/home" "$work/run" "$work/tmp"
cp "$setup" "$work/disc/setup"
printf 'x' > "$work/disc/game"
printf '[Default]\nFolder=LanternTide\n[Init]\nFullSize=1500000000\n[Reg]\nSubKey=smoke\n[ItemFull]\n1:1=game\n' \
    > "$work/disc/setup.ini"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" TMPDIR="$work/tmp" TAV_MEDIA_DIRS="$work/disc"
export TAV_REGISTRY_DIR="$work/home/reg" ASAN_OPTIONS=detect_leaks=0
# An installed game for the uninstaller.
mkdir -p "$work/game" "$work/home/reg"
cp "$remover" "$work/game/remover"
cp "$work/disc/game" "$work/game/"
sed 's/SubKey=smoke/SubKey=installed/' "$work/disc/setup.ini" > "$work/game/setup.ini"
printf '[Software\\Morvi\\installed]\n"Path"="%s/"\n' "$work/game" > "$work/home/reg/HKCU.reg"
cat > "$work/inner.sh" <<EOS
# Waits up to 30 s for a window title to appear (a loaded machine or a
# sanitizer build is slow to start).
waitwin() { i=0; while [ \$i -lt 300 ]; do xwininfo -root -tree 2>/dev/null | grep -q "\$1" && return 0; sleep 0.1; i=\$((i+1)); done; return 1; }
"$work/disc/setup" > "$work/setup.log" 2>&1 &
pid=\$!
waitwin '"インストール"'
sleep 1
xwininfo -root -tree > "$work/tree1.txt"
import -window root "$out/setup-launcher.png"
w=\$(xdotool search --name "^インストール\$" | head -1)
xdotool mousemove --window "\$w" 170 99 click 1
waitwin '"インストール先の指定"'
sleep 1
xwininfo -root -tree > "$work/tree2.txt"
import -window root "$out/setup-install.png"
kill \$pid
"$work/game/remover" > "$work/remover.log" 2>&1 &
pid=\$!
waitwin '"アンインストール"'
sleep 1
xwininfo -root -tree > "$work/tree3.txt"
import -window root "$out/remover-confirm.png"
kill \$pid
EOS
xvfb-run -a -s "-screen 0 1024x768x24" sh "$work/inner.sh"
status=0
grep -q '"インストール"' "$work/tree1.txt" || { echo "FAIL: no launcher window"; cat "$work/setup.log"; status=1; }
grep -q '"インストール先の指定"' "$work/tree2.txt" || { echo "FAIL: the install dialog did not open"; cat "$work/setup.log"; status=1; }
grep -q '"アンインストール"' "$work/tree3.txt" || { echo "FAIL: no uninstaller window"; cat "$work/remover.log"; status=1; }
[ -s "$out/setup-launcher.png" ] && [ -s "$out/setup-install.png" ] || { echo "FAIL: no screenshot"; status=1; }
[ $status = 0 ] && echo "installer smoke: launcher, install dialog and uninstaller shown ($out/*.png)"
exit $status
