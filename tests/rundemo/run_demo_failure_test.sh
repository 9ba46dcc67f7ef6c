#!/bin/sh
# scripts/run-demo.sh on a run that cannot start (no usable runtime folder
# for the instance lock): it must say so and fail, not print an empty
# summary.   sh run_demo_failure_test.sh SOURCE_DIR BUILD_DIR
set -u
src=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work/missing" \
      ASAN_OPTIONS=detect_leaks=0 sh "$src/scripts/run-demo.sh" "$build" 2>&1)
status=$?
if [ "$status" -eq 0 ]; then
    echo "FAIL: run-demo.sh exited 0 on a failed run"; echo "$out"; exit 1
fi
case "$out" in
*"Summary:"*) echo "FAIL: run-demo.sh printed a summary of a failed run"; echo "$out"; exit 1 ;;
esac
case "$out" in
*"run-demo: the headless run failed"*) ;;
*) echo "FAIL: run-demo.sh did not report the failure"; echo "$out"; exit 1 ;;
esac
echo "ok"
