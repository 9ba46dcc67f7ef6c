/*
 * Connects a platform window to the hook list. Create() makes the window and then installs
 * Procedure() as its message handler; from there a message goes to the hooks and, if they all
 * return 0, to the platform's default. Most other methods forward straight to the platform window,
 * which must outlive this object.
 */
#include "framework/window.h"

#include "platform/video.h"

CWindow::CWindow(plat::IWindow* platformWindow) : m_pPlatform(platformWindow) {}

CWindow::~CWindow() {
    // The installed procedure captures this object, so it has to be detached before the members
    // go.
    if (m_pPlatform) m_pPlatform->SetProcedure(nullptr);
    m_Hooks.Clear();
}

bool CWindow::RegisterWindowClass(const WindowParams& params) { return params.className != nullptr && m_pPlatform; }

int CWindow::Create(const WindowParams& params) {
    m_Params = params;
    m_Caption = params.caption ? params.caption : "";
    m_ClassName = params.className ? params.className : "";
    // Points the stored parameters at the copies held here, so Params() stays valid after the
    // caller's strings are gone.
    m_Params.caption = m_Caption.c_str();
    m_Params.className = m_ClassName.c_str();
    if (!RegisterWindowClass(m_Params)) return 1;
    m_Style = params.style;
    plat::WindowDesc desc;
    desc.width = params.width;
    desc.height = params.height;
    desc.x = params.x;
    desc.y = params.y;
    desc.style = params.style;
    desc.exStyle = params.exStyle;
    desc.caption = m_Caption;
    desc.className = m_ClassName;
    desc.menu = params.menu;
    if (m_pPlatform->Create(desc) != 0) return 2;
    // Attached only now: messages sent during creation reach the default
    // procedure alone.
    m_pPlatform->SetProcedure([this](const WinMessage& msg) { return Procedure(msg); });
    m_hWnd = m_pPlatform;
    return 0;
}

intptr_t CWindow::Procedure(const WinMessage& msg) {
    intptr_t r = m_Hooks.Dispatch(m_hWnd, msg.id, msg.wparam, msg.lparam);
    // A hook cannot make 0 the final result: 0 hands the message on to the default procedure.
    if (r != 0) return r;
    return m_pPlatform->DefaultProcedure(msg);
}

void CWindow::SetStyle(uint32_t style) {
    // Style() follows this change, while Params().style keeps the value given at creation.
    m_Style = style;
    m_pPlatform->SetStyle(style);
}
void CWindow::SetExStyle(uint32_t exStyle) { m_pPlatform->SetExStyle(exStyle); }
bool CWindow::IsVisible() { return m_pPlatform->IsVisible(); }
void CWindow::SetPosition(bool topMost, int x, int y, int width, int height) {
    m_pPlatform->SetPosition(x, y, width, height, topMost);
}
void CWindow::SetMenu(plat::Menu* menu) { m_pPlatform->SetMenu(menu); }
void CWindow::Show(plat::ShowCommand command) { m_pPlatform->Show(command); }
void CWindow::ToForeground() { m_pPlatform->ToForeground(); }
void CWindow::Update() { m_pPlatform->Update(); }
void CWindow::SetFocus() { m_pPlatform->SetFocus(); }
bool CWindow::HasFocus() { return m_pPlatform->HasFocus(); }
plat::Rect CWindow::ClientRect() { return m_pPlatform->ClientRect(); }
plat::Rect CWindow::WindowRect() { return m_pPlatform->WindowRect(); }
plat::Point CWindow::ClientToScreen(plat::Point p) { return m_pPlatform->ClientToScreen(p); }
plat::Point CWindow::ScreenToClient(plat::Point p) { return m_pPlatform->ScreenToClient(p); }

void CWindow::CenterInScreen(int width, int height) {
    // A 1920 x 1080 screen gives offsets 320 and 180. A screen smaller than the picture gives
    // negative ones, and with vertical centring off the picture starts at the top. Offsets set by
    // hand are overwritten.
    m_PictureOffsetX = (width - plat::kPictureWidth) / 2;
    m_PictureOffsetY = m_CenterVertically ? (height - plat::kPictureHeight) / 2 : 0;
}
