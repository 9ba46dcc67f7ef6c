#!/bin/sh
# The layer check on a tiny tree: an include down the layers passes, one up
# the layers (core reaching into the shell) is refused and named.
set -eu
src=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/scripts" "$tree/engine/core" "$tree/engine/scene/sprite"
cp "$src/scripts/layers.txt" "$tree/scripts/"
echo '#include "engine/core/clock.h"' > "$tree/engine/scene/sprite/draw.cpp"
sh "$src/scripts/check-layers.sh" "$tree" >/dev/null || { echo "a downward include was refused"; exit 1; }
echo '#include "engine/shell/process.h"' > "$tree/engine/core/clock.cpp"
if out=$(sh "$src/scripts/check-layers.sh" "$tree"); then
    echo "an upward include passed"; exit 1
fi
echo "$out" | grep -q 'engine/core/clock.cpp:1:' || { echo "the refusal does not name the file: $out"; exit 1; }
echo "layer check: refuses upward includes"
