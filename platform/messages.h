// The engine's window-message records. The numbers are the classic window
// message and command numbers, kept because hooks, menus and the sound
// threads agree on them.
#pragma once
#include <cstdint>

namespace plat {
class IWindow;
}
using WindowHandle = plat::IWindow*;

struct WinMessage {
    uint32_t id = 0;
    uintptr_t wparam = 0;
    intptr_t lparam = 0;
};

enum : uint32_t {
    kMsgDestroy = 0x0002,
    kMsgActivate = 0x0006,
    kMsgPaint = 0x000F,
    kMsgClose = 0x0010,
    kMsgQuit = 0x0012,
    kMsgEraseBackground = 0x0014,
    kMsgActivateApp = 0x001C,
    kMsgNcLButtonDown = 0x00A1,
    kMsgNcLButtonDblClk = 0x00A3,
    kMsgKeyDown = 0x0100,
    kMsgKeyUp = 0x0101,
    kMsgSysKeyUp = 0x0105,
    kMsgCommand = 0x0111,
    kMsgSysCommand = 0x0112,
    kMsgMouseWheel = 0x020A,
    kMsgExitMenuLoop = 0x0212,
    kMsgSoundEnded = 0x0401,  // posted by the sound threads, channel in wparam
};

// Activation kinds (low word of the activate message's wparam).
enum : uint32_t { kActivateInactive = 0, kActivateActive = 1, kActivateClick = 2 };

// System commands.
enum : uint32_t {
    kScMaximize = 0xF030,
    kScMaximizeCaption = 0xF032,  // caption double click
    kScClose = 0xF060,
    kScRestore = 0xF120,
    kScScreenSave = 0xF140,
    // The full-screen key of this platform (Alt+Enter, F11): full screen
    // from the window, the window from full screen.
    kScFullScreenToggle = 0xF200,
};

// Hit-test code of the system-menu icon.
constexpr intptr_t kHitSysMenu = 3;

// Virtual key codes the window hooks look at.
enum : uint32_t { kVkMenu = 0x12, kVkEscape = 0x1B };

// Wheel delta of one notch.
constexpr int kWheelDelta = 120;
