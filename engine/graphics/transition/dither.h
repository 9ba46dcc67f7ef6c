// The ordered-dither dissolve in 4 x 4 pixel blocks.
#pragma once
#include <cstdint>

#include "engine/graphics/blit/blit.h"

// Sixteen levels of sixteen entries; entry r + 4k is the block in block row
// r and block column k of a 4 x 4 pattern of blocks; 1 takes `from`, 0 `to`.
extern const uint8_t kDitherLevels[16][16];

// level := min(15, trunc(p * 16)); the 4 x 4 pixel block at (x, y) comes
// from `from` when entry ((y / 4) mod 4) + 4 * ((x / 4) mod 4) of the level
// is 1, else from `to`. The destination may be either picture.
void DitherDissolve(const PixelView& dst, const PixelView& from, const PixelView& to, double p);
