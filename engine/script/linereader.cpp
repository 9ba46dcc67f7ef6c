#include "engine/core/scenestate.h"
#include "engine/script/linereader.h"

#include <cstring>

#include "engine/script/scriptmessage.h"
#include "engine/script/tokens.h"

namespace {

bool IsBlank(uint8_t c) { return c == ' ' || c == '\t'; }
bool IsTrail(uint8_t c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

// The output of one logical line: at most kLineBufferSize - 1 bytes.
class LineOut {
public:
    explicit LineOut(char* out) : m_pOut(out) { out[0] = 0; }
    bool Put(const uint8_t* bytes, size_t n) {
        if (m_nLen + n > kLineBufferSize - 1) return false;
        std::memcpy(m_pOut + m_nLen, bytes, n);
        m_nLen += n;
        m_pOut[m_nLen] = 0;
        return true;
    }
    bool Put(const char* text, size_t n) { return Put(reinterpret_cast<const uint8_t*>(text), n); }
    bool Put(char c) {
        auto b = static_cast<uint8_t>(c);
        return Put(&b, 1);
    }
    const char* Text() const { return m_pOut; }

private:
    char* m_pOut;
    size_t m_nLen = 0;
};

bool AtLineEnd(const ScriptCursor& c) { return c.AtEnd() || c.Peek() == '\r'; }

void SkipToLineEnd(ScriptCursor& c) {
    while (!AtLineEnd(c)) ++c.p;
}

void ConsumeLineEnd(ScriptCursor& c) {
    if (c.AtEnd() || c.Peek() != '\r') return;
    ++c.p;
    if (c.Peek() == '\n') ++c.p;
}

void SkipBlanks(ScriptCursor& c) {
    while (!c.AtEnd() && IsBlank(c.Peek())) ++c.p;
}

void EndPhysicalLine(ScriptCursor& c) {
    SkipToLineEnd(c);
    ConsumeLineEnd(c);
}

bool AtDoubleByte(const ScriptCursor& c) { return IsScriptLead(c.Peek()) && IsTrail(c.Peek(1)); }

// Whether the physical line after the one the cursor ends may join a text
// line: it is not empty and begins with a double-byte character or '@'.
bool NextLineJoins(const ScriptCursor& c) {
    if (c.AtEnd()) return false;
    ScriptCursor q = c;
    ConsumeLineEnd(q);
    SkipBlanks(q);
    if (q.AtEnd()) return false;
    return AtDoubleByte(q) || q.Peek() == '@';
}

void ReadCommandLine(LineOut& out, ScriptCursor& c) {
    while (!AtLineEnd(c)) {
        uint8_t b = c.Peek();
        if (b == '#') break;
        if (IsScriptLead(b)) {
            // A lead byte is kept only with its second half, so no line
            // ends in half a character.
            if (AtDoubleByte(c) && !out.Put(c.p, 2)) break;
            c.p += AtDoubleByte(c) ? 2 : 1;
            continue;
        }
        ++c.p;
        if (IsBlank(b)) continue;
        if (!out.Put(static_cast<char>(b))) break;
    }
    EndPhysicalLine(c);
}

void ReadSelectionLine(LineOut& out, ScriptCursor& c) {
    out.Put('/');
    ++c.p;
    bool afterSlash = true;
    while (!c.AtEnd()) {
        uint8_t b = c.Peek();
        if (b == '\r') {  // the selection goes on on the next physical line
            ConsumeLineEnd(c);
            continue;
        }
        if (b == '#') {
            SkipToLineEnd(c);
            continue;
        }
        if (IsBlank(b)) {
            ++c.p;
            continue;
        }
        if (b == '/') {
            if (!out.Put('/')) break;
            ++c.p;
            if (afterSlash) break;  // "//" closes the selection
            afterSlash = true;
            continue;
        }
        afterSlash = false;
        if (AtDoubleByte(c)) {
            if (!out.Put(c.p, 2)) break;
            c.p += 2;
        } else {
            // Identifier characters are kept; other single bytes mean nothing here.
            if ((IsAsciiAlnum(b) || b == '_' || b == '$') && !out.Put(static_cast<char>(b))) break;
            ++c.p;
        }
    }
    EndPhysicalLine(c);
}

void BadText(const LineOut& out, const char* title) { ScriptMessage(title, FromScript(out.Text())); }

void BadNameTag() { ScriptMessage(kTitleDebug, "名前表示指定が不正です。"); }

// Copies the single-byte characters of an escape's operand (voice cue or
// variable name) up to a double-byte character, '\', '@', '[' or the line
// end. False when the output is full.
bool CopyOperand(LineOut& out, ScriptCursor& c) {
    while (!AtLineEnd(c)) {
        uint8_t b = c.Peek();
        if (b == '#' || b == '\\' || b == '@' || b == '[' || IsScriptLead(b)) break;
        ++c.p;
        if (IsBlank(b)) continue;
        if (!out.Put(static_cast<char>(b))) return false;
    }
    return true;
}

void ReadTextLine(LineOut& out, ScriptCursor& c, int textMode) {
    bool nameTag = false;
    for (;;) {
        uint8_t b = c.Peek();
        if (AtLineEnd(c) || b == '#') {
            SkipToLineEnd(c);
            if ((textMode != kTextAccumulate || nameTag) && NextLineJoins(c)) {
                ConsumeLineEnd(c);
                SkipBlanks(c);
                if (!out.Put("\\n", 2)) break;
                continue;
            }
            ConsumeLineEnd(c);
            return;
        }
        if (IsBlank(b)) {
            ++c.p;
            continue;
        }
        if (AtDoubleByte(c)) {
            if (!out.Put(c.p, 2)) break;
            c.p += 2;
            continue;
        }
        if (b == '[') {
            if (!out.Put('[')) break;
            ++c.p;
            bool closed = false;
            bool full = false;
            while (!AtLineEnd(c)) {
                uint8_t n = c.Peek();
                size_t w = AtDoubleByte(c) ? 2 : 1;
                bool keep = !IsBlank(n) && (w == 2 || !IsScriptLead(n));
                if (keep && !out.Put(c.p, w)) {
                    full = true;
                    break;
                }
                c.p += w;
                if (n == ']') {
                    closed = true;
                    break;
                }
            }
            if (full) break;
            if (!closed) {
                BadNameTag();
                ConsumeLineEnd(c);
                return;
            }
            nameTag = true;
            SkipBlanks(c);
            if (AtLineEnd(c) || c.Peek() == '#') {
                // The text goes on on the next physical line, with no line break.
                SkipToLineEnd(c);
                if (NextLineJoins(c)) {
                    ConsumeLineEnd(c);
                    SkipBlanks(c);
                    continue;
                }
                ConsumeLineEnd(c);
                return;
            }
            if (!AtDoubleByte(c)) BadNameTag();
            continue;
        }
        if (b == '\\' || b == '@') {
            uint8_t e = c.Peek(1);
            uint8_t lower = (e >= 'A' && e <= 'Z') ? static_cast<uint8_t>(e + 32) : e;
            if (lower == 'c' || lower == 's') {
                if (!out.Put(c.p, 2)) break;
                c.p += 2;
                if (!CopyOperand(out, c)) break;
                if (lower == 'c' && (AtLineEnd(c) || c.Peek() == '#')) {
                    // A voice cue that reaches the line end continues at the
                    // start of the next physical line, with no break and no
                    // joining check.
                    SkipToLineEnd(c);
                    if (c.AtEnd()) return;
                    ConsumeLineEnd(c);
                    SkipBlanks(c);
                }
                continue;
            }
            if (lower == 'f' || lower == 'i' || lower == 'n' || lower == 'p' || lower == 'h' || lower == 't' ||
                lower == 'v' || IsDigit(e)) {
                if (!out.Put(c.p, 2)) break;
                c.p += 2;
                continue;
            }
            BadText(out, "表示文字列が不正です");
            break;
        }
        // Any other single byte ends the line after it; the rest of the
        // physical line is read as a new line. A lead byte without its
        // second half is not copied.
        if (!IsScriptLead(b)) out.Put(static_cast<char>(b));
        ++c.p;
        BadText(out, "表示文字列が不正です。");
        return;
    }
    // The line was cut (full output or a bad escape): drop the rest of the
    // physical line.
    EndPhysicalLine(c);
}

}  // namespace

int ReadLine(char* out, ScriptCursor& cursor, int textMode) {
    LineOut line(out);
    for (;;) {
        SkipBlanks(cursor);
        if (cursor.AtEnd()) return 0;
        uint8_t b = cursor.Peek();
        if (b == '\r') {
            ConsumeLineEnd(cursor);
            return 1;
        }
        if (b == '#') {
            EndPhysicalLine(cursor);
            continue;
        }
        if (IsAsciiAlnum(b) || b == '_' || b == '^' || b == ':' || b == '$' || b == '%' || b == '!') {
            ReadCommandLine(line, cursor);
        } else if (b == '/') {
            ReadSelectionLine(line, cursor);
        } else if (IsScriptLead(b) || b == '[' || b == '\\' || b == '@') {
            ReadTextLine(line, cursor, textMode);
        } else {
            SkipToLineEnd(cursor);  // its CR LF reads as one more empty line
        }
        return 1;
    }
}
