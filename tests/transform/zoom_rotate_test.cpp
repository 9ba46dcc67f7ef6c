// Zooms about the screen centre, the rotated zoom and RotateRect, against
// the laws written out per pixel.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/transform/rotate.h"
#include "engine/graphics/transform/zoom.h"
#include "pictures.h"

namespace {

using namespace xftest;

constexpr int kW = 1280, kH = 720;

struct ZoomArea {
    PixelRect to, from;
};
// The two rectangles of a zoom by c, as the law states them.
ZoomArea Areas(double c) {
    // Enlarging fills the screen from a centred source window. For c = 1.7 that window is 752 x
    // 423 at (264, 148), both sizes truncated.
    if (c > 1) {
        const int w = int(kW / c), h = int(kH / c);
        return {{0, 0, kW, kH}, {(kW - w) / 2, (kH - h) / 2, w, h}};
    }
    if (c < 1) {
        const int w = int(c * kW), h = int(c * kH);
        // The centring here is not interchangeable with the one above for odd sizes. At c = 0.77
        // the width is 985 and x is 640 - 492 = 148, while (1280 - 985) / 2 would give 147.
        return {{640 - w / 2, 360 - h / 2, w, h}, {0, 0, kW, kH}};
    }
    return {{0, 0, kW, kH}, {0, 0, kW, kH}};
}

// The source position a zoomed destination pixel samples, if inside.
bool ZoomSample(const ZoomArea& a, int X, int Y, int& sx, int& sy) {
    // Only the destination rectangle needs testing: Areas keeps `from` inside the source, and
    // Sample stays inside `from`.
    if (X < a.to.x || Y < a.to.y || X >= a.to.x + a.to.w || Y >= a.to.y + a.to.h) return false;
    sx = a.from.x + Sample(X - a.to.x, a.from.w, a.to.w);
    sy = a.from.y + Sample(Y - a.to.y, a.from.h, a.to.h);
    return true;
}

class ZoomTest : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so every test starts from the same
    // source picture.
    Image src{kW, kH, 11};
};

TEST_F(ZoomTest, FactorTwoShowsTheCentredQuarterWindow) {
    Image dst(kW, kH, 12);
    const Image before = dst;
    // Filled with values that are all wrong, so the call has to write each field.
    PixelRect out{1, 2, 3, 4};
    ZoomAboutCentre(dst.View(), src.View(), 2.0, &out, true);
    EXPECT_EQ(out.x, 0);
    EXPECT_EQ(out.y, 0);
    EXPECT_EQ(out.w, kW);
    EXPECT_EQ(out.h, kH);
    ExpectColours(
        dst, before, [&](int X, int Y) { return src.Px(320 + Sample(X, 640, kW), 180 + Sample(Y, 360, kH)); }, "c = 2");
    EXPECT_EQ(dst.Colour(0, 0), src.Colour(320, 180));
    // The rounding would overshoot here: 0.5 + 639.5 = 640 is held at 639, giving column 320 + 639
    // = 959.
    EXPECT_EQ(dst.Colour(1279, 719), src.Colour(959, 539));
}

TEST_F(ZoomTest, FactorsAboveAndBelowOne) {
    // Smoothing is on throughout, but none of these factors is a half or a quarter, so plain
    // sampling must result. 255 shrinks the window to 5 x 2, and 255 / 256 leaves a border of a
    // few pixels that must not change.
    for (double c : {1.0, 1.7, 255.0, 0.3, 0.77, 255.0 / 256.0}) {
        Image dst(kW, kH, 13);
        const Image before = dst;
        PixelRect out;
        ZoomAboutCentre(dst.View(), src.View(), c, &out, true);
        const ZoomArea a = Areas(c);
        EXPECT_EQ(out.x, a.to.x) << c;
        EXPECT_EQ(out.y, a.to.y) << c;
        EXPECT_EQ(out.w, a.to.w) << c;
        EXPECT_EQ(out.h, a.to.h) << c;
        ExpectColours(
            dst, before,
            [&](int X, int Y) {
                int sx, sy;
                return ZoomSample(a, X, Y, sx, sy) ? src.Px(sx, sy) : before.Px(X, Y);
            },
            "zoom");
    }
}

TEST_F(ZoomTest, HalfSizeAveragesTwoByTwoWhenSmooth) {
    Image dst(kW, kH, 14);
    const Image before = dst;
    PixelRect out;
    ZoomAboutCentre(dst.View(), src.View(), 0.5, &out, true);
    EXPECT_EQ(out.x, 320);
    EXPECT_EQ(out.y, 180);
    ExpectColours(
        dst, before,
        [&](int X, int Y) {
            if (X < 320 || Y < 180 || X >= 960 || Y >= 540) return before.Px(X, Y);
            const int sx = (X - 320) * 2, sy = (Y - 180) * 2;
            uint32_t r = 0;
            for (int c = 0; c < 3; ++c) {
                const int sum =
                    src.Ch(sx, sy, c) + src.Ch(sx + 1, sy, c) + src.Ch(sx, sy + 1, c) + src.Ch(sx + 1, sy + 1, c);
                // The average rounds down, and the sum of at most 1020 still gives no more than
                // 255.
                r |= uint32_t(sum >> 2) << (8 * c);
            }
            return r;
        },
        "half");
}

