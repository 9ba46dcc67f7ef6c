// The fixed scatter of the weather particles. The sway table that bends
// their drift is kSway (transform/sway.h), shared with the screen waves.
#pragma once
#include <cstdint>

constexpr int kScatterEntries = 64;

// 64 fixed pseudo-random numbers in 0..32767: they spread the particles'
// start heights and sway phases, so every run of the weather looks the
// same.
extern const int16_t kScatter[kScatterEntries];
