// CMessageDisplay: the text statement, its typing and the page text.
#include <algorithm>

#include "engine/graphics/screen/drawrect.h"
#include "engine/core/settings.h"
#include "engine/scene/message/messagedisplay.h"
#include "engine/scene/scene.h"
#include "engine/scene/soundcue.h"
#include "engine/scene/message/textline.h"
#include "engine/script/scriptengine.h"
#include "engine/script/scriptmessage.h"
#include "engine/core/clock.h"
#include "platform/encoding.h"

namespace {

bool Skipping(int32_t dm) { return dm == kDisplaySkipHeld || dm == kDisplaySkipToggled; }

// The name of the last voice cue of a statement text; false without one.
bool LastVoiceCue(const std::string& text, std::string& cue) {
    // The text is walked by whole characters, so the second byte of a double-byte character that
    // equals a backslash is not taken for an escape.
    bool found = false;
    for (const char* p = text.c_str(); *p;) {
        if (IsEscapeAt(p)) {
            const bool voice = EscapeLetter(p) == 'c';
            p += 2;
            if (!voice) continue;
            const size_t n = VoiceCueLength(p);
            cue.assign(p, n);
            found = true;
            p += n;
            continue;
        }
        // The minimum of one byte keeps the loop moving even where CharBytesAt gives 0.
        p += std::max(CharBytesAt(p), 1);
    }
    return found;
}

// The name tag at `p` ('['): its name and the text after its ']'.
size_t NameTagEnd(const std::string& text, size_t p, std::string& name) {
    // For "[Ann]Hi" at 0 the bracket closes at 4, the name is "Ann" and the result is 5, the
    // offset of "Hi". Without a ']' the whole rest becomes the name and the result is the end of
    // the text.
    const size_t close = text.find(']', p + 1);
    const size_t end = close == std::string::npos ? text.size() : close;
    name.assign(text, p + 1, end - p - 1);
    return close == std::string::npos ? end : close + 1;
}

}  // namespace

// Draws no text itself: it prepares the statement and resets the typing state, and TextStep then
// draws the characters. Without a current window the state stays untouched and the statement is
// dropped after a message.
void CMessageDisplay::ShowText(const char* line) {
    CScriptEngine* script = m_Context.script;
    MessageWindow* w = CurrentWindow();
    if (!w) {
        const bool named = line && line[0] == '[';
        ScriptMessage(kTitleDebug, named ? "名前ラベルを表示するカレントウィンドウが設定されていません。"
                                         : "テキストを表示するカレントウィンドウが設定されていません。");
        return;
    }
    m_Prompt.Forget();
    if (m_bClearFirst) {
        // After "\i" the next statement starts on an empty page.
        m_bClearFirst = false;
        ClearWindowText(*w);
    }
    auto variable = [script](std::string_view name, std::string& value) {
        const NamedItem* item = script ? script->FindVariable(name) : nullptr;
        if (!item) return false;
        value = item->type == kTypeString ? std::string(item->Str()) : CScriptEngine::ValueText(*item);
        return true;
    };
    PrepareStatement(line, variable, m_Statement);
    // A blank line after the text ends the page, except where texts
    // accumulate until an explicit page end.
    if ((m_Words.textMode == kTextFreshPage || m_Words.textMode == kTextSingleLine) && !m_Statement.ended && script) {
        // The added "\f" makes NextUnit end the statement through PageEnd instead of EndOfText.
        // The two bytes are added only if the text still fits in kStatementMax.
        const char* next = script->PeekNextLine();
        if (next && !next[0] && m_Statement.text.size() + 2 <= kStatementMax) m_Statement.text += "\\f";
    }
    if (m_Statement.hasName) m_Name = m_Statement.name;
    m_bRead = script && script->IsLineRead();
    // Both are byte offsets into the statement text: m_nRead is the next unit to type, m_nJoined
    // the end of the part already moved to the page text. The bytes between them are typed but not
    // yet part of the page.
    m_nRead = 0;
    m_nJoined = 0;
    // The text log records the statement with the voice of its last cue.
    m_VoiceName.clear();
    if (std::string cue; LastVoiceCue(m_Statement.text, cue)) VoiceOf(cue, m_VoiceName);
    m_bTyping = true;
    // Counting from now makes the first character wait the full typing delay as well.
    m_nLastChar = CurrentTime();
    m_Words.wait = kWaitTyping;
}

