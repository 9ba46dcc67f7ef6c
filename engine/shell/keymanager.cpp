#include "engine/shell/keymanager.h"

#include "platform/window.h"

using namespace plat;

CKeyManager::~CKeyManager() { Release(); }

bool CKeyManager::Initialise(IWindow* window) {
    if (!window) return false;
    m_pWindow = window;
    Poll();
    m_CursorX = m_State.x;
    m_CursorY = m_State.y;
    return true;
}

void CKeyManager::Release() { m_pWindow = nullptr; }

void CKeyManager::Poll() {
    if (m_pWindow) m_pWindow->PollInput(m_State);
}

bool CKeyManager::ButtonInside() const {
    return m_State.x >= 0 && m_State.x <= m_LogicalWidth && m_State.y >= 0 && m_State.y <= m_LogicalHeight;
}

int CKeyManager::IsHeld(uint32_t mask, LogicalPoint* position) {
    Poll();
    if (!m_DecideHeld && !m_CancelHeld) {
        m_CursorX = m_State.x;
        m_CursorY = m_State.y;
    }
    const uint8_t* k = m_State.keys;
    bool held = false;
    switch (mask) {
    case kInputDecide:
        held = k[kKeyEnter] || k[kKeyPadEnter] || (m_State.left && ButtonInside());
        m_DecideHeld = held ? 1 : 0;
        break;
    case kInputCancel:
        held = k[kKeySpace] || (m_State.right && ButtonInside());
        m_CancelHeld = held ? 1 : 0;
        break;
    case kInputUp: held = k[kKeyUp] || k[0x48]; break;
    case kInputDown: held = k[kKeyDown] || k[0x50]; break;
    case kInputLeft: held = k[kKeyLeft] || k[0x4B]; break;
    case kInputRight: held = k[kKeyRight] || k[0x4D]; break;
    case kInputShift: held = k[kKeyShiftL] || k[kKeyShiftR]; break;
    case kInputSkip: held = k[kKeyCtrl] || k[kKeyCtrlR]; break;
    case kInputPageUp: held = k[kKeyPageUp]; break;
    case kInputPageDown: held = k[kKeyPageDown]; break;
    case kInputHome: held = k[kKeyHome]; break;
    case kInputEnd: held = k[kKeyEnd]; break;
    case kInputWheel: held = m_PendingWheel != 0; break;
    case kInputZ: held = k[kKeyZ]; break;
    case kInputX: held = k[kKeyX]; break;
    case kInputC: held = k[kKeyC]; break;
    case kInputV: held = k[kKeyV]; break;
    default: held = false; break;
    }
    if (position) *position = {m_CursorX, m_CursorY};
    return held ? 1 : 0;
}

int CKeyManager::KeyDown(uint8_t code) {
    Poll();
    return m_State.keys[code] ? 1 : 0;
}

intptr_t CKeyManager::OnMessage(WindowHandle, uint32_t message, uintptr_t wparam, intptr_t) {
    if (message == kMsgMouseWheel) m_PendingWheel = wparam;
    return 0;
}

LogicalPoint CKeyManager::CursorLogical() {
    Poll();
    return ClientToLogical(Display(), m_State.x, m_State.y);
}

void CKeyManager::SetCursorLogical(int x, int y) {
    LogicalPoint c = LogicalToClient(Display(), x, y);
    m_LastSetX = c.x;
    m_LastSetY = c.y;
    if (m_pWindow) m_pWindow->WarpPointer(c.x, c.y);
}
