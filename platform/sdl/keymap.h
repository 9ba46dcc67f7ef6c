#pragma once
#include <cstdint>

namespace plat {
// The engine key code of an SDL scancode; 0 when the key has none.
uint8_t EngineKeyFromScancode(int scancode);
}
