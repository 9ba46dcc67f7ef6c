// The headless runner's input script: lines "MS ACTION [ARGS]" in virtual
// milliseconds from the start; '#' starts a comment.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct InputEvent {
    enum Kind { Down, Up, Move, Wheel, Close };
    uint32_t timeMs = 0;
    Kind kind = Down;
    // Down/Up: a key code (InputState::keys index) or one of the buttons.
    int key = 0;
    int x = 0, y = 0;   // Move
    int wheel = 0;      // Wheel: notches, positive forward
};

enum : int { kButtonLeft = 0x100, kButtonRight = 0x101 };

// Key names: enter space up down left right shift ctrl pageup pagedown home
// end z x c v escape lbutton rbutton. Returns -1 for an unknown name.
int KeyFromName(std::string_view name);

// Parses a script; "press KEY" becomes a down and an up 40 ms later. On a
// bad line returns false with `error` naming the line.
bool ParseInputScript(std::string_view text, std::vector<InputEvent>& events, std::string& error);

}  // namespace plat
