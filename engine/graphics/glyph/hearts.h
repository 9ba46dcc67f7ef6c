// The two built-in heart pictures the glyph renderer draws for "@" codes.
#pragma once
#include <cstdint>
#include <string_view>

constexpr int kHeartSide = 88;

// Fills kHeartSide x kHeartSide grey bytes (white shape on black, rows top
// first) with the picture "FONT00" (one heart) or "FONT01" (two hearts).
// False for any other name.
bool LoadHeartPicture(std::string_view name, uint8_t* out);
