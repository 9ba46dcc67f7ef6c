// ExecuteLine: one line of the innermost context, dispatched by its first
// byte to text, selection, assignment, label, control keyword or command.
#include <cstring>

#include "engine/core/clock.h"
#include "engine/core/scenestate.h"
#include "engine/script/host.h"
#include "engine/script/scriptengine.h"
#include "engine/script/scriptmessage.h"
#include "engine/script/tokens.h"

namespace {

// Macro calls nest at most this deep (a macro that calls itself would
// otherwise grow without end).
constexpr int kMaxMacroDepth = 64;
constexpr size_t kKeywordMax = 32;

}  // namespace

void CScriptEngine::BeginFrame() { m_Budget.Begin(CurrentTime()); }

void CScriptEngine::ExecuteLine() {
    CScriptContext& c = Innermost();
    if (&c == &m_Main && m_bHalted) {
        m_Host.SetContinueLines(0);
        return;
    }
    m_Host.SetContinueLines(1);
    const char* text = c.m_pLines->Text(c.m_nLine + 1);
    if (!text) {
        // Past a macro body's end the caller goes on; past the file's end
        // the script rests.
        if (&c != &m_Main) EndMacroCall();
        else m_Host.SetContinueLines(0);
        return;
    }
    ++c.m_nLine;
    m_pMessagePos = m_pMessageBuffer.get();
    TouchReadRecord();
    DispatchLine(c, text);
    m_Budget.Charge(1);
    if (m_Budget.ClockDue() && m_Budget.Spent(CurrentTime())) m_Host.SetContinueLines(0);
}

void CScriptEngine::DispatchLine(CScriptContext& c, const char* text) {
    auto b = static_cast<uint8_t>(text[0]);
    if (IsScriptLead(b) || b == '\\' || b == '[' || b == '@') {
        m_Host.SetContinueLines(0);
        m_Host.ShowText(text);
        if (m_Host.TextMode() == kTextFreshPage) {
            m_Host.SetSaveEnabled(0);
            m_Host.SetLoadEnabled(0);
        }
        return;
    }
    switch (b) {
    case '$': StringAssignment(c, text + 1); return;
    case '%': IntegerAssignment(c, text + 1); return;
    case '!': return;
    case '/':
        m_Host.SetContinueLines(0);
        m_Host.ShowSelection(text);
        return;
    case ':':
        if (text[1] != ':') SetSubLabel(text + 1);
        return;
    case '^': ControlLine(c); return;
    case 0:
        if (m_Host.TextMode() == kTextAccumulate) m_Host.EmptyLineInTextMode2();
        return;
    default: break;
    }
    if (IsAsciiAlnum(b) || b == '_') CommandLine(c, text);
}

void CScriptEngine::CommandLine(CScriptContext& c, const char* text) {
    char keyword[kKeywordMax + 1];
    size_t n = 0;
    while (n < kKeywordMax && (IsAsciiAlnum(static_cast<uint8_t>(text[n])) || text[n] == '_')) {
        keyword[n] = text[n];
        ++n;
    }
    keyword[n] = 0;
    const char* rest = text + n;

    int number = m_Commands.Find(std::string_view(keyword, n));
    if (number < 0) {
        // Not a command: a macro, or a line without meaning.
        if (NamedItem* macro = m_MacroList.FindItem(std::string_view(keyword, n))) StartMacroCall(c, macro);
        return;
    }
    const CommandEntry& e = m_Commands.Entry(number);
    if (e.flags & kCmdPictureChanged) m_Host.MarkPictureChanged();
    if (e.flags & kCmdPictureClear) m_Host.ClearPictureFlags();
    if (e.flags & kCmdEndsFrame) m_Host.SetContinueLines(0);
    m_nCommand = number;
    if (number < kFirstCellCommand) {
        size_t len = std::strlen(rest);  // a line fits the buffer: both hold 65,535 bytes
        std::memcpy(m_pMessageBuffer.get(), rest, len + 1);
        m_pMessagePos = m_pMessageBuffer.get();
    } else {
        ParseArguments(rest, m_Variables, m_Constants, m_Args);
    }
    if (e.handler) (this->*e.handler)();
}

void CScriptEngine::StartMacroCall(CScriptContext& c, NamedItem* macro) {
    if (m_nMacroDepth >= kMaxMacroDepth) {
        ScriptMessage(kTitleDebug, "マクロ " + FromScript(macro->Name()) + " の呼び出しが深すぎます。");
        return;
    }
    auto nested = std::make_unique<CScriptContext>();
    nested->m_pVariables = &nested->m_OwnVariables;
    nested->m_pLines = &nested->m_MacroLines;
    for (const NamedItem* line = macro->List()->Head(); line; line = line->next)
        nested->m_MacroLines.Append(line->Str());
    nested->m_CallStack.AddInt("top", 0);
    // The body runs from its first line on the next call of ExecuteLine.
    nested->m_nLine = 0;
    c.m_pNested = std::move(nested);
    ++m_nMacroDepth;
}

void CScriptEngine::EndMacroCall() {
    CScriptContext* parent = &m_Main;
    if (!parent->m_pNested) return;
    while (parent->m_pNested->m_pNested) parent = parent->m_pNested.get();
    parent->m_pNested.reset();
    --m_nMacroDepth;
}

void CScriptEngine::UnwindMacros() {
    m_Main.m_pNested.reset();
    m_nMacroDepth = 0;
}
