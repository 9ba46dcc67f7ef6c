/*
 * Answers the scene's requests by passing them to the core, its input manager and the main window.
 * The input manager and window may be absent, and then a query returns false and a command does
 * nothing. The object holds no state of its own beyond the two references.
 */
#include "engine/shell/sceneshell_core.h"

#include "engine/shell/keymanager.h"
#include "engine/shell/process.h"
#include "engine/shell/tavbase.h"
#include "platform/messages.h"
#include "framework/window.h"

void CCoreSceneShell::SetSaveLoadEnabled(int enabled) {
    m_Core.m_Flags.m_SaveEnabled = enabled;
    m_Core.m_Flags.m_LoadEnabled = enabled;
}

// Gives client coordinates, not picture coordinates. On false, x and y are left untouched.
bool CCoreSceneShell::PointerPosition(int& x, int& y) {
    CKeyManager* keys = m_Core.Keys();
    CWindow* window = m_Core.Window();
    if (!keys || !window || !window->Platform()->ProcessActive()) return false;
    const plat::Point p = keys->CursorClient();
    x = p.x;
    y = p.y;
    return true;
}

int CCoreSceneShell::ScreenMode() const { return m_Process.m_Display.screenMode; }

int CCoreSceneShell::MenuBarHeight() const {
    return m_Process.m_pPlatformWindow ? m_Process.m_pPlatformWindow->Metrics().menuHeight : 0;
}

bool CCoreSceneShell::MenuShown() const { return m_Process.m_App.m_bMenuShown; }

void CCoreSceneShell::SetMenuShown(bool shown) {
    CWindow* window = m_Core.Window();
    // Without a window the flag stays as it was, so MenuShown does not report a change that never
    // happened.
    if (!window) return;
    window->SetMenu(shown ? &m_Core.MainMenu() : nullptr);
    window->Platform()->DrawMenuBar();
    m_Process.m_App.m_bMenuShown = shown;
}

void CCoreSceneShell::MovePointer(int x, int y) {
    CKeyManager* keys = m_Core.Keys();
    if (!keys) return;
    // The glide runs only when the setting is exactly 1; otherwise the pointer jumps at once.
    if (keys->GlideEnabled() == 1) keys->GlideCursorTo(x, y);
    else keys->SetCursorLogical(x, y);
}

bool CCoreSceneShell::DecideHeld() { return m_Core.Keys() && m_Core.Keys()->IsHeld(kInputDecide); }

void CCoreSceneShell::SaveGlobals(const NamedList& globals) { m_Core.SaveGlobals(globals); }

void CCoreSceneShell::SetTitleReturnEnabled(bool enabled) { m_Core.SetTitleReturnEnabled(enabled); }

bool CCoreSceneShell::OpenScreen(int kind) { return m_Core.OpenScreen(kind); }

bool CCoreSceneShell::OpenMovie(const std::string& path, int x, int y) { return m_Core.OpenMovie(path, x, y); }

void CCoreSceneShell::PostWheel(int delta) {
    // The delta travels in the high word, as in a real wheel message. Narrowing to 16 bits first
    // keeps a negative sign out of the upper bits: -120 becomes 0xFF88, then 0xFF880000.
    if (CWindow* window = m_Core.Window())
        window->Platform()->PostMessage(kMsgMouseWheel, static_cast<uintptr_t>(static_cast<uint16_t>(delta)) << 16, 0);
}
