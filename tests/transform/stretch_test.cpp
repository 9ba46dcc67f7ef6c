// StretchRect and StretchSmooth against the sampling law, with clipping at
// every edge of both pictures.
#include <gtest/gtest.h>

#include "engine/graphics/transform/stretch.h"
#include "pictures.h"

namespace {

using namespace xftest;

struct StretchCase {
    PixelRect to, from;
};

// Destination pixel (X, Y) inside `to` samples the source at
// from + Sample(...); outside either picture nothing changes.
bool Sampled(const StretchCase& c, const Image& src, int X, int Y, int& sx, int& sy) {
    if (X < c.to.x || Y < c.to.y || X >= c.to.x + c.to.w || Y >= c.to.y + c.to.h) return false;
    sx = c.from.x + Sample(X - c.to.x, c.from.w, c.to.w);
    sy = c.from.y + Sample(Y - c.to.y, c.from.h, c.to.h);
    return sx >= 0 && sy >= 0 && sx < src.width && sy < src.height;
}

const StretchCase kCases[] = {
    {{0, 0, 37, 23}, {0, 0, 37, 23}},    // identity
    {{3, 2, 30, 17}, {5, 4, 11, 7}},     // enlargement
    {{1, 1, 9, 5}, {0, 0, 37, 23}},      // reduction
    {{-7, -3, 40, 20}, {2, 1, 20, 10}},  // cut at the top-left of the destination
    {{20, 15, 40, 30}, {0, 0, 37, 23}},  // cut at the bottom-right
    {{0, 0, 37, 23}, {-5, -4, 30, 20}},  // source area above and left of the source
    {{2, 3, 31, 19}, {20, 10, 30, 20}},  // source area past its right and bottom
    {{0, 0, 37, 23}, {36, 22, 1, 1}},    // one source pixel everywhere
    {{5, 5, 0, 4}, {0, 0, 10, 10}},      // empty destination
    {{5, 5, 4, 4}, {0, 0, 10, -1}},      // empty source
    {{40, 0, 10, 10}, {0, 0, 10, 10}},   // wholly outside the destination
    {{0, 0, 10, 10}, {100, 0, 10, 10}},  // wholly outside the source
};

TEST(StretchRect, CopiesAndBlendsBySamplingTable) {
    Image src(37, 23, 1);
    for (const StretchCase& c : kCases) {
        for (bool alpha : {false, true}) {
            Image dst(37, 23, 2);
            const Image before = dst;
            StretchRect(dst.View(), c.to, src.View(), c.from, alpha);
            ExpectColours(
                dst, before,
                [&](int X, int Y) {
                    int sx, sy;
                    if (!Sampled(c, src, X, Y, sx, sy)) return before.Px(X, Y);
                    const uint32_t s = src.Px(sx, sy);
                    return alpha ? BlendPx(before.Px(X, Y), s, Chan(s, 3)) : s;
                },
                alpha ? "blend" : "copy");
        }
    }
}

TEST(StretchRect, EnlargementNeverSamplesPastTheSource) {
    // 3 columns over 1280: the rounding reaches 3 at the right end, which
    // must stay on the last column.
    Image src(3, 2, 3), dst(1280, 4, 4);
    const Image before = dst;
    StretchRect(dst.View(), {0, 0, 1280, 4}, src.View(), {0, 0, 3, 2}, false);
    ExpectColours(
        dst, before, [&](int X, int Y) { return src.Px(Sample(X, 3, 1280), Sample(Y, 2, 4)); }, "wide");
    EXPECT_EQ(dst.Colour(1279, 3), src.Colour(2, 1));
}

uint32_t Average(const Image& src, int x0, int y0, int n) {
    int sum[3] = {0, 0, 0};
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < 3; ++c) sum[c] += src.Ch(x0 + i, y0 + j, c);
    const int shift = n == 2 ? 2 : 4;
    return Rgb(sum[0] >> shift, sum[1] >> shift, sum[2] >> shift);
}

TEST(StretchSmooth, HalvesAndQuartersAverageOthersStretch) {
    Image src(41, 29, 5);
    struct Case {
        PixelRect to, from;
        int block;  // 0: the plain stretch
        bool smooth;
    } cases[] = {
        {{2, 1, 20, 14}, {1, 0, 40, 28}, 2, true},   {{0, 0, 10, 7}, {0, 1, 40, 28}, 4, true},
        {{-3, -2, 20, 14}, {1, 0, 40, 28}, 2, true},  // cut by the destination
        {{0, 0, 20, 14}, {10, 8, 40, 28}, 2, true},   // source blocks past the source end
        {{0, 0, 10, 7}, {-8, -4, 40, 28}, 4, true},   // and before its start
        {{0, 0, 20, 14}, {1, 0, 40, 28}, 0, false},   // no smoothing asked
        {{0, 0, 20, 15}, {1, 0, 40, 28}, 0, true},    // half in one extent only
        {{0, 0, 13, 9}, {0, 0, 40, 28}, 0, true},     // a third
    };
    for (const Case& c : cases) {
        Image dst(30, 20, 6);
        const Image before = dst;
        StretchSmooth(dst.View(), c.to, src.View(), c.from, c.smooth);
        ExpectColours(
            dst, before,
            [&](int X, int Y) {
                if (c.block == 0) {
                    int sx, sy;
                    return Sampled({c.to, c.from}, src, X, Y, sx, sy) ? src.Px(sx, sy) : before.Px(X, Y);
                }
                const int j = X - c.to.x, i = Y - c.to.y;
                if (j < 0 || i < 0 || j >= c.to.w || i >= c.to.h) return before.Px(X, Y);
                const int sx = c.from.x + j * c.block, sy = c.from.y + i * c.block;
                if (sx < 0 || sy < 0 || sx + c.block > src.width || sy + c.block > src.height) return before.Px(X, Y);
                return Average(src, sx, sy, c.block);
            },
            "smooth");
    }
}

}  // namespace
