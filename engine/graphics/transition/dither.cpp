/*
 * Dissolves one picture into another without blending: each 4 x 4 pixel block is copied whole from
 * one of the two. Progress selects one of sixteen fixed patterns, which repeats every 16 pixels in
 * both directions.
 */
#include "engine/graphics/transition/dither.h"

#include <algorithm>

#include "engine/graphics/transform/kernels.h"

// One line per level: block columns 0-3, each column as its block rows 0-3.
// clang-format off
const uint8_t kDitherLevels[16][16] = {
    {1, 1, 1, 1,   1, 1, 1, 1,   1, 1, 1, 1,   1, 1, 1, 1},
    {1, 1, 1, 1,   0, 1, 1, 1,   1, 1, 1, 1,   1, 1, 1, 1},
    {1, 1, 1, 1,   0, 1, 1, 1,   1, 1, 1, 1,   1, 1, 0, 1},
    {1, 1, 1, 1,   0, 1, 0, 1,   1, 1, 1, 1,   1, 1, 0, 1},
    {1, 1, 1, 1,   0, 1, 0, 1,   1, 1, 1, 1,   0, 1, 0, 1},
    {1, 1, 1, 1,   0, 1, 0, 1,   1, 0, 1, 1,   0, 1, 0, 1},
    {1, 1, 1, 0,   0, 1, 0, 1,   1, 0, 1, 1,   0, 1, 0, 1},
    {1, 0, 1, 0,   0, 1, 1, 1,   1, 0, 1, 0,   0, 1, 0, 1},
    {1, 0, 1, 0,   0, 1, 0, 1,   0, 0, 1, 0,   0, 1, 0, 1},
    {1, 0, 0, 0,   0, 1, 0, 1,   0, 0, 1, 0,   0, 1, 0, 1},
    {0, 0, 0, 0,   0, 1, 0, 1,   0, 0, 1, 0,   0, 1, 0, 1},
    {0, 0, 0, 0,   0, 1, 0, 1,   0, 0, 0, 0,   0, 1, 0, 1},
    {0, 0, 0, 0,   0, 1, 0, 1,   0, 0, 0, 0,   0, 0, 0, 1},
    {0, 0, 0, 0,   0, 1, 0, 0,   0, 0, 0, 0,   0, 0, 0, 1},
    {0, 0, 0, 0,   0, 1, 0, 0,   0, 0, 0, 0,   0, 0, 0, 0},
    {0, 0, 0, 0,   0, 0, 0, 0,   0, 0, 0, 0,   0, 0, 0, 0},
};
// clang-format on

void DitherDissolve(const PixelView& dst, const PixelView& from, const PixelView& to, double p) {
    if (!xform::IsPixels(dst) || !xform::IsPixels(from) || !xform::IsPixels(to)) return;
    // p = 1 gives 16, one past the last level, hence the limit; level 15 is all zeros and shows
    // only `to`, level 0 only `from`.
    const int level = std::min(15, static_cast<int>(xform::Progress(p) * 16.0));
    const uint8_t* entries = kDitherLevels[level];
    const xform::Extent e = xform::Common(dst, from, to);
    for (int y = 0; y < e.h; ++y) {
        const int r = (y / 4) % 4;
        uint8_t* d = xform::RowOf(dst, y);
        const uint8_t* f = xform::RowOf(from, y);
        const uint8_t* t = xform::RowOf(to, y);
        for (int x = 0; x < e.w; x += 4) {
            // The last block of a row may be narrower: at width 10 the one at x = 8 copies 2
            // pixels.
            const int n = std::min(4, e.w - x);
            // At x = 20, y = 8 the entry is 2 + 4 * 1 = 6, which is 1 at level 7 and 0 at level 8,
            // so that block changes there.
            const uint8_t* s = entries[r + 4 * ((x / 4) % 4)] ? f : t;
            xform::CopyColour(d + ptrdiff_t(x) * 4, s + ptrdiff_t(x) * 4, n);
        }
    }
}
