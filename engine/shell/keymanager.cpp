#include "engine/shell/keymanager.h"

#include <algorithm>
#include <cstring>

#include "engine/core/display.h"
#include "engine/core/clock.h"
#include "platform/msgbox.h"

using namespace plat;

namespace {

bool Held(const uint8_t* keys, uint8_t a, uint8_t b) { return ((keys[a] | keys[b]) & 0x80) != 0; }
bool Held(const uint8_t* keys, uint8_t a) { return (keys[a] & 0x80) != 0; }

// A tap not reported within this time lapses.
constexpr uint32_t kTapLifeMs = 250;

// Index of the lowest set bit, used as the mask's slot in m_Reported: mask 8 gives 3. The search
// stops at 31, so a zero mask also stays inside the 32 entries.
int MaskBit(uint32_t mask) {
    int bit = 0;
    while (bit < 31 && !(mask & (1u << bit))) ++bit;
    return bit;
}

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
    // Under virtual time no glide thread starts; Poll gives the glide its turns instead.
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
    if (!keyboard || !active) {
        for (uint8_t& k : m_State.keys) k = 0;
        for (uint8_t& k : m_State.keyPresses) k = 0;
    }
    if (!mouse || !active) {
        m_State.left = m_State.right = m_State.middle = false;
        m_State.leftPresses = m_State.rightPresses = 0;
    }
    GatherTaps();
}

void CKeyManager::GatherTaps() {
    const uint32_t now = CurrentTime();
    auto add = [&](int source, uint8_t presses, bool held) {
        // A press still held shows in the state itself.
        const int taps = presses - (held && presses > 0 ? 1 : 0);
        if (taps <= 0) return;
        m_Taps[source] = uint8_t(std::min(255, m_Taps[source] + taps));
        m_TapTime[source] = now;
    };
    // Polled every turn and nearly always empty: looked at eight counts at a time.
    for (int w = 0; w < 256; w += 8) {
        uint64_t any;
        std::memcpy(&any, m_State.keyPresses + w, sizeof any);
        if (!any) continue;
        for (int k = w; k < w + 8; ++k)
            if (m_State.keyPresses[k]) add(k, m_State.keyPresses[k], Held(m_State.keys, uint8_t(k)));
    }
    add(kTapLeft, m_State.leftPresses, m_State.left);
    add(kTapRight, m_State.rightPresses, m_State.right);
}

// Each call moves the input's state on, so the answer depends on the previous test of the same
// mask, whoever made it. Two quick taps with the key now up read as held, released, held, released
// over four tests, if none lapses: the first takes a tap, the second sees another waiting, the
// third takes it, the fourth finds nothing.
bool CKeyManager::Tested(uint32_t mask, bool held, std::initializer_list<int> sources) {
    bool& reported = m_Reported[MaskBit(mask)];
    if (!reported && !held) held = TakeTap(sources);
    else if (reported && HasTap(sources)) held = false;  // let go between two taps
    reported = held;
    return held;
}

bool CKeyManager::HasTap(std::initializer_list<int> sources) {
    const uint32_t now = CurrentTime();
    for (int s : sources) {
        if (s < 0) continue;
        // Lapsed taps are dropped here, when asked for. The unsigned difference stays right when
        // the clock wraps: a tap at 0xFFFFFFF0 seen at 100 is 116 ms old.
        if (m_Taps[s] && now - m_TapTime[s] > kTapLifeMs) m_Taps[s] = 0;
        if (m_Taps[s]) return true;
    }
    return false;
}

bool CKeyManager::TakeTap(std::initializer_list<int> sources) {
    if (!HasTap(sources)) return false;
    // One call uses up a single tap, from the first source in the list that has one; others wait
    // for later tests.
    for (int s : sources) {
        if (s < 0 || !m_Taps[s]) continue;
        --m_Taps[s];
        return true;
    }
    return false;
}

// Judges the stored cursor, not the live pointer: while decide or cancel is held that position is
// frozen, so dragging off the picture does not end the hold. The right and bottom edges count as
// outside.
bool CKeyManager::ButtonInside() const {
    int x = m_CursorX, y = m_CursorY;
    if (x < 0 || y < 0 || x >= m_LogicalWidth || y >= m_LogicalHeight) return false;
    PictureRect p = PictureOnClient(Display());
    return x >= p.x && y >= p.y && x < p.x + p.width && y < p.y + p.height;
}

int CKeyManager::IsHeld(uint32_t mask, Point* position) {
    Poll();
    // The flags still hold the previous answers here, so the call that first reports a release
    // gives the position of the press. Only a test of the same mask clears its flag: a caller must
    // keep testing decide and cancel, or the cursor stays frozen.
    if (!m_DecideHeld && !m_CancelHeld) {
        m_CursorX = m_State.x;
        m_CursorY = m_State.y;
    }
    const uint8_t* k = m_State.keys;
    bool held = false;
    switch (mask) {
    case kInputDecide: held = Tested(mask, Held(k, kKeyEnter, kKeyPadEnter) || (m_State.left && ButtonInside()),
                                     {kKeyEnter, kKeyPadEnter, ButtonInside() ? kTapLeft : -1});
        m_DecideHeld = held ? 1 : 0;
        break;
    case kInputCancel:
        held = Tested(mask, Held(k, kKeySpace) || (m_State.right && ButtonInside()),
                      {kKeySpace, ButtonInside() ? kTapRight : -1});
        m_CancelHeld = held ? 1 : 0;
        break;
    case kInputUp: held = Tested(mask, Held(k, kKeyUp, kKeyPad8), {kKeyUp, kKeyPad8}); break;
    case kInputDown: held = Tested(mask, Held(k, kKeyDown, kKeyPad2), {kKeyDown, kKeyPad2}); break;
    case kInputLeft: held = Tested(mask, Held(k, kKeyLeft, kKeyPad4), {kKeyLeft, kKeyPad4}); break;
    case kInputRight: held = Tested(mask, Held(k, kKeyRight, kKeyPad6), {kKeyRight, kKeyPad6}); break;
    case kInputShift: held = Tested(mask, Held(k, kKeyShiftL, kKeyShiftR), {kKeyShiftL, kKeyShiftR}); break;
    case kInputSkip: held = Tested(mask, Held(k, kKeyCtrl, kKeyCtrlR), {kKeyCtrl, kKeyCtrlR}); break;
    case kInputPageUp: held = Tested(mask, Held(k, kKeyPageUp), {kKeyPageUp}); break;
    case kInputPageDown: held = Tested(mask, Held(k, kKeyPageDown), {kKeyPageDown}); break;
    case kInputHome: held = Tested(mask, Held(k, kKeyHome), {kKeyHome}); break;
    case kInputEnd: held = Tested(mask, Held(k, kKeyEnd), {kKeyEnd}); break;
    // The wheel bypasses the tap logic and reads as held until the pending value is cleared.
    case kInputWheel: held = m_PendingWheel != 0; break;
    case kInputZ: held = Tested(mask, Held(k, kKeyZ), {kKeyZ}); break;
    case kInputX: held = Tested(mask, Held(k, kKeyX), {kKeyX}); break;
    case kInputC: held = Tested(mask, Held(k, kKeyC), {kKeyC}); break;
    case kInputV: held = Tested(mask, Held(k, kKeyV), {kKeyV}); break;
    default: held = false; break;
    }
    if (position) *position = Point{m_CursorX, m_CursorY};
    return held ? 1 : 0;
}

int CKeyManager::KeyDown(uint8_t code) {
    Poll();
    // Reads the raw state alone: a tap let go before this poll reads as up here, though it is
    // counted for IsHeld.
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