// In the accumulating mode a blank script line becomes a line break, both in the page text and at
// the cursor, so that a redraw gives the same layout. An empty page ignores it and so never starts
// with a blank line.
void CMessageDisplay::EmptyLineInTextMode2() {
    if (m_Words.textMode != kTextAccumulate || m_PageText.empty()) return;
    AppendPageText("\\n");
    if (m_Context.script) m_Context.script->TouchReadRecord();
    if (MessageWindow* w = CurrentWindow()) NextLine(*w);
}

// Advances the typing by one call. The modes kDisplayTyping and kDisplayNoSkip draw at most one
// character per call, the first of them after its delay; the other modes loop on until NextUnit
// reports a wait or the end.
void CMessageDisplay::TextStep() {
    if (!m_bTyping) return;
    MessageWindow* w = CurrentWindow();
    if (!w) {
        m_bTyping = false;
        m_Words.wait = kWaitRunning;
        return;
    }
    // A text always brings its window back.
    if (!w->Shown()) ShowWindow(*w);
    CUBitBlt dirty;
    const int speed = Speed();
    for (;;) {
        int32_t dm = m_Words.displayMode;
        if (dm == kDisplayTyping) {
            // From speed 3 up there is no delay to look up, so the mode itself changes. Below
            // that, speeds 0 to 2 index the delay table and negative ones use entry 0.
            if (speed >= 3) {
                dm = m_Words.displayMode = kDisplayPageAtOnce;
            } else if (CurrentTime() - m_nLastChar < kTypingDelayMs[std::max(speed, 0)]) {
                return;
            }
        }
        const Unit u = NextUnit(*w, m_Statement.text, m_nRead, Walk::Typing, TextColour(), &dirty);
        // An escape leaves m_nLastChar alone, so the character after it is drawn in the same call
        // without a second delay.
        if (u == Unit::Escape) continue;
        if (u != Unit::Char) return;
        m_nLastChar = CurrentTime();
        // This may change the stored mode while `dm` keeps the old one; the loop then reads the
        // new mode on its next pass.
        if (dm == kDisplayPageAtOnce || Skipping(dm)) SkipEndCheck();
        if (dm == kDisplayNoSkip || dm == kDisplayTyping) return;
    }
}

// Ends skipping at a line not yet read when the settings limit it to read text. Falling back to
// kDisplayTyping leaves the page-at-once mode unaffected.
void CMessageDisplay::SkipEndCheck() {
    if (m_bRead || !m_Context.settings || !m_Context.settings->Current().skipReadOnly) return;
    if (Skipping(m_Words.displayMode)) m_Words.displayMode = kDisplayTyping;
}

