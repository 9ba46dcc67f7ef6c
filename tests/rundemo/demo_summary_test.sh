#!/bin/sh
# The summary scripts/run-demo.sh prints, from two small state dumps in the
# runner's layout, read by the awk of this machine (mawk on Debian).
#   sh demo_summary_test.sh SOURCE_DIR
set -u
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/ending.json" <<'JSON'
{
  "variables": [
    {
      "name": "ans1",
      "type": "%",
      "value": "1"
    },
    {
      "name": "ans2",
      "type": "%",
      "value": "0"
    },
    {
      "name": "ending",
      "type": "%",
      "value": "2"
    }
  ]
}
JSON
cat > "$work/state.json" <<'JSON'
{
  "frames": 1234,
  "message_boxes": [
    {
      "text": "不正なグラフィック指定：bg_nothere",
      "title": "TAV"
    }
  ],
  "script": {
    "file": "TITLE",
    "section": "START"
  },
  "time_ms": 56700,
  "variables": [
    {
      "name": "end02",
      "type": "%",
      "value": "1"
    }
  ]
}
JSON
out=$(awk -f "$src/scripts/demo-summary.awk" "$work/ending.json" "$work/state.json" 2>&1) ||
    { echo "FAIL: the summary script failed"; echo "$out"; exit 1; }
for want in "virtual time 56.7 s, 1234 frames" "stopped in TITLE, section START" "message boxes: 1" \
            "不正なグラフィック指定：bg_nothere" "answers: choice 2, choice 1" "ending: 2 (潮の彼方)" \
            "endings seen: end01=- end02=1"; do
    case "$out" in
    *"$want"*) ;;
    *) echo "FAIL: the summary lacks \"$want\""; echo "$out"; exit 1 ;;
    esac
done
echo "ok"
