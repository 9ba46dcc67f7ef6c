// The headless runner's input script: lines "MS ACTION [ARGS]" in virtual
// milliseconds from the start; '#' starts a comment. Besides keys, the
// pointer, the wheel and closing, a script types into a text box: "text
// STRING" commits STRING (the rest of the line, UTF-8) and "compose
// [STRING]" shows STRING as the input method's composition (none: the
// composition is cancelled); both count only while text input is on.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct InputEvent {
    enum Kind { Down, Up, Move, Wheel, Close, Text, Compose };
    uint32_t timeMs = 0;
    Kind kind = Down;
    // Down/Up: a key code (InputState::keys index) or one of the buttons.
    int key = 0;
    int x = 0, y = 0;   // Move
    int wheel = 0;      // Wheel: notches, positive forward
    std::string text;   // Text, Compose: UTF-8
};

enum : int { kButtonLeft = 0x100, kButtonRight = 0x101 };

// Key names: enter space up down left right shift ctrl pageup pagedown home
// end z x c v escape backspace delete tab lbutton rbutton. Returns -1 for an
// unknown name.
int KeyFromName(std::string_view name);

// Parses a script; "press KEY" becomes a down and an up 40 ms later. On a
// bad line returns false with `error` naming the line.
bool ParseInputScript(std::string_view text, std::vector<InputEvent>& events, std::string& error);

}  // namespace plat
