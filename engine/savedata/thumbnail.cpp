/*
 * Shrinks a screen by averaging each 2 x 2 block, channel by channel, into one pixel.
 */
#include "engine/savedata/thumbnail.h"

#include <cstring>

void ReduceToThumbnail(const uint8_t* screen, uint32_t* out) {
    constexpr int kPitch = kThumbnailWidth * 2 * 4;
    for (int y = 0; y < kThumbnailHeight; ++y) {
        const uint8_t* a = screen + size_t(y) * 2 * kPitch;
        const uint8_t* b = a + kPitch;
        for (int x = 0; x < kThumbnailWidth; ++x, a += 8, b += 8) {
            uint8_t px[4];
            // Adding 2 rounds to nearest: 1, 1, 0 and 0 give (2 + 2) / 4 = 1, not 0.
            for (int c = 0; c < 4; ++c) px[c] = static_cast<uint8_t>((a[c] + a[c + 4] + b[c] + b[c + 4] + 2) / 4);
            std::memcpy(&out[size_t(y) * kThumbnailWidth + x], px, 4);
        }
    }
}
