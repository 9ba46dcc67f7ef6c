/*
 * Builds and tears down the installer's main window, keeping the dialog loop's pointer in step:
 * the loop learns of the window once creation has succeeded and forgets it before destruction.
 */
#include "framework/installerwindow.h"

#include <string>

#include "platform/encoding.h"
#include "platform/headless/window.h"

CInstallerMainWindow::~CInstallerMainWindow() {
    m_Loop.SetMainWindow(nullptr);
    // Goes before m_pPlatform, because the CWindow destructor still calls SetProcedure() on the
    // platform window.
    m_pWindow.reset();
}

bool CInstallerMainWindow::Create(const char* caption) {
    m_pPlatform = std::make_unique<plat::HeadlessWindow>(m_Loop.Clock());
    m_pWindow = std::make_unique<CWindow>(m_pPlatform.get());
    m_pWindow->Hooks().Add(&m_App);
    WindowParams p;
    p.style = plat::kStylePopup;
    p.caption = caption;
    p.className = caption;
    if (m_pWindow->Create(p) != 0) return false;
    m_pWindow->Show(plat::ShowCommand::Normal);
    m_Loop.SetMainWindow(m_pWindow.get());
    return true;
}

void CInstallerMainWindow::RequestClose() {
    if (m_pWindow) m_pWindow->Platform()->PostMessage(kMsgClose, 0, 0);
}

int ShowBoxWith(const char* title, const char* format, std::string_view cp932, plat::MsgButtons buttons,
                plat::MsgIcon icon) {
    std::string text = format;
    size_t at = text.find("%s");
    // The first "%s" alone is filled; a format without one is shown as it stands.
    if (at != std::string::npos) text.replace(at, 2, plat::Cp932ToUtf8(cp932));
    return plat::ShowMessageBox(title, text, buttons, icon);
}
