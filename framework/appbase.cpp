/*
 * Handles the main window's messages for the engine and, in a smaller form, for the installer
 * programs. A result of 1 swallows a message and 0 lets it pass. When the engine loses the
 * application focus in a full-screen mode, it saves that mode, goes windowed and minimises; a
 * later activation or restore command switches back, guided by the saved mode and a flag that both
 * paths share.
 */
#include "framework/appbase.h"

#include "framework/window.h"
#include "platform/instance.h"

// A negative handle means no lock is held; resetting it to -1 makes a second call harmless.
void ReleaseInstanceHandle(intptr_t& handle) {
    if (handle >= 0) plat::ReleaseInstanceLock(handle);
    handle = -1;
}

CAppBase::~CAppBase() { ReleaseInstanceHandle(m_hMutex); }

namespace {

// What the destroy message does in every program: hide, plain popup style,
// not top-most, and end the message loop.
void OnDestroy(WindowHandle window) {
    window->Show(plat::ShowCommand::Hide);
    window->SetStyle(plat::kStylePopup);
    window->SetTopMost(false);
    window->PostMessage(kMsgQuit, 0, 0);
}

}  // namespace

intptr_t CAppBase::OnMessage(WindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    switch (message) {
    case kMsgDestroy:
        OnDestroy(window);
        m_RunState = kDestroyed;
        return 0;
    case kMsgActivate:
        OnActivate(window, wparam);
        return 0;
    case kMsgEraseBackground:
        if (m_bErasedOnce) return 1;
        m_bErasedOnce = true;
        return 0;
    case kMsgActivateApp:
        OnActivateApp(window, wparam);
        return 0;
    case kMsgNcLButtonDown:
    case kMsgNcLButtonDblClk:
        return wparam == static_cast<uintptr_t>(kHitSysMenu) ? 1 : 0;
    case kMsgSysKeyUp:
        // While m_bMenuShown is set, a further release of Alt does not attach the menu again.
        if (wparam == kVkMenu && m_pEnv && m_pEnv->CurrentScreenMode() != 0 && !m_bMenuShown) {
            m_pEnv->AttachMainMenu();
            window->DrawMenuBar();
            m_bMenuShown = true;
        }
        return 0;
    case kMsgSysCommand:
        // The system uses the low four bits of a system command itself, so they are masked off:
        // 0xF122 compares as 0xF120.
        if ((wparam & 0xFFF0) == kScScreenSave) return 1;
        if ((wparam & 0xFFF0) == kScRestore && window->IsMinimized() && m_bMinimisedFromFullScreen &&
            m_RunState != kNotStarted) {
            // Cleared before the switch, so an activation arriving during it does not switch a
            // second time.
            m_bMinimisedFromFullScreen = false;
            if (m_pEnv) m_pEnv->SwitchScreenMode(m_SavedScreenMode);
        }
        return 0;
    case kMsgExitMenuLoop:
        // Turns the main loop until the decide input is released; the run state is tested again
        // each time because a turn may destroy the window.
        while (m_RunState != kDestroyed && m_pEnv && m_pEnv->DecideHeld()) {
            if (!m_pEnv->PumpTurn()) break;
        }
        return 0;
    default:
        return 0;
    }
}

void CAppBase::OnActivate(WindowHandle window, uintptr_t wparam) {
    uint32_t kind = wparam & 0xFFFF;
    // The high word is non-zero for a minimised window: 0x00010001 is an activation that must not
    // trigger the restore below.
    bool minimising = ((wparam >> 16) & 0xFFFF) != 0;
    if (kind == kActivateInactive) {
        if (m_RunState == kNotStarted || m_RunState == kClosing || m_RunState == kDestroyed) return;
        m_RunState = kInactive;
        return;
    }
    if (m_RunState == kNotStarted) return;
    if (kind == kActivateActive && m_bMinimisedFromFullScreen && !minimising) {
        m_bMinimisedFromFullScreen = false;
        window->Show(plat::ShowCommand::Restore);
        if (m_pEnv) m_pEnv->SwitchScreenMode(m_SavedScreenMode);
    }
    // An activation that arrives during shutdown must not bring the state back to active.
    if (m_RunState != kClosing && m_RunState != kDestroyed) m_RunState = kActive;
}

void CAppBase::OnActivateApp(WindowHandle window, uintptr_t wparam) {
    if (m_RunState == kNotStarted || m_RunState == kDestroyed) return;
    if (wparam != 0) {
        m_bAppActive = true;
        return;
    }
    m_bAppActive = false;
    if (!m_pEnv) return;
    int mode = m_pEnv->CurrentScreenMode();
    if (mode == 0 || m_bModalDialog || m_RunState == kClosing) return;
    // Saved before the switch, because the current mode is windowed afterwards.
    m_SavedScreenMode = mode;
    m_pEnv->SwitchScreenMode(0);
    window->Show(plat::ShowCommand::Minimize);
    m_pEnv->Wait(100);
    window->InvalidateDesktop();
    // Set last, so a restore handled before this point does not switch the mode back.
    m_bMinimisedFromFullScreen = true;
}

intptr_t CInstallerAppBase::OnMessage(WindowHandle window, uint32_t message, uintptr_t wparam, intptr_t) {
    switch (message) {
    case kMsgDestroy:
        OnDestroy(window);
        m_RunState = kDestroyedState;
        return 0;
    case kMsgClose:
        if (m_Program == kSetup) {
            window->ToForeground();
            window->SetFocus();
        }
        window->Destroy();
        return 0;
    case kMsgNcLButtonDown:
    case kMsgNcLButtonDblClk:
        return wparam == static_cast<uintptr_t>(kHitSysMenu) ? 1 : 0;
    case kMsgSysCommand: {
        uint32_t cmd = wparam & 0xFFF0;
        return (cmd == kScMaximize || cmd == kScMaximizeCaption || cmd == kScScreenSave) ? 1 : 0;
    }
    default:
        return 0;
    }
}
