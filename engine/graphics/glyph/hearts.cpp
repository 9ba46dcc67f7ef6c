// The hearts are drawn from the curve (u^2 + v^2 - 1)^3 = u^2 v^3 with 4 x 4
// samples per pixel, in integers so that every build draws the same bytes.
#include "engine/graphics/glyph/hearts.h"

#include <algorithm>
#include <cstring>

namespace {

// One heart of `radius` pixels whose curve origin is at (cx, cy); merged
// into the picture by taking the larger coverage.
void DrawHeart(uint8_t* out, int cx, int cy, int radius) {
    // Positions in eighths of a pixel; a heart unit is radius * 8 of them.
    const int64_t s = int64_t(radius) * 8;
    for (int py = 0; py < kHeartSide; ++py) {
        for (int px = 0; px < kHeartSide; ++px) {
            int inside = 0;
            for (int j = 0; j < 4; ++j) {
                for (int k = 0; k < 4; ++k) {
                    const int64_t u = 8 * px + 2 * k + 1 - 8 * cx;
                    const int64_t v = 8 * cy - (8 * py + 2 * j + 1);
                    const int64_t q = u * u + v * v - s * s;
                    if (q * q * q <= u * u * v * v * v * s) ++inside;
                }
            }
            uint8_t& d = out[py * kHeartSide + px];
            d = std::max<uint8_t>(d, static_cast<uint8_t>((inside * 255 + 8) / 16));
        }
    }
}

}  // namespace

bool LoadHeartPicture(std::string_view name, uint8_t* out) {
    if (name != "FONT00" && name != "FONT01") return false;
    std::memset(out, 0, kHeartSide * kHeartSide);
    if (name == "FONT00") {
        DrawHeart(out, 44, 50, 36);
    } else {
        DrawHeart(out, 27, 30, 20);
        DrawHeart(out, 61, 62, 20);
    }
    return true;
}
