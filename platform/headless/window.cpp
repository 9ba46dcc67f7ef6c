/*
 * A window that exists only in memory and is driven by a list of timed input events. Each
 * PollInput applies the events the clock has reached and then hands out a copy of the input state.
 * Keys, buttons and the pointer change that state, while wheel, close and key changes are also or
 * instead posted as messages for the program to handle. Position, menu and visibility are plain
 * fields that follow the calls. The message boxes at the end record what was shown and reply from
 * a queue.
 */
#include "platform/headless/window.h"

#include <cstdio>
#include <cstring>

namespace plat {

// The callback captures this, so it is tied to this object's address.
HeadlessWindow::HeadlessWindow(IClock& clock)
    : m_Clock(clock), m_PostText([this](uint32_t id, uintptr_t w, intptr_t l) { PostMessage(id, w, l); }) {}

// The events must be sorted by time, as ParseInputScript leaves them: ApplyDueEvents stops at the
// first one still in the future.
void HeadlessWindow::SetInputEvents(std::vector<InputEvent> events) {
    m_Events = std::move(events);
    m_Next = 0;
}

void HeadlessWindow::SetDesktop(int width, int height, int bpp) {
    m_DesktopW = width;
    m_DesktopH = height;
    m_DesktopBpp = bpp;
}

void HeadlessWindow::SetKey(int key, bool down) {
    // Counts only the change from up to down, so a repeated down adds nothing, and stops at 255
    // instead of wrapping to 0. It must run before the new state is stored.
    auto count = [down](uint8_t& presses, bool was) {
        if (down && !was && presses < 255) ++presses;
    };
    if (key == kButtonLeft) {
        count(m_Input.leftPresses, m_Input.left);
        m_Input.left = down;
    } else if (key == kButtonRight) {
        count(m_Input.rightPresses, m_Input.right);
        m_Input.right = down;
    } else if (key >= 0 && key < 256) {
        bool was = (m_Input.keys[key] & 0x80) != 0;
        count(m_Input.keyPresses[key], was);
        m_Input.keys[key] = down ? 0x80 : 0;
        uint32_t vk = VirtualKeyFromCode(static_cast<uint8_t>(key));
        // A message goes out only when the key really changes and has a virtual key code.
        if (vk && was != down) PostMessage(down ? kMsgKeyDown : kMsgKeyUp, vk, 0);
    }
}

void HeadlessWindow::MovePointerLogical(int x, int y) {
    Point p{x, y};
    if (m_LogicalToClient) p = m_LogicalToClient(p);
    m_Input.x = p.x;
    m_Input.y = p.y;
}

int HeadlessWindow::Create(const WindowDesc& desc) {
    if (m_FailCreate) return 2;
    m_Exists = true;
    m_Style = desc.style;
    m_Caption = desc.caption;
    m_Menu = desc.menu;
    // The description gives the client size. The outer height grows by kMenuHeight when there is a
    // menu, and ClientRect takes it off again.
    Rect outer = AdjustRect(Rect{0, 0, desc.width, desc.height}, desc.style, desc.menu != nullptr);
    m_WindowRect = Rect{desc.x, desc.y, desc.x + outer.Width(), desc.y + outer.Height()};
    return 0;
}

void HeadlessWindow::Destroy() {
    if (!m_Exists) return;
    // Delivered while m_Exists is still true, so the handler runs with the window in place.
    Deliver(WinMessage{kMsgDestroy, 0, 0});
    m_Exists = false;
    m_Visible = false;
}

intptr_t HeadlessWindow::DefaultProcedure(const WinMessage& msg) {
    switch (msg.id) {
    case kMsgClose:
        Destroy();
        return 0;
    case kMsgSysCommand:
        // The low four bits of a system command are not part of its code, hence the mask. Closing
        // goes through a posted kMsgClose, so the program can handle it before the window is
        // destroyed.
        if ((msg.wparam & 0xFFF0) == kScClose) PostMessage(kMsgClose, 0, 0);
        if ((msg.wparam & 0xFFF0) == kScRestore) m_Minimized = false;
        return 0;
    default:
        return 0;
    }
}

void HeadlessWindow::SetPosition(int x, int y, int width, int height, bool topMost) {
    m_WindowRect = Rect{x, y, x + width, y + height};
    m_TopMost = topMost;
}

void HeadlessWindow::Show(ShowCommand command) {
    switch (command) {
    case ShowCommand::Hide: m_Visible = false; break;
    case ShowCommand::Normal: m_Visible = true; break;
    case ShowCommand::Minimize: m_Minimized = true; break;
    case ShowCommand::Restore:
        m_Minimized = false;
        m_Visible = true;
        break;
    }
}

void HeadlessWindow::Update() { PostMessage(kMsgPaint, 0, 0); }

void HeadlessWindow::SetMenu(Menu* menu) {
    // Adding or removing a menu changes the outer height so that the client area keeps its size.
    // Replacing one menu with another changes nothing.
    if ((m_Menu != nullptr) != (menu != nullptr) && (m_Style & kStyleDlgFrame))
        m_WindowRect.bottom += menu ? kMenuHeight : -kMenuHeight;
    m_Menu = menu;
}

Rect HeadlessWindow::ClientRect() const {
    int menu = (m_Menu && !(m_Style == kStylePopup)) ? kMenuHeight : 0;
    return Rect{0, 0, m_WindowRect.Width(), m_WindowRect.Height() - menu};
}

Point HeadlessWindow::ClientToScreen(Point p) const {
    int menu = m_Menu ? kMenuHeight : 0;
    return Point{p.x + m_WindowRect.left, p.y + m_WindowRect.top + menu};
}

Point HeadlessWindow::ScreenToClient(Point p) const {
    int menu = m_Menu ? kMenuHeight : 0;
    return Point{p.x - m_WindowRect.left, p.y - m_WindowRect.top - menu};
}

// The style is ignored: this window has no borders or caption, only a menu strip above the client
// area.
Rect HeadlessWindow::AdjustRect(Rect client, uint32_t, bool withMenu) const {
    if (withMenu) client.top -= kMenuHeight;
    return client;
}

void HeadlessWindow::ApplyDueEvents() {
    uint32_t now = m_Clock.NowMs();
    // A clock that jumps ahead makes several events due at once; they are applied in order within
    // one poll.
    while (m_Next < m_Events.size() && m_Events[m_Next].timeMs <= now) {
        const InputEvent& e = m_Events[m_Next++];
        switch (e.kind) {
        case InputEvent::Down: SetKey(e.key, true); break;
        case InputEvent::Up: SetKey(e.key, false); break;
        case InputEvent::Move: MovePointerLogical(e.x, e.y); break;
        case InputEvent::Wheel: {
            // The notches travel in the high word. Going through uint16_t keeps the sign bits of a
            // negative delta from spreading above it.
            auto delta = static_cast<uint16_t>(static_cast<int16_t>(e.wheel * kWheelDelta));
            PostMessage(kMsgMouseWheel, static_cast<uintptr_t>(delta) << 16, 0);
            break;
        }
        case InputEvent::Close: PostMessage(kMsgClose, 0, 0); break;
        case InputEvent::Text:
            if (m_TextInput) m_Text.Commit(e.text, m_Input, m_PostText);
            break;
        case InputEvent::Compose:
            if (m_TextInput) {
                int chars = 0;
                // Counts characters rather than bytes, as the text is UTF-8.
                for (size_t i = 0; i < e.text.size();) chars += NextCodePoint(e.text, i) != 0;
                m_Text.Compose(e.text, chars, m_Input, m_PostText);
            }
            break;
        }
    }
}

void HeadlessWindow::PollInput(InputState& state) {
    ApplyDueEvents();
    state = m_Input;
    state.pointerInside = true;
    // Cleared after the copy so that each press is reported once, while held keys stay down. A key
    // pressed at 100 and released at 140 is up in a poll at 200, but its count of 1 still shows
    // the press.
    std::memset(m_Input.keyPresses, 0, sizeof m_Input.keyPresses);
    m_Input.leftPresses = m_Input.rightPresses = 0;
}

bool HeadlessWindow::OpenInputDevice(InputDevice device) {
    int i = static_cast<int>(device);
    if (m_FailDevice[i]) return false;
    ++m_DeviceOpen[i];
    return true;
}

void HeadlessWindow::CloseInputDevice(InputDevice device) {
    int i = static_cast<int>(device);
    // Opens are counted per device, and a surplus close does not take the count below 0.
    if (m_DeviceOpen[i] > 0) --m_DeviceOpen[i];
}

void HeadlessWindow::SetTextInput(bool on, Rect where) {
    m_TextInput = on;
    m_TextInputRect = on ? where : Rect{};
    // Switching text input off also ends any composition in progress.
    if (!on) m_Text.Stop(m_Input, m_PostText);
}

// The position is stored as given, without the logical mapping that scripted moves go through, and
// is logged in warps.
void HeadlessWindow::WarpPointer(int x, int y) {
    m_Input.x = x;
    m_Input.y = y;
    warps.push_back(Point{x, y});
}

int HeadlessMessageBoxes::Show(std::string_view title, std::string_view text, MsgButtons buttons, MsgIcon) {
    m_Records.push_back(Record{std::string(title), std::string(text)});
    if (m_Echo)
        std::fprintf(stderr, "msgbox [%.*s] %.*s\n", static_cast<int>(title.size()), title.data(),
                     static_cast<int>(text.size()), text.data());
    // Queued answers are used up first, in order; after that each box is confirmed with Yes or OK.
    int answer = buttons == MsgButtons::YesNo ? kMsgYes : kMsgOk;
    if (!m_Answers.empty()) {
        answer = m_Answers.front();
        m_Answers.pop_front();
    }
    return answer;
}

}  // namespace plat
