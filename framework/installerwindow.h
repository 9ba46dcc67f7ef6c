// The invisible main window of the installer and the uninstaller: it only
// carries the application object's hook and the run state, so it is the
// headless window whatever shows the dialogs.
#pragma once
#include <memory>
#include <string_view>

#include "framework/dlgloop.h"
#include "framework/hooks.h"
#include "framework/window.h"
#include "platform/msgbox.h"

class CInstallerMainWindow {
public:
    CInstallerMainWindow(CDialogLoop& loop, IWinHook& app) : m_Loop(loop), m_App(app) {}
    ~CInstallerMainWindow();
    // Class name and caption are `caption`; false when it cannot be made.
    bool Create(const char* caption);
    // The close request that ends the program's loop.
    void RequestClose();
    CWindow* Window() const { return m_pWindow.get(); }

private:
    CDialogLoop& m_Loop;
    IWinHook& m_App;
    std::unique_ptr<plat::IWindow> m_pPlatform;
    std::unique_ptr<CWindow> m_pWindow;
};

// A message box whose UTF-8 `format` takes the CP932 text `cp932` at "%s".
int ShowBoxWith(const char* title, const char* format, std::string_view cp932, plat::MsgButtons buttons,
                plat::MsgIcon icon);
