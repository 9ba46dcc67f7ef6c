#include "engine/shell/keymanager.h"

#include "engine/core/display.h"
#include "engine/core/clock.h"
#include "platform/msgbox.h"

using namespace plat;

namespace {

bool Held(const uint8_t* keys, uint8_t a, uint8_t b) { return ((keys[a] | keys[b]) & 0x80) != 0; }
bool Held(const uint8_t* keys, uint8_t a) { return (keys[a] & 0x80) != 0; }

// Where the 1280 x 720 picture lies in the window's client area.
PictureRect PictureOnClient(const DisplayContext& d) {
    switch (d.screenMode) {
    case kFullScreenScaled: return d.scaled;
    case kFullScreenCentered: return PictureRect{d.pictureOffsetX, d.pictureOffsetY, kScreenWidth, kScreenHeight};
    default: return PictureRect{};
    }
}

}  // namespace

CKeyManager::~CKeyManager() {
    Release();
    m_Mouse.Stop();
}

bool CKeyManager::Fail(const char* text) {
    ShowMessageBox(kTitle, text, MsgButtons::Ok, MsgIcon::Warning);
    return false;
}

bool CKeyManager::Initialise(IWindow* window) {
    if (!window || !window->Exists()) return false;
    m_pWindow = window;
    m_Mouse.SetWindow(window);
    m_GlideStepped = window->VirtualTime();
    if (!m_GlideStepped && m_Mouse.Start() != 0) return false;

    const struct {
        InputDevice device;
        const char* failure;
    } devices[] = {
        {InputDevice::System, "Direct Input Class の作成に失敗しました。"},
        {InputDevice::Keyboard, "キーボードデバイスの作成に失敗しました。"},
        {InputDevice::Mouse, "マウスデバイスの作成に失敗しました。"},
    };
    for (const auto& d : devices) {
        if (!window->OpenInputDevice(d.device)) return Fail(d.failure);
        m_Opened[static_cast<int>(d.device)] = true;
    }
    Poll();
    m_CursorX = m_State.x;
    m_CursorY = m_State.y;
    return true;
}

void CKeyManager::Release() {
    // Keyboard and mouse first, the shared system device last.
    for (InputDevice d : {InputDevice::Mouse, InputDevice::Keyboard, InputDevice::System}) {
        bool& opened = m_Opened[static_cast<int>(d)];
        if (opened && m_pWindow) m_pWindow->CloseInputDevice(d);
        opened = false;
    }
    m_pWindow = nullptr;
}

void CKeyManager::Poll() {
    if (!m_pWindow) {
        m_State = InputState{};
        return;
    }
    if (m_GlideStepped) m_Mouse.Service(CurrentTime());
    m_pWindow->PollInput(m_State);
    // The devices work at the foreground level: a read in the background,
    // or of a device that is not open, fails and holds nothing. The cursor
    // position is the system's and stays readable.
    bool keyboard = m_Opened[static_cast<int>(InputDevice::Keyboard)];
    bool mouse = m_Opened[static_cast<int>(InputDevice::Mouse)];
    bool active = m_pWindow->ProcessActive();
    if (!keyboard || !active)
        for (uint8_t& k : m_State.keys) k = 0;
    if (!mouse || !active) m_State.left = m_State.right = m_State.middle = false;
}

bool CKeyManager::ButtonInside() const {
    int x = m_CursorX, y = m_CursorY;
    if (x < 0 || y < 0 || x >= m_LogicalWidth || y >= m_LogicalHeight) return false;
    PictureRect p = PictureOnClient(Display());
    return x >= p.x && y >= p.y && x < p.x + p.width && y < p.y + p.height;
}

int CKeyManager::IsHeld(uint32_t mask, Point* position) {
    Poll();
    if (!m_DecideHeld && !m_CancelHeld) {
        m_CursorX = m_State.x;
        m_CursorY = m_State.y;
    }
    const uint8_t* k = m_State.keys;
    bool held = false;
    switch (mask) {
    case kInputDecide:
        held = Held(k, kKeyEnter, kKeyPadEnter) || (m_State.left && ButtonInside());
        m_DecideHeld = held ? 1 : 0;
        break;
    case kInputCancel:
        held = Held(k, kKeySpace) || (m_State.right && ButtonInside());
        m_CancelHeld = held ? 1 : 0;
        break;
    case kInputUp: held = Held(k, kKeyUp, kKeyPad8); break;
    case kInputDown: held = Held(k, kKeyDown, kKeyPad2); break;
    case kInputLeft: held = Held(k, kKeyLeft, kKeyPad4); break;
    case kInputRight: held = Held(k, kKeyRight, kKeyPad6); break;
    case kInputShift: held = Held(k, kKeyShiftL, kKeyShiftR); break;
    case kInputSkip: held = Held(k, kKeyCtrl, kKeyCtrlR); break;
    case kInputPageUp: held = Held(k, kKeyPageUp); break;
    case kInputPageDown: held = Held(k, kKeyPageDown); break;
    case kInputHome: held = Held(k, kKeyHome); break;
    case kInputEnd: held = Held(k, kKeyEnd); break;
    case kInputWheel: held = m_PendingWheel != 0; break;
    case kInputZ: held = Held(k, kKeyZ); break;
    case kInputX: held = Held(k, kKeyX); break;
    case kInputC: held = Held(k, kKeyC); break;
    case kInputV: held = Held(k, kKeyV); break;
    default: held = false; break;
    }
    if (position) *position = Point{m_CursorX, m_CursorY};
    return held ? 1 : 0;
}

int CKeyManager::KeyDown(uint8_t code) {
    Poll();
    return Held(m_State.keys, code) ? 1 : 0;
}

intptr_t CKeyManager::OnMessage(WindowHandle, uint32_t message, uintptr_t wparam, intptr_t) {
    if (message == kMsgMouseWheel) m_PendingWheel = wparam;
    return 0;
}

LogicalPoint CKeyManager::ClientToLogical(int x, int y) const { return ::ClientToLogical(Display(), x, y); }

LogicalPoint CKeyManager::LogicalToClient(int x, int y) const { return ::LogicalToClient(Display(), x, y); }

LogicalPoint CKeyManager::CursorLogical() {
    Poll();
    return ClientToLogical(m_State.x, m_State.y);
}

void CKeyManager::SetCursorLogical(int x, int y) {
    LogicalPoint c = LogicalToClient(x, y);
    m_LastSetX = c.x;
    m_LastSetY = c.y;
    if (m_pWindow) m_pWindow->WarpPointer(c.x, c.y);
}

void CKeyManager::GlideCursorTo(int x, int y) {
    if (m_GlideEnabled != 1 || !m_pWindow || !m_pWindow->ProcessActive()) return;
    LogicalPoint target = LogicalToClient(x, y);
    Poll();
    m_Mouse.Glide(m_State.x, m_State.y, target.x, target.y);
}
