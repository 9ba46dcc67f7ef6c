# The summary of a headless demo run (scripts/run-demo.sh), read from two
# state dumps: the state when the ending was reached (its file name ends in
# ending.json), then the state at the end of the run.
#   awk -f demo-summary.awk DIR/ending.json DIR/state.json

FNR == 1      { ending = FILENAME ~ /ending.json$/ }
ending && /"name":/  { split($0, a, "\""); name = a[4]; next }
ending && /"value":/ { split($0, a, "\""); value[name] = a[4]; next }
ending        { next }
/"time_ms"/   { gsub(/[^0-9]/, ""); time = $0 }
/"frames"/    { gsub(/[^0-9]/, ""); frames = $0 }
/"file":/     { split($0, a, "\""); file = a[4] }
/"section":/  { split($0, a, "\""); section = a[4] }
/"message_boxes"/ { inboxes = index($0, "[]") == 0 }
inboxes && /"text"/ { boxes++; split($0, a, "\""); boxtext = boxtext "\n    " a[4] }
inboxes && /^  \]/ { inboxes = 0 }
/"name":/     { split($0, a, "\""); name = a[4] }
/"value":/    { split($0, a, "\""); if (name ~ /^end0/) value[name] = a[4] }
END {
    printf "Summary:\n  virtual time %.1f s, %d frames\n", time / 1000, frames
    printf "  stopped in %s, section %s\n", file, section
    printf "  message boxes: %d%s\n", boxes, boxtext
    # The script keeps each answer as the index of the choice, from 0.
    printf "  answers: choice %s, choice %s\n", value["ans1"] == "" ? "-" : value["ans1"] + 1,
           value["ans2"] == "" ? "-" : value["ans2"] + 1
    e = value["ending"]
    name = e == 1 ? "灯のともる港" : e == 2 ? "潮の彼方" : "none yet"
    printf "  ending: %s (%s)\n", e, name
    printf "  endings seen: end01=%s end02=%s\n", value["end01"] == "" ? "-" : value["end01"],
           value["end02"] == "" ? "-" : value["end02"]
}
