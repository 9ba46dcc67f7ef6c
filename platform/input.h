// Polled input: the state of every key and button right now. Keys are
// indexed by the engine's key codes (0x1C Enter, 0x39 Space, 0xC8 Up, ...),
// the same numbers on every backend.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

enum KeyCode : uint8_t {
    kKeyEscape = 0x01,
    kKeyEnter = 0x1C,
    kKeyCtrl = 0x1D,
    kKeyShiftL = 0x2A,
    kKeyZ = 0x2C,
    kKeyX = 0x2D,
    kKeyC = 0x2E,
    kKeyV = 0x2F,
    kKeyShiftR = 0x36,
    kKeySpace = 0x39,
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
};

struct InputState {
    uint8_t keys[256] = {};  // non-zero: held
    bool left = false, right = false, middle = false;
    int x = 0, y = 0;        // pointer, client coordinates
    bool pointerInside = false;
    // Text typed or being composed since the last poll (UTF-8).
    std::string typed;
    std::string composing;
    int composingCursor = 0;
};

}  // namespace plat
