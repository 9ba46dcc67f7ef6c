// Laying out one text-log entry in the log page's window: the same walk
// for recording (no drawing, only the extent) and for drawing a page, so
// the rectangle kept with an entry is where its text is drawn. Characters
// advance and break lines by the message text's line-break rule.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

struct MessageWindow;
struct TextAttributes;

// The layout cursor, relative to the window. Lines are counted on past the
// window's last line (no return to the top), so a page's entries can be
// measured against its maximum lines.
struct LogCursor {
    int x = 0;
    int y = 0;
    int lineChars = 0;
    int line = 0;
};

// The cells an entry covers, relative to the window; `lastLine` is the
// line of its last cell, -1 when it has none.
struct LogExtent {
    int left = 0, top = 0, right = 0, bottom = 0;
    int lastLine = -1;
    bool Empty() const { return lastLine < 0; }
};

// Receives each character cell: its top-left inside the window and the
// glyph ("@0"-"@9" for a heart cell).
using LogGlyphSink = std::function<void(int x, int y, const char* glyph, int bytes)>;

// The cursor at the window's text origin.
LogCursor LogOrigin(const MessageWindow& window);

// Lays `text` (CP932 statement text) out from `cursor`, which ends where
// the next entry starts: a name tag "[name]" becomes "【name】" and a new
// line, "\n" a new line, voice cues and prompts take no room, "\f" and
// "\i" end the text. After it come two new lines unless `textMode` is 2,
// and one more when the line holds characters and the text does not end in
// "\i". `sink` may be empty (layout only).
LogExtent LayOutLogEntry(const MessageWindow& window, const TextAttributes& text, const std::string& entry,
                         int32_t textMode, LogCursor& cursor, const LogGlyphSink& sink);

// The letter of the escape the text ends with ('f', 'i', ...; lower case),
// or 0 when it ends in anything else.
char FinalEscape(const std::string& text);
