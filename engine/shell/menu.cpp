// Menu commands and the screen-mode requests of the main window.
#include <string>

#include "engine/core/display.h"
#include "engine/scene/scene.h"
#include "engine/core/clock.h"
#include "engine/shell/process.h"
#include "engine/shell/screenmode.h"
#include "engine/shell/tavbase.h"
#include "framework/window.h"
#include "platform/msgbox.h"
#include "platform/shell.h"
#include "resources/tav28/menus.h"

void CTavBase::MenuCommand(uint32_t id) {
    plat::IWindow* w = m_pWindow->Platform();
    switch (id) {
    case kCmdAbout: {
        std::string text = std::string("LanternTide\n") + kAboutVersion + "\n" + kAboutNotice;
        m_Process.m_App.m_bModalDialog = true;
        plat::ShowMessageBox(kAboutCaption, text, plat::MsgButtons::Ok, plat::MsgIcon::Information);
        m_Process.m_App.m_bModalDialog = false;
        break;
    }
    case kCmdTitleReturn: {
        int answer = plat::ShowMessageBox("確認", "タイトルに戻ります。よろしいですか？", plat::MsgButtons::OkCancel,
                                          plat::MsgIcon::Question);
        // Any answer but OK or Yes leaves the game as it is.
        if (answer != plat::kMsgOk && answer != plat::kMsgYes) break;
        m_Host.PrepareTitleReturn(kTitleReturnMenu);
        m_Scene.SetDisplayMode(kDisplayTyping);
        if (m_pScript) m_pScript->TitleReturn();
        m_Step = kStepSceneReset;
        break;
    }
    case kCmdQuit:
        // Posted, so the close is handled after this command has returned.
        w->PostMessage(kMsgClose, 0, 0);
        break;
    case kCmdHomePage:
        plat::OpenDocument(kHomePageUrl);
        break;
    case kCmdContentSwitch:
        // Flips between 0 and 1, which works only while the flag is one of the two: 2 would become
        // -1. The new value goes into the settings before menu and script are brought in line with
        // it.
        m_Flags.m_ContentSwitch = 1 - m_Flags.m_ContentSwitch;
        m_Settings.Current().contentSwitch = m_Flags.m_ContentSwitch;
        ApplyContentSwitch();
        break;
    default:
        break;
    }
}

// Brings the menu's check mark and the script in line with the flag. A missing window, menu, item
// or script is skipped, so the call does not depend on their being there.
void CTavBase::ApplyContentSwitch() {
    if (m_pWindow) {
        if (plat::Menu* menu = m_pWindow->Platform()->GetMenu()) {
            if (plat::MenuItem* item = menu->Find(kCmdContentSwitch)) item->checked = m_Flags.m_ContentSwitch == 1;
            m_pWindow->Platform()->DrawMenuBar();
        }
    }
    if (m_pScript) m_pScript->SetContentSwitch(m_Flags.m_ContentSwitch);
}

// Only leaves full screen; in windowed mode it does nothing.
void CTavBase::ScreenModeKey() {
    if (m_Process.m_Display.screenMode != kWindowed) SetScreenMode(m_Process, kWindowed);
}

void CTavBase::MaximiseRequest() {
    DisplayContext& d = m_Process.m_Display;
    if (d.screenMode == kFullScreenScaled) return;
    // The centred mode is left through windowed mode, with 100 ms in between, rather than switched
    // straight to the scaled one. A minimised window is restored before that last switch.
    if (d.screenMode == kFullScreenCentered) {
        SetScreenMode(m_Process, kWindowed);
        SleepFor(100);
    }
    if (m_pWindow->Platform()->IsMinimized()) m_pWindow->Show(plat::ShowCommand::Restore);
    SetScreenMode(m_Process, kFullScreenScaled);
}
