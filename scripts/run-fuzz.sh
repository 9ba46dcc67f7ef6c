#!/bin/sh
# Runs every fuzz target of the build folder $1, each long enough to reach
# the plateau of its coverage from an empty corpus (measured: the number of
# covered edges stops growing well before the time given here). A second
# argument runs every target for that many seconds instead. A dictionary
# fuzz/NAME.dict beside a target's source is handed to it.
#
#   sh scripts/run-fuzz.sh BUILD_DIR [SECONDS]
set -eu
dir=$1
only=${2:-}
src=$(cd "$(dirname "$0")/.." && pwd)

# Seconds per target; targets not named take the default.
seconds_for() {
    case "$1" in
    # Seeded, these two level off within a minute.
    archive | script_load | game_check) echo 120 ;;
    inputscript | picture | registry_hive | text_statement) echo 120 ;;
    *) echo 45 ;;
    esac
}

# A fresh corpus of the slowest starters gets a few well-formed inputs, so
# the fuzzer does not spend minutes finding the shape of the format: an
# archive made by aostool, and the demo's scripts (for the script loader
# after a text-mode byte).
seed() {
    [ -z "$(ls -A "$2")" ] || return 0
    case "$1" in
    archive)
        tool="$dir/tools/aostool/aostool"
        [ -x "$tool" ] || return 0
        tmp=$(mktemp -d)
        printf 'abc' > "$tmp/a.txt"
        printf '::START\r\n^ret\r\n::END\r\n' > "$tmp/START.SCR"
        "$tool" create "$2/seed.aos" "$tmp" > /dev/null || true
        rm -rf "$tmp"
        ;;
    script_load | game_check)
        mode=""
        [ "$1" = script_load ] && mode=0
        for s in "$src"/demo/scripts/*.txt; do
            [ -f "$s" ] || continue
            # As the engine reads scripts: CP932 with CR LF.
            { printf '%s' "$mode"; sed 's/$/\r/' "$s" | iconv -f UTF-8 -t CP932 2>/dev/null || cat "$s"; } \
                > "$2/seed-$(basename "$s")"
        done
        ;;
    esac
}

status=0
for f in "$dir"/fuzz/fuzz_*; do
    [ -x "$f" ] || continue
    name=$(basename "$f")
    target=${name#fuzz_}
    secs=${only:-$(seconds_for "$target")}
    corpus="$dir/fuzz/corpus/$name"
    mkdir -p "$corpus"
    seed "$target" "$corpus"
    dict=""
    [ -f "$src/fuzz/$target.dict" ] && dict="-dict=$src/fuzz/$target.dict"
    echo "== $name ($secs s)"
    # shellcheck disable=SC2086
    "$f" -max_total_time="$secs" -rss_limit_mb=4096 $dict "$corpus" || status=1
done
exit $status
