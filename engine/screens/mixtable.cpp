/*
 * Computes the per-byte arithmetic of fades, through a product table or directly. MixStep reads
 * two rows of the table, which BuildProductTable must have filled; BrightnessStep needs no table.
 * Both steps treat the four bytes of a pixel alike and stop at the smallest view.
 */
#include "engine/screens/mixtable.h"

#include <algorithm>

void BuildProductTable(uint8_t* table) {
    // Row 255 keeps a value, 255 * 256 >> 8 = 255, and row 0 gives 0 throughout.
    for (int r = 0; r < 256; ++r)
        for (int c = 0; c < 256; ++c) table[r * 256 + c] = static_cast<uint8_t>((c * (r + 1)) >> 8);
}

void MixStep(const PixelView& dst, const PixelView& next, const PixelView& previous, int k, const uint8_t* product) {
    const int w = std::min({dst.width, next.width, previous.width});
    const int h = std::min({dst.height, next.height, previous.height});
    const uint8_t* pn = product + k * 256;
    const uint8_t* po = product + (255 - k) * 256;
    for (int y = 0; y < h; ++y) {
        uint8_t* d = dst.pixels + size_t(y) * dst.pitch;
        const uint8_t* n = next.pixels + size_t(y) * next.pitch;
        const uint8_t* o = previous.pixels + size_t(y) * previous.pitch;
        for (int i = 0; i < w * 4; ++i) {
            const int x = n[i], v = o[i];
            // Equal bytes are passed through because both products round down: 1 and 1 at k = 128
            // would add up to 0.
            d[i] = x == v ? static_cast<uint8_t>(x) : static_cast<uint8_t>(std::min(255, pn[x] + po[v]));
        }
    }
}

void BrightnessStep(const PixelView& dst, const PixelView& src, int r) {
    const int w = std::min(dst.width, src.width);
    const int h = std::min(dst.height, src.height);
    // P[r][c] computed, not looked up: 16-bit products the compiler widens
    // to whole vectors, where a table lookup goes byte by byte.
    const uint16_t scale = static_cast<uint16_t>(r + 1);
    for (int y = 0; y < h; ++y) {
        uint8_t* d = dst.pixels + size_t(y) * dst.pitch;
        const uint8_t* s = src.pixels + size_t(y) * src.pitch;
        // The largest product, 255 * 256 = 65280, still fits in 16 bits.
        for (int i = 0; i < w * 4; ++i) d[i] = static_cast<uint8_t>(uint16_t(s[i] * scale) >> 8);
    }
}
