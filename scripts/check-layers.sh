#!/bin/sh
# Fails when a file includes a header of a higher layer than its own (the
# order of scripts/layers.txt), so the layering stays what the build links.
set -eu
root=${1:-.}
cd "$root"
table=scripts/layers.txt
dirs=$(grep -v '^[[:space:]]*#' "$table" | tr -s ' \t' '\n\n' | grep -v '^$')
existing=""
for d in $dirs; do [ -d "$d" ] && existing="$existing $d"; done
# shellcheck disable=SC2086
hits=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' $existing \
        --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.c' 2>/dev/null |
    awk -v table="$table" '
    BEGIN {
        n = 0
        while ((getline line < table) > 0) {
            if (line ~ /^[[:space:]]*(#|$)/) continue
            n++
            k = split(line, parts, /[[:space:]]+/)
            for (i = 1; i <= k; i++) if (parts[i] != "") layer[parts[i]] = n
        }
    }
    # The layer of a path: its longest folder prefix in the table.
    function layerof(p,    best, len, d) {
        best = 0; len = 0
        for (d in layer)
            if ((index(p, d "/") == 1) && length(d) > len) { best = layer[d]; len = length(d) }
        return best
    }
    {
        file = $0; sub(/:.*/, "", file)
        inc = $0; sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc)
        from = layerof(file); to = layerof(inc)
        if (from > 0 && to > from) print $0
    }')
if [ -n "$hits" ]; then
    echo "Includes from a lower layer to a higher one (order: $table):"
    echo "$hits"
    exit 1
fi
echo "layers: clean"
