/*
 * Turns the text of a log entry into character cells inside the log window and reports the
 * rectangle and last line they cover. LayOutLogEntry() runs a walker over the text, which moves
 * the caller's cursor in place; passing the same cursor on from entry to entry stacks them down
 * the page. The optional sink sees each cell as it is placed, so measuring and drawing share one
 * path. FinalEscape() scans the text separately to tell how it ends, which decides the closing
 * line break here and the page bounds elsewhere.
 */
#include "engine/core/scenestate.h"
#include "engine/scene/textlog/layout.h"

#include <algorithm>

#include "engine/scene/message/glyphout.h"
#include "engine/scene/message/messagewindow.h"
#include "engine/scene/message/statement.h"
#include "engine/scene/message/textline.h"
#include "platform/encoding.h"

namespace {

// Made for a single entry: the extent starts empty with each walker while the cursor carries on
// from the previous entry. It holds references only, so the arguments must outlive it.
class CLogWalk {
public:
    CLogWalk(const MessageWindow& w, const TextAttributes& a, LogCursor& cursor, const LogGlyphSink& sink)
        : m_Window(w), m_Text(a), m_Cursor(cursor), m_Sink(sink) {}

    void NextLine() {
        m_Cursor.x = m_Window.m_nOriginX;
        m_Cursor.lineChars = 0;
        m_Cursor.y += m_Text.fontSize + m_Window.m_cLineSpacing;
        ++m_Cursor.line;
    }

    // One character cell at the cursor, then the line-break rule with the
    // text that follows it.
    void Put(const char* glyph, int bytes, const char* next) {
        const int x = m_Cursor.x, y = m_Cursor.y;
        // The first cell sets the extent outright; merging with the initial zeros would pull in
        // the window's corner.
        if (m_Extent.Empty()) {
            m_Extent = LogExtent{x, y, x + m_Text.advance, y + m_Text.fontSize, m_Cursor.line};
        } else {
            m_Extent.left = std::min(m_Extent.left, x);
            m_Extent.top = std::min(m_Extent.top, y);
            m_Extent.right = std::max(m_Extent.right, x + m_Text.advance);
            m_Extent.bottom = std::max(m_Extent.bottom, y + m_Text.fontSize);
            // Taken before the line break below, so text that exactly fills a line does not count
            // the fresh line after it.
            m_Extent.lastLine = m_Cursor.line;
        }
        if (m_Sink) m_Sink(x, y, glyph, bytes);
        m_Cursor.x += m_Text.advance + m_Window.m_cCharSpacing;
        if (m_Cursor.lineChars < 255) ++m_Cursor.lineChars;
        if (BreakAfterChar(m_Cursor.lineChars, m_Window.m_nMaxChars, next)) NextLine();
    }

    // The speaker's name written inline, wrapping like text, then a new
    // line for the text itself.
    void Name(const std::string& name) {
        static const std::string kOpen = plat::Cp932("【"), kClose = plat::Cp932("】");
        const std::string text = kOpen + name + kClose;
        for (const char* p = text.c_str(); *p;) {
            const int n = CharBytesAt(p);
            Put(p, n, p + n);
            p += n;
        }
        NextLine();
    }

    void Walk(const std::string& entry) {
        const char* p = entry.c_str();
        while (*p) {
            if (IsEscapeAt(p)) {
                const char e = EscapeLetter(p);
                // The cursor stays where the text stopped; LayOutLogEntry() adds the closing
                // lines.
                if (e == 'f' || e == 'i') return;
                if (e == 'n') {
                    NextLine();
                } else if (e == 'c') {
                    // Skips only the cue; the escape's own two bytes are skipped below, as for the
                    // other escapes.
                    p += VoiceCueLength(p + 2);
                } else if (e >= '0' && e <= '9') {
                    const char heart[3] = {'@', e, 0};
                    Put(heart, 2, p + 2);
                }
                p += 2;
                continue;
            }
            if (*p == '[') {
                // Steps by whole characters, since the second byte of a CP932 character can equal
                // ']'.
                const char* close = p + 1;
                while (*close && *close != ']') close += CharBytesAt(close);
                Name(std::string(p + 1, close));
                // Without a closing bracket the name runs to the end of the text, and p stays on
                // the terminator so the loop ends.
                p = *close ? close + 1 : close;
                continue;
            }
            const int n = CharBytesAt(p);
            Put(p, n, p + n);
            p += n;
        }
    }

    const LogExtent& Extent() const { return m_Extent; }

private:
    const MessageWindow& m_Window;
    const TextAttributes& m_Text;
    LogCursor& m_Cursor;
    const LogGlyphSink& m_Sink;
    LogExtent m_Extent;
};

}  // namespace

LogCursor LogOrigin(const MessageWindow& w) { return LogCursor{w.m_nOriginX, w.m_nOriginY, 0, 0}; }

LogExtent LayOutLogEntry(const MessageWindow& w, const TextAttributes& a, const std::string& entry, int32_t textMode,
                         LogCursor& cursor, const LogGlyphSink& sink) {
    CLogWalk walk(w, a, cursor, sink);
    walk.Walk(entry);
    if (textMode != kTextAccumulate) {
        walk.NextLine();
        walk.NextLine();
    }
    // The line breaks above already reset lineChars to 0, so this one can only apply to
    // kTextAccumulate.
    if (cursor.lineChars > 0 && FinalEscape(entry) != 'i') walk.NextLine();
    return walk.Extent();
}

// An ordinary character resets the result, so a text ending in "\f" gives 'f' but "\fA" gives 0.
// Unlike Walk(), the scan does not stop at "\f" or "\i".
char FinalEscape(const std::string& text) {
    char last = 0;
    for (const char* p = text.c_str(); *p;) {
        if (IsEscapeAt(p)) {
            last = EscapeLetter(p);
            p += 2;
            if (last == 'c') p += VoiceCueLength(p);
            continue;
        }
        last = 0;
        p += CharBytesAt(p);
    }
    return last;
}
