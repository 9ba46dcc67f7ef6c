/*
 * Translates an engine key code into the virtual-key code that key messages carry. Digits 1 to 9
 * and the three letter rows are unbroken runs of codes, so range tests answer them by arithmetic
 * or table; the switch takes the scattered rest, and 0 means the key has no virtual-key code.
 */
#include "platform/input.h"

namespace plat {

uint32_t VirtualKeyFromCode(uint8_t code) {
    // Letter rows of the key codes, in key-code order.
    static constexpr char kTop[] = "QWERTYUIOP";   // 0x10-0x19
    static constexpr char kHome[] = "ASDFGHJKL";   // 0x1E-0x26
    static constexpr char kBottom[] = "ZXCVBNM";   // 0x2C-0x32
    // The row runs 1 to 9 and then 0, so 0x0B needs its own case below. Code 0x04 gives '1' + 2,
    // which is '3'.
    if (code >= 0x02 && code <= 0x0A) return '1' + (code - 0x02);
    if (code >= 0x10 && code <= 0x19) return static_cast<uint32_t>(kTop[code - 0x10]);
    if (code >= 0x1E && code <= 0x26) return static_cast<uint32_t>(kHome[code - 0x1E]);
    if (code >= 0x2C && code <= 0x32) return static_cast<uint32_t>(kBottom[code - 0x2C]);
    switch (code) {
    case kKeyEscape: return 0x1B;
    case 0x0B: return '0';
    case 0x0C: return 0xBD;  // minus
    case 0x0D: return 0xBB;  // equals
    case kKeyBackspace: return kVkBack;
    case kKeyTab: return kVkTab;
    // Twin keys share one result, so a caller cannot tell the keypad's Enter from the main one.
    case kKeyEnter:
    case kKeyPadEnter: return kVkReturn;
    case kKeyCtrl:
    case kKeyCtrlR: return kVkControl;
    case kKeyShiftL:
    case kKeyShiftR: return kVkShift;
    case 0x38:
    case 0xB8: return 0x12;  // Alt
    case kKeySpace: return kVkSpace;
    case 0x3B: return 0x70;  // F1
    case kKeyPad8: return 0x68;
    case kKeyPad4: return 0x64;
    case kKeyPad6: return 0x66;
    case kKeyPad2: return 0x62;
    case kKeyHome: return kVkHome;
    case kKeyUp: return kVkUp;
    case kKeyPageUp: return kVkPrior;
    case kKeyLeft: return kVkLeft;
    case kKeyRight: return kVkRight;
    case kKeyEnd: return kVkEnd;
    case kKeyDown: return kVkDown;
    case kKeyPageDown: return kVkNext;
    case kKeyDelete: return kVkDelete;
    default: return 0;
    }
}

}  // namespace plat
