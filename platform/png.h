// PNG writing for frame dumps and screenshots.
#pragma once
#include <cstdint>
#include <string>

namespace plat {

// Writes a BGRA (blue, green, red, alpha bytes) picture as an opaque RGB PNG.
bool WritePng(const std::string& path, const uint8_t* bgra, int width, int height, int pitch);

}  // namespace plat
