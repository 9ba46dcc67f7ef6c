// ScaleCoverage (grey pixels from an 8-bit map) and BlendAdd on both paths.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/graphics/transform/add.h"
#include "engine/graphics/transform/coverage.h"
#include "pictures.h"

namespace {

using namespace xftest;

// Stretches a small 8-bit map over areas that fit, hang off an edge or scale unevenly, and
// computes each destination pixel anew from the map. Pixels outside the area must keep their old
// value.
TEST(ScaleCoverage, WritesGreyOpaqueOrZeroPixels) {
    Image map(11, 11, 31, 1, 3);
    map.At(0, 0)[0] = 0;
    map.At(5, 5)[0] = 1;  // becomes 0 at half intensity
    map.At(10, 10)[0] = 255;
    struct Case {
        PixelRect area;
        double q;
    } cases[] = {{{0, 0, 44, 44}, 1.0}, {{-2, -2, 44, 44}, 0.5}, {{10, 7, 30, 20}, 0.37},
                 {{0, 0, 44, 44}, 1.5}, {{0, 0, 44, 44}, -1.0},  {{30, 30, 44, 44}, 1.0}};
    for (const Case& c : cases) {
        Image dst(48, 40, 32);
        const Image before = dst;
        ScaleCoverage(dst.View(), c.area, map.View(), c.q);
        // Intensity 1.5 counts as 1, and -1 as 0, which clears the whole visible area.
        const double q = Clamp01(c.q);
        for (int Y = 0; Y < dst.height; ++Y) {
            for (int X = 0; X < dst.width; ++X) {
                // Offsets count from the unclipped corner, so an area at -2 starts on screen with
                // its third column, not its first.
                const int j = X - c.area.x, i = Y - c.area.y;
                uint32_t want = before.Px(X, Y);
                if (j >= 0 && i >= 0 && j < c.area.w && i < c.area.h) {
                    const int m = map.At(Sample(j, 11, c.area.w), Sample(i, 11, c.area.h))[0];
                    // The product is truncated: 255 at 0.5 gives 127 and the pixel 0xFF7F7F7F. A
                    // result of 0 clears alpha too instead of leaving opaque black.
                    const uint32_t v = uint32_t(q * m);
                    want = v ? 0xFF000000u | v << 16 | v << 8 | v : 0u;
                }
                ASSERT_EQ(dst.Px(X, Y), want) << X << "," << Y << " q " << c.q;
            }
        }
    }
}

// Adds clipped rectangles with the flag off and on. The requests cover odd and even widths,
// negative positions, overhang at the right and bottom, and a source offset past the picture,
// where nothing may change.
TEST(BlendAdd, SaturatesColoursAndOnThePackedPathAlpha) {
    const int on = 1, off = 0;
    Image src(23, 17, 41);
    struct Case {
        int x, y, w, h, sx, sy;
    } cases[] = {{0, 0, 23, 17, 0, 0},   {3, 2, 10, 9, 1, 1},    {3, 2, 11, 9, 1, 1},
                 {-4, -3, 20, 20, 0, 0}, {15, 10, 20, 20, 2, 2}, {0, 0, 5, 5, 30, 0}};
    for (const Case& c : cases) {
        for (const int* flag : {&off, &on}) {
            Image dst(21, 15, 42);
            const Image before = dst;
            BlendAdd(dst.View(flag), src.View(), c.x, c.y, c.w, c.h, c.sx, c.sy);
            // The clipped width decides the path; work it out from the request.
            const int x0 = std::max(0, c.x), x1 = std::min({c.x + c.w, dst.width, c.x + src.width - c.sx});
            // The packed path needs the flag and an even clipped width. The first request is cut
            // from 23 to 21 columns and so leaves alpha alone even with the flag on; the fourth
            // keeps 16 and adds alpha.
            const bool packed = *flag == 1 && (x1 - x0) % 2 == 0;
            for (int Y = 0; Y < dst.height; ++Y) {
                for (int X = 0; X < dst.width; ++X) {
                    const int sx = c.sx + X - c.x, sy = c.sy + Y - c.y;
                    const bool in = X >= c.x && Y >= c.y && X < c.x + c.w && Y < c.y + c.h && sx >= 0 && sy >= 0 &&
                                    sx < src.width && sy < src.height;
                    for (int ch = 0; ch < 4; ++ch) {
                        int want = before.Ch(X, Y, ch);
                        // Sums stop at 255, so 200 + 100 gives 255 rather than wrapping to 44.
                        if (in && (ch < 3 || packed)) want = std::min(255, want + src.Ch(sx, sy, ch));
                        ASSERT_EQ(dst.Ch(X, Y, ch), want) << X << "," << Y << " ch " << ch << " packed " << packed;
                    }
                }
            }
        }
    }
}

}  // namespace
