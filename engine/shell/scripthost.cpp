/*
 * Carries out what the script engine asks of the shell, forwarding to the core for flags, screens,
 * waits and saving, and to the scene runtime for text, pictures and scene state. Several calls
 * only set state that the core's FrameStep reads after the script line returns. Text and selection
 * lines also need the script engine, which the core attaches through SetScript and detaches at
 * shutdown.
 */
#include "engine/shell/scripthost.h"

#include <string>

#include "engine/scene/sceneruntime.h"
#include "engine/shell/tavbase.h"
#include "framework/window.h"
#include "platform/encoding.h"
#include "platform/shell.h"

void CScriptHost::SetSaveEnabled(int enabled) { m_Core.m_Flags.m_SaveEnabled = enabled; }
void CScriptHost::SetLoadEnabled(int enabled) { m_Core.m_Flags.m_LoadEnabled = enabled; }
// A 1 makes FrameStep run another line in the same frame; it zeroes the value before each step, so
// a line must ask anew.
void CScriptHost::SetContinueLines(int value) { m_Core.m_Loop.m_ContinueLines = value; }
// The reset does not happen here: FrameStep performs it at its next step.
void CScriptHost::SelectSceneReset() { m_Core.SetStepProcedure(CTavBase::kStepSceneReset); }

void CScriptHost::SetWindowCaption(std::string_view caption) {
    if (m_Core.Window()) m_Core.Window()->Platform()->SetCaption(plat::Cp932ToUtf8(caption));
}

void CScriptHost::PostCloseRequest() {
    if (m_Core.Window()) m_Core.Window()->Platform()->PostMessage(kMsgClose, 0, 0);
}

void CScriptHost::StartTimedWait(uint32_t ms) { m_Core.StartTimedWait(ms); }
int CScriptHost::OpenScreen(int kind, int page) { return m_Core.OpenScreen(kind, page) ? 1 : 0; }

bool IsWebAddress(std::string_view t) {
    auto starts = [&](std::string_view p) {
        if (t.size() <= p.size()) return false;
        for (size_t i = 0; i < p.size(); ++i) {
            char c = t[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != p[i]) return false;
        }
        return true;
    };
    if (!starts("http://") && !starts("https://")) return false;
    // Read as unsigned char so that bytes from 0x80 up compare as large values and are refused,
    // along with blanks, quotes and backslashes.
    for (unsigned char c : t)
        if (c <= ' ' || c == '"' || c == '\'' || c == '`' || c == '\\' || c >= 0x7F) return false;
    return true;
}

void CScriptHost::ShellOpen(std::string_view target) {
    if (IsWebAddress(target)) plat::OpenDocument(std::string(target));
}

void CScriptHost::ReturnCursorToSelection() { m_Scene.RestoreSelectionCursor(); }
void CScriptHost::ApplyContentSwitch() { m_Core.ApplyContentSwitch(); }

uint32_t CScriptHost::SceneWait() const { return m_Scene.SceneWait(); }
void CScriptHost::SetSceneWait(uint32_t wait) { m_Scene.SetSceneWait(wait); }
int32_t CScriptHost::DisplayMode() const { return m_Scene.DisplayMode(); }
void CScriptHost::SetDisplayMode(int32_t mode) { m_Scene.SetDisplayMode(mode); }
int32_t CScriptHost::TextMode() const { return m_Scene.TextMode(); }
void CScriptHost::SetTextMode(int32_t mode) { m_Scene.SetTextMode(mode); }

void CScriptHost::ShowText(const char* line) {
    // With no script attached the line is dropped.
    if (m_pScript) m_Scene.ShowText(line, *m_pScript);
}
void CScriptHost::ShowSelection(const char* line) {
    if (m_pScript) m_Scene.ShowSelection(line, *m_pScript);
}
void CScriptHost::EmptyLineInTextMode2() { m_Scene.EmptyLineInTextMode2(); }
void CScriptHost::MarkPictureChanged() { m_Scene.MarkPictureChanged(); }
void CScriptHost::ClearPictureFlags() { m_Scene.ClearPictureFlags(); }
void CScriptHost::SceneCommand(int number, CScriptEngine& script) { m_Scene.SceneCommand(number, script); }

void CScriptHost::PrepareTitleReturn(TitleReturnKind kind) {
    m_Scene.PrepareTitleReturn(kind);
    m_Core.Sound().StopAll(/*keepHeldMusic=*/true);
    if (kind == kTitleReturnMenu) {
        // Ends FrameStep's line loop after the current line, even if that line asked to continue.
        m_Core.m_Loop.m_StopLines = 1;
        m_Core.m_Flags.m_ButtonResult = -1;
    }
}

// The script's own list is the one the save data writes.
void CScriptHost::SaveGlobalFile(const NamedList&) { m_Core.SaveData().SaveGlobalFile(); }
void CScriptHost::SaveReadHistory() { m_Core.SaveData().SaveReadHistory(); }
