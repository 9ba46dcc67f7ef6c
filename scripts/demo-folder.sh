# Sourced by the measuring scripts with $dir set to a build folder: checks
# its engine and demo game, and makes $run, a folder of the game's files as
# hard links (nothing copied) without its save folder, so each measurement
# starts from fresh save data. $run goes when the script exits.
engine=$dir/tav28
game=$dir/demo/game
[ -x "$engine" ] || { echo "$0: no engine at $engine" >&2; exit 1; }
[ -d "$game" ] || { echo "$0: no demo game at $game" >&2; exit 1; }
run=$(mktemp -d "$dir/run.XXXXXX")
trap 'rm -rf "$run"' EXIT
for f in "$game"/*; do
    if [ -f "$f" ]; then ln "$f" "$run/"; fi
done