// Consumes one unit at `pos` for both typing and redrawing. Only Walk::Typing changes names,
// waits, voices and the page text; Walk::Redraw draws and moves the cursor. When typing, `pos` is
// m_nRead itself, so it has to be advanced before EndOfText, PageEnd or StopWithoutPrompt runs, as
// they read m_nRead.
CMessageDisplay::Unit CMessageDisplay::NextUnit(MessageWindow& w, const std::string& text, size_t& pos, Walk walk,
                                                uint32_t colour, CDrawRect* dirty) {
    const bool typing = walk == Walk::Typing;
    const char* p = text.c_str() + pos;
    if (!*p) {
        if (typing) EndOfText(w);
        return Unit::End;
    }
    if (IsEscapeAt(p)) {
        const char e = EscapeLetter(p);
        pos += 2;
        switch (e) {
        case 'n':
            NextLine(w);
            return Unit::Escape;
        case 'c': {
            const size_t n = VoiceCueLength(p + 2);
            pos += n;
            // A cue that cannot be resolved ends the statement here, and the text after it is not
            // typed.
            if (typing && !StartVoice(std::string(p + 2, n))) {
                EndOfText(w);
                return Unit::End;
            }
            return Unit::Escape;
        }
        case 'p':
            if (typing && (m_Words.displayMode == kDisplayNoSkip || m_Words.displayMode == kDisplayTyping)) {
                // The escape itself stays out of the page text. In "AB\pCD" it starts at 2 and
                // `pos` is 4, so "AB" is joined and m_nJoined becomes 4. m_bTyping stays set
                // because "CD" is still to come.
                JoinTyped(pos - 2, "");
                m_nJoined = pos;
                PlaceAfterText(w, w.m_LinePrompt);
                m_Words.wait = kWaitLinePrompt;
                StartPrompt(w, w.m_LinePrompt);
                return Unit::Wait;
            }
            return Unit::Escape;
        case 'f':
            if (!typing) return Unit::End;
            PageEnd(w);
            return Unit::Wait;
        case 'i':
            if (typing) StopWithoutPrompt();
            return Unit::End;
        default:
            if (e >= '0' && e <= '9') {
                // A heart cell, drawn as one double-byte character.
                const char heart[3] = {'@', e, 0};
                PutChar(w, heart, 2, p + 2, colour, dirty);
                return Unit::Char;
            }
            return Unit::Escape;
        }
    }
    if (*p == '[') {
        std::string name;
        pos = NameTagEnd(text, pos, name);
        if (typing) m_Name = m_PlateName = name;
        // With a frame the name goes to the plate and the text moves to a new line if the current
        // one has characters. Without one the name is written into the text. A redraw leaves the
        // plate alone.
        if (w.HasFrame()) {
            if (typing) m_Plate.Draw(m_Context.screens, w, m_PlateName.c_str(), m_Attributes, Smooth(), Opacity(), true);
            if (w.m_nLineChars > 0) NextLine(w);
        } else {
            WriteNameInline(w, name, colour, dirty);
        }
        return Unit::Escape;
    }
    const int n = CharBytesAt(p);
    PutChar(w, p, n, p + n, colour, dirty);
    pos += static_cast<size_t>(n);
    // Nested quotes take the depth through 1, 2, 1, 0, and the speaker's name is cleared at 0,
    // when the outermost one closes. A close without an open is reset to 0 too. Redraws do not
    // count, or the depth would drift.
    if (typing && n == 2) {
        const uint16_t code = CharCodeAt(p);
        if (IsQuoteOpen(code)) {
            ++m_nQuoteDepth;
        } else if (IsQuoteClose(code) && --m_nQuoteDepth <= 0) {
            m_nQuoteDepth = 0;
            m_Name.clear();
        }
    }
    return Unit::Char;
}

void CMessageDisplay::WriteNameInline(MessageWindow& w, const std::string& name, uint32_t colour,
                                      CDrawRect* dirty) const {
    const std::string text = plat::Cp932("【") + name + plat::Cp932("】");
    for (const char* p = text.c_str(); *p;) {
        const int n = CharBytesAt(p);
        PutChar(w, p, n, p + n, colour, dirty);
        p += n;
    }
    NextLine(w);
}

void CMessageDisplay::RedrawText(MessageWindow& w, CDrawRect* dirty) {
    // The typing goes on from where it is, whatever the redraw's layout
    // decides at the end of the typed part.
    const int16_t cx = w.m_nCurX, cy = w.m_nCurY;
    const uint8_t chars = w.m_nLineChars, line = w.m_nLine;
    w.HomeCursor();
    const uint32_t colour = TextColour();
    auto walk = [&](const std::string& text) {
        // A redraw gets no Unit::Wait from NextUnit, so waiting for Unit::End is enough to finish.
        for (size_t pos = 0; NextUnit(w, text, pos, Walk::Redraw, colour, dirty) != Unit::End;) {
        }
    };
    walk(m_PageText);
    // The typed part not yet joined follows the page text. Starting at m_nJoined keeps joined text
    // from being drawn twice.
    if (m_bTyping && m_nRead > m_nJoined) walk(m_Statement.text.substr(m_nJoined, m_nRead - m_nJoined));
    w.m_nCurX = cx;
    w.m_nCurY = cy;
    w.m_nLineChars = chars;
    w.m_nLine = line;
}