TEST_F(ZoomTest, FactorZeroOrBelowDrawsNothing) {
    // NaN compares false with everything, so a check written as c <= 0 would let it through.
    for (double c : {0.0, -1.0, std::nan("")}) {
        Image dst(kW, kH, 15);
        const Image before = dst;
        PixelRect out{5, 5, 5, 5};
        ZoomAboutCentre(dst.View(), src.View(), c, &out, false);
        EXPECT_EQ(out.w, 0);
        EXPECT_EQ(out.h, 0);
        EXPECT_EQ(dst.bytes, before.bytes);
        ZoomRotate(dst.View(), src.View(), c, 30.0);
        EXPECT_EQ(dst.bytes, before.bytes);
    }
}

TEST_F(ZoomTest, ZoomRotateFollowsTheSevenBitRotation) {
    struct Case {
        double zoom, angle;
    } cases[] = {{1.0, 0.0}, {1.0, 90.0}, {2.0, 45.0}, {0.6, 200.0}, {255.0 / 17.0, 360.0}, {1.3, -33.0}};
    for (const Case& c : cases) {
        Image dst(kW, kH, 16);
        const Image before = dst;
        ZoomRotate(dst.View(), src.View(), c.zoom, c.angle);
        const double t = c.angle * 6.283185307 / 360;
        // The factors are truncated toward zero, not rounded: 45 degrees gives 90 for both, though
        // the product is about 90.5.
        const int s = int(std::sin(t) * 128), co = int(std::cos(t) * 128);
        const ZoomArea a = Areas(c.zoom);
        ExpectColours(
            dst, before,
            [&](int X, int Y) {
                int sx, sy;
                if (!ZoomSample(a, X, Y, sx, sy)) return before.Px(X, Y);
                // The pixel goes through the zoom first, and the position found there is then
                // turned about (640, 360) in units of 1/128 pixel.
                const int u = s * (sy - 360) + co * (sx - 640), v = co * (sy - 360) - s * (sx - 640);
                const int rx = int(std::floor(u / 128.0)) + 640, ry = int(std::floor(v / 128.0)) + 360;
                // The lower limits are -640 * 128 and -360 * 128, the same as rx < 0 and ry < 0. A
                // position off the source gives black, whereas pixels outside the zoomed rectangle
                // keep the old destination.
                if (u < -81920 || v < -46080 || rx >= kW || ry >= kH) return 0u;
                return src.Px(rx, ry);
            },
            "zoom-rotate");
    }
}

TEST(RotateRect, TakesTheRotatedSourcePixel) {
    Image src(45, 31, 21);
    // (x, y) places the area in the destination, w and h give its size, and (cx, cy) is the pivot,
    // counted from the area's corner and used as the same point in the source.
    struct Case {
        int x, y, w, h, cx, cy;
        double angle;
    } cases[] = {
        {0, 0, 45, 31, 22, 15, 0.0},   {3, 2, 45, 31, 22, 15, 30.0},  {-10, -5, 45, 31, 10, 20, 90.0},
        {20, 12, 45, 31, 0, 0, 180.0}, {0, 0, 60, 40, 30, 20, -45.0}, {5, 5, 0, 10, 3, 3, 10.0},
    };
    for (const Case& c : cases) {
        for (bool alpha : {false, true}) {
            Image dst(50, 36, 22);
            const Image before = dst;
            RotateRect(dst.View(), c.x, c.y, src.View(), c.w, c.h, c.cx, c.cy, c.angle, alpha);
            const double t = c.angle * 6.283185307 / 360;
            const int s = int(std::sin(t) * 128), co = int(std::cos(t) * 128);
            ExpectColours(
                dst, before,
                [&](int X, int Y) {
                    const int j = X - c.x, i = Y - c.y;
                    if (j < 0 || i < 0 || j >= c.w || i >= c.h) return before.Px(X, Y);
                    const int sx = c.cx + int(std::floor(((j - c.cx) * co + (i - c.cy) * s) / 128.0));
                    const int sy = c.cy + int(std::floor(((i - c.cy) * co - (j - c.cx) * s) / 128.0));
                    // Unlike ZoomRotate, a position off the source leaves the destination pixel as
                    // it was. The 60 x 40 case reaches this even without much turning, being
                    // larger than the 45 x 31 source.
                    if (sx < 0 || sy < 0 || sx >= src.width || sy >= src.height) return before.Px(X, Y);
                    const uint32_t p = src.Px(sx, sy);
                    // The source's own alpha is the weight out of 256, so 255 does not quite
                    // replace the pixel: 255 over 0 gives 254.
                    return alpha ? BlendPx(before.Px(X, Y), p, Chan(p, 3)) : p;
                },
                "rotate");
        }
    }
}

TEST(RotateRect, RightAngleMapsRowsToColumns) {
    // 90 degrees: s = 128, c = 0 (cos truncates to 0), so (j, i) takes
    // (cx + i - cy, cy - j + cx).
    Image src(9, 9, 23), dst(9, 9, 24);
    RotateRect(dst.View(), 0, 0, src.View(), 9, 9, 4, 4, 90.0, false);
    // For (0, 0) the source is (4 + 0 - 4, 4 - 0 + 4) = (0, 8); the pivot (4, 4) maps to itself.
    EXPECT_EQ(dst.Colour(0, 0), src.Colour(0, 8));
    EXPECT_EQ(dst.Colour(8, 0), src.Colour(0, 0));
    EXPECT_EQ(dst.Colour(4, 4), src.Colour(4, 4));
}

}  // namespace
