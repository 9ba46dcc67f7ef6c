// PNG writing for frame dumps and screenshots.
#pragma once
#include <cstdint>
#include <string>

namespace plat {

// Writes a BGRA (blue, green, red, alpha bytes) picture as an opaque RGB PNG,
// through WriteFileAtomic; on failure `why` (when given) says why.
bool WritePng(const std::string& path, const uint8_t* bgra, int width, int height, int pitch,
              std::string* why = nullptr);

}  // namespace plat