// Moves the typed text from m_nJoined up to `end` into the page text, then adds `tail` even if
// there was nothing to move. It does not advance m_nJoined; the caller must, or the same text is
// joined again.
void CMessageDisplay::JoinTyped(size_t end, const char* tail) {
    if (end > m_nJoined) AppendPageText(m_Statement.text.substr(m_nJoined, end - m_nJoined));
    AppendPageText(tail);
}

void CMessageDisplay::EndOfText(MessageWindow& w) {
    // The "\n" in the page text lets a redraw repeat the NextLine below. The prompt is placed
    // before that call moves the cursor.
    JoinTyped(m_nRead, "\\n");
    m_nJoined = m_nRead;
    if (m_Context.script) m_Context.script->TouchReadRecord();
    PlaceAfterText(w, w.m_LinePrompt);
    NextLine(w);
    m_bTyping = false;
    const int32_t dm = m_Words.displayMode;
    if (!Skipping(dm) && Speed() < 4) {
        m_Words.wait = kWaitLinePrompt;
        // Returning to kDisplayTyping limits a page-at-once display to this statement.
        m_Words.displayMode = kDisplayTyping;
        StartPrompt(w, w.m_LinePrompt);
    } else {
        m_Words.wait = kWaitRunning;
    }
}

void CMessageDisplay::PageEnd(MessageWindow& w) {
    if (Skipping(m_Words.displayMode)) {
        // Skipping runs through page ends: the window is emptied and the
        // script goes on. A page end is the statement's last escape, so
        // this is also its end; the next page starts at the origin.
        m_nJoined = m_nRead;
        ClearWindowText(w);
        if (m_Context.script) m_Context.script->TouchReadRecord();
        m_bTyping = false;
        m_Words.wait = kWaitRunning;
        return;
    }
    // The last two bytes read are the "\f", which is left out: "AB\f" is joined as "AB".
    JoinTyped(m_nRead - 2, "");
    m_nJoined = m_nRead;
    if (m_Context.script) m_Context.script->TouchReadRecord();
    // Selector 7 of the window sets -1 when either coordinate is -1; otherwise the icon keeps its
    // fixed place.
    if (w.m_PagePrompt.m_nFollow == -1) PlaceAfterText(w, w.m_PagePrompt);
    m_bTyping = false;
    m_Words.wait = kWaitPagePrompt;
    StartPrompt(w, w.m_PagePrompt);
}

void CMessageDisplay::StopWithoutPrompt() {
    JoinTyped(m_nRead - 2, "");
    m_nJoined = m_nRead;
    if (m_Context.script) m_Context.script->TouchReadRecord();
    m_bTyping = false;
    // The page stays visible for now; the next ShowText empties it.
    m_bClearFirst = true;
    m_Words.wait = kWaitRunning;
}

// The voice name is the script variable "cv" followed by the cue, so "a" and "001" give "a001".
// Without the variable `voice` is left unchanged.
bool CMessageDisplay::VoiceOf(const std::string& cue, std::string& voice) const {
    const NamedItem* cv = m_Context.script ? m_Context.script->FindVariable("cv") : nullptr;
    if (!cv) return false;
    voice = (cv->type == kTypeString ? std::string(cv->Str()) : CScriptEngine::ValueText(*cv)) + cue;
    return true;
}

bool CMessageDisplay::StartVoice(const std::string& cue) {
    if (!VoiceOf(cue, m_VoiceName)) {
        ScriptMessage(kTitleDebug, "cvコマンドが未使用です。");
        return false;
    }
    const int32_t dm = m_Words.displayMode;
    // A voice that is not played still counts as success, since false would end the statement.
    // m_VoiceName is set either way.
    if ((dm == kDisplayTyping || dm == kDisplayPageAtOnce) && Speed() < 4 && m_Context.sound)
        m_Context.sound->PlayVoiceCue(m_VoiceName);
    return true;
}
