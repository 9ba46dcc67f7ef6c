#!/bin/sh
# Fails when code outside platform/ includes an OS, toolkit or library header
# that only the platform layer may use.
set -eu
root=${1:-.}
cd "$root"
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]('
pattern="${pattern}SDL[^>\"]*|gtk/|gdk/|glib|pango|cairo|ft2build|freetype/|fontconfig/|libav[a-z]*/|libsw[a-z]*/|iconv\.h"
pattern="${pattern}|unistd\.h|fcntl\.h|pthread\.h|dirent\.h|dlfcn\.h|poll\.h|spawn\.h|signal\.h|termios\.h|strings\.h"
pattern="${pattern}|sys/[^>\"]*|netinet/|arpa/|linux/|X11/|wayland"
pattern="${pattern})[>\"]"
hits=$(grep -rnE "$pattern" framework engine setup remover --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.c' 2>/dev/null || true)
if [ -n "$hits" ]; then
    echo "Platform headers included outside platform/:"
    echo "$hits"
    exit 1
fi
echo "platform boundary: clean"
