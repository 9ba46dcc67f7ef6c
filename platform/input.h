// Polled input: the state of every key and button right now. Keys are
// indexed by the engine's key codes (0x1C Enter, 0x39 Space, 0xC8 Up, ...),
// the same numbers on every backend. Text entry and key presses also arrive
// as window messages (below), because a text box must see every press and
// every character, not only what is held at a poll.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

enum KeyCode : uint8_t {
    kKeyEscape = 0x01,
    kKeyBackspace = 0x0E,
    kKeyTab = 0x0F,
    kKeyEnter = 0x1C,
    kKeyCtrl = 0x1D,
    kKeyShiftL = 0x2A,
    kKeyZ = 0x2C,
    kKeyX = 0x2D,
    kKeyC = 0x2E,
    kKeyV = 0x2F,
    kKeyShiftR = 0x36,
    kKeySpace = 0x39,
    kKeyPad8 = 0x48,
    kKeyPad4 = 0x4B,
    kKeyPad6 = 0x4D,
    kKeyPad2 = 0x50,
    kKeyPadEnter = 0x9C,
    kKeyCtrlR = 0x9D,
    kKeyHome = 0xC7,
    kKeyUp = 0xC8,
    kKeyPageUp = 0xC9,
    kKeyLeft = 0xCB,
    kKeyRight = 0xCD,
    kKeyEnd = 0xCF,
    kKeyDown = 0xD0,
    kKeyPageDown = 0xD1,
    kKeyDelete = 0xD3,
};

struct InputState {
    uint8_t keys[256] = {};  // top bit set: held
    bool left = false, right = false, middle = false;
    // Presses since the previous poll (key repeats not counted, saturating
    // at 255). A tap whose press and release both fall between two polls
    // leaves no trace in the held state; these keep it.
    uint8_t keyPresses[256] = {};
    uint8_t leftPresses = 0, rightPresses = 0;
    int x = 0, y = 0;        // pointer, client coordinates
    bool pointerInside = false;
    // The input-method composition in progress (UTF-8, empty when none) and
    // its cursor in characters.
    std::string composing;
    int composingCursor = 0;
};

// The polled devices. The system device is shared by every user in the
// process (the backend counts the openings); keyboard and mouse are opened
// after it.
enum class InputDevice { System, Keyboard, Mouse };

// Key and text-entry messages the backends post to the window. Key downs
// and ups carry a virtual-key code in wparam (a down with Alt held is a
// system key down). While text input is on, committed text arrives as one
// kMsgChar per Unicode code point (wparam), and the composition as start,
// changed (read it from InputState::composing) and end.
enum : uint32_t {
    kMsgSetFocus = 0x0007,
    kMsgKillFocus = 0x0008,
    kMsgChar = 0x0102,
    kMsgSysKeyDown = 0x0104,
    kMsgImeStartComposition = 0x010D,
    kMsgImeEndComposition = 0x010E,
    kMsgImeComposition = 0x010F,
    kMsgImeNotify = 0x0282,
};

// Virtual-key codes of the key messages beyond those of platform/messages.h.
enum : uint32_t {
    kVkBack = 0x08,
    kVkTab = 0x09,
    kVkReturn = 0x0D,
    kVkShift = 0x10,
    kVkControl = 0x11,
    kVkSpace = 0x20,
    kVkPrior = 0x21,
    kVkNext = 0x22,
    kVkEnd = 0x23,
    kVkHome = 0x24,
    kVkLeft = 0x25,
    kVkUp = 0x26,
    kVkRight = 0x27,
    kVkDown = 0x28,
    kVkDelete = 0x2E,
};

// The virtual-key code of an engine key code; 0 when it has none.
uint32_t VirtualKeyFromCode(uint8_t code);

}  // namespace plat
