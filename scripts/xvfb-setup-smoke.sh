#!/bin/sh
# Runs the installer's real GTK dialogs under Xvfb on a small disc: the
# launcher, then (Enter on its default button) the install dialog. Takes a
# screenshot of each and checks that the windows are there with their
# captions. Skipped with a message where the X tools are missing.
set -u
setup=$1
out=${2:-.}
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
cat > "$work/inner.sh" <<EOS
"$work/disc/setup" > "$work/setup.log" 2>&1 &
pid=\$!
sleep 3
xwininfo -root -tree > "$work/tree1.txt"
import -window root "$out/setup-launcher.png"
w=\$(xdotool search --name "^インストール\$" | head -1)
xdotool mousemove --window "\$w" 170 99 click 1
sleep 2
xwininfo -root -tree > "$work/tree2.txt"
import -window root "$out/setup-install.png"
kill \$pid
EOS
xvfb-run -a -s "-screen 0 1024x768x24" sh "$work/inner.sh"
status=0
grep -q '"インストール"' "$work/tree1.txt" || { echo "FAIL: no launcher window"; cat "$work/setup.log"; status=1; }
grep -q '"インストール先の指定"' "$work/tree2.txt" || { echo "FAIL: the install dialog did not open"; cat "$work/setup.log"; status=1; }
[ -s "$out/setup-launcher.png" ] && [ -s "$out/setup-install.png" ] || { echo "FAIL: no screenshot"; status=1; }
[ $status = 0 ] && echo "installer smoke: launcher and install dialog shown ($out/setup-*.png)"
exit $status
