// The sway table shared by the weather drift and the screen waves.
#pragma once
#include <cstdint>

constexpr int kSwayEntries = 65;

// Entry k = the nearest integer to 32 + 32 * sin(2 pi k / 64), k = 0..64:
// one full period from 32 up to 64 (k = 16), through 32 (k = 32), down to
// 0 (k = 48) and back to 32.
extern const uint8_t kSway[kSwayEntries];
