/*
 * Lets a child control live on its parent's messages: Create adds it to the parent's hooks and
 * Destroy takes it out. OnMessage picks out the messages that concern the child and hands them to
 * Procedure. A null m_pParent marks a child that is not created, and most methods then do nothing.
 */
#include "engine/shell/childwnd.h"

#include "platform/input.h"

CChildWnd::~CChildWnd() { Destroy(); }

int CChildWnd::Create(CWindow* parent, const WindowParams& params, uint32_t controlId) {
    // Checked before Destroy, so a refused call leaves an existing child as it was.
    if (!parent || !parent->Handle()) return 2;
    Destroy();
    m_pParent = parent;
    m_Id = controlId;
    m_Rect = plat::Rect{params.x, params.y, params.x + params.width, params.y + params.height};
    m_Visible = (params.style & plat::kStyleVisible) != 0;
    parent->Hooks().Add(this);
    return 0;
}

void CChildWnd::Destroy() {
    if (!m_pParent) return;
    // Done while m_pParent is still set, so the focus notice can still reach the parent through
    // SendToParent.
    ReturnFocus();
    m_pParent->Hooks().Remove(this);
    m_pParent = nullptr;
    m_Visible = false;
}

intptr_t CChildWnd::Procedure(const WinMessage& msg) { return PreviousProcedure(msg); }

intptr_t CChildWnd::OnMessage(WindowHandle, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    if (!m_pParent) return 0;
    WinMessage msg{message, wparam, lparam};
    switch (message) {
    case kMsgDestroy:
        // The parent goes: so does the child. Every hook still sees it.
        Procedure(msg);
        Destroy();
        return 0;
    case kMsgActivate:
        Procedure(msg);
        return 0;
    case plat::kMsgImeNotify:
        // The low 16 bits of lparam are matched with the control id, so notices for other controls
        // are ignored.
        return (static_cast<uintptr_t>(lparam) & 0xFFFF) == m_Id ? Procedure(msg) : 0;
    case kMsgKeyDown:
    case kMsgKeyUp:
    case plat::kMsgSysKeyDown:
    case plat::kMsgChar:
    case plat::kMsgImeStartComposition:
    case plat::kMsgImeComposition:
    case plat::kMsgImeEndComposition:
        return m_Focus ? Procedure(msg) : 0;
    default:
        return 0;
    }
}

void CChildWnd::Show(bool visible) {
    if (!m_pParent) return;
    // A hidden child must not hold the focus; SetFocus refuses one for the same reason.
    if (!visible) ReturnFocus();
    m_Visible = visible;
}

void CChildWnd::SetPosition(int x, int y, int width, int height) {
    m_Rect = plat::Rect{x, y, x + width, y + height};
}

void CChildWnd::SetFocus() {
    if (!m_pParent || !m_Visible || m_Focus) return;
    // Set before the notice, so a SetFocus call made from within Procedure returns at once.
    m_Focus = true;
    Procedure(WinMessage{plat::kMsgSetFocus, 0, 0});
}

void CChildWnd::ReturnFocus() {
    if (!m_Focus) return;
    m_Focus = false;
    Procedure(WinMessage{plat::kMsgKillFocus, 0, 0});
}

intptr_t CChildWnd::SendToParent(uint32_t id, uintptr_t wparam, intptr_t lparam) {
    return m_pParent ? m_pParent->Procedure(WinMessage{id, wparam, lparam}) : 0;
}
