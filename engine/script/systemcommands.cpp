// The system commands: caption, text mode, exit, pauses and waits, game
// screens, the title return and the save, load and skip switches.
#include <string>

#include "engine/core/scenestate.h"
#include "engine/script/host.h"
#include "engine/script/scriptengine.h"
#include "engine/script/tokens.h"

namespace {

// Captions compare without regard to ASCII case; second bytes of
// double-byte characters compare exactly.
bool SameCaption(std::string_view a, std::string_view b) {
    // Equal lengths are required first, so the loop can index b with positions taken from a.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto x = static_cast<uint8_t>(a[i]), y = static_cast<uint8_t>(b[i]);
        // The second byte can fall in the ASCII letter range (0x41 to 0x5A), so the pair is
        // compared whole and stepped over; folding it could make two different characters equal.
        if (IsScriptLead(x) && i + 1 < a.size()) {
            if (x != y || a[i + 1] != b[i + 1]) return false;
            ++i;
            continue;
        }
        if (x >= 'A' && x <= 'Z') x = static_cast<uint8_t>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<uint8_t>(y + 32);
        if (x != y) return false;
    }
    return true;
}

}  // namespace

void CScriptEngine::CmdTitle() {
    m_Title = m_Args.type[0] == kTypeString ? m_Args.Str(0) : "";
    // A new title drops the subtitle, so the caption is the title alone until CmdMemo sets
    // another.
    m_SubTitle.clear();
    m_Caption = m_Title;
    m_Host.SetWindowCaption(m_Caption);
}

void CScriptEngine::CmdMemo() {
    m_SubTitle = m_Args.type[0] == kTypeString ? m_Args.Str(0) : "";
    // Built from m_Title and not from m_Caption, so a second memo replaces the first instead of
    // being added to it.
    std::string caption = m_SubTitle.empty() ? m_Title : m_Title + " \x81\x7C " + m_SubTitle;  // "%s － %s"
    if (SameCaption(caption, m_Caption)) return;
    m_Caption = caption;
    m_Host.SetWindowCaption(m_Caption);
}

void CScriptEngine::CmdMode() { m_Host.SetTextMode(m_Args.IntValue(0)); }

void CScriptEngine::CmdExit() { m_Host.PostCloseRequest(); }

void CScriptEngine::CmdPause() {
    int32_t mode = m_Host.DisplayMode();
    if (mode == kDisplayNoSkip || mode == kDisplayTyping) m_Host.SetSceneWait(kWaitClickPause);
}

void CScriptEngine::CmdWait() {
    int32_t ms = m_Args.IntValue(0);
    // Negative times become 0 before the unsigned cast; -1 would otherwise turn into a wait of
    // 4294967295.
    m_Host.StartTimedWait(ms > 0 ? static_cast<uint32_t>(ms) : 0);
}

void CScriptEngine::CmdFloat() {
    const int kind = m_Args.IntValue(0);
    // Only kind 10 reads a page, clamped to 0..2, so 7 gives 2; the other kinds open with page 0.
    // Kind 11, or kind 12 without a string, does nothing.
    if (kind >= 1 && kind <= 10) {
        int page = 0;
        if (kind == 10) {
            page = m_Args.IntValue(1);
            page = page < 0 ? 0 : page > 2 ? 2 : page;
        }
        m_Host.OpenScreen(kind, page);
        if ((kind == 1 || kind == 2) && m_Host.SceneWait() == kWaitSelection) m_Host.ReturnCursorToSelection();
    } else if (kind == 12 && m_Args.type[1] == kTypeString) {
        m_Host.ShellOpen(m_Args.Str(1));
    }
}

void CScriptEngine::CmdBackTitle() {
    m_Host.SetDisplayMode(1);
    m_Host.PrepareTitleReturn(kTitleReturnCommand);
    m_Host.SetSceneWait(kWaitClip);
    TitleReturn();
    m_Host.SelectSceneReset();
    m_Host.ApplyContentSwitch();
}

void CScriptEngine::CmdSaveEnable() {
    // In any other text mode the command is dropped, not kept for later; the three switches below
    // follow the same rule.
    if (m_Host.TextMode() == kTextFreshPage) m_Host.SetSaveEnabled(1);
}
void CScriptEngine::CmdSaveDisable() {
    if (m_Host.TextMode() == kTextFreshPage) m_Host.SetSaveEnabled(0);
}
void CScriptEngine::CmdLoadEnable() {
    if (m_Host.TextMode() == kTextFreshPage) m_Host.SetLoadEnabled(1);
}
void CScriptEngine::CmdLoadDisable() {
    if (m_Host.TextMode() == kTextFreshPage) m_Host.SetLoadEnabled(0);
}
// CmdBackTitle sets the same mode 1, so a return to the title also undoes CmdSkipDisable.
void CScriptEngine::CmdSkipEnable() { m_Host.SetDisplayMode(1); }
void CScriptEngine::CmdSkipDisable() { m_Host.SetDisplayMode(0); }

void CScriptEngine::CmdScene() { m_Host.SceneCommand(m_nCommand, *this); }
