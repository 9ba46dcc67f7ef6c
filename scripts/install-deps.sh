#!/bin/sh
# Installs the Debian packages the build, the tests and the demo need.
# Idempotent: only missing packages are installed, with sudo when not root.
set -eu

PACKAGES="
cmake ninja-build g++ clang pkg-config make
libsdl2-dev libvorbis-dev libogg-dev
libfreetype-dev libfontconfig-dev libpng-dev
libavformat-dev libavcodec-dev libswscale-dev libswresample-dev
libgtk-3-dev nlohmann-json3-dev libcli11-dev
libcairo2-dev
fonts-ipafont-gothic fonts-ipafont-mincho
libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev
xvfb xauth x11-apps x11-utils procps imagemagick xdotool
"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
echo "install-deps: installing$missing"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing
