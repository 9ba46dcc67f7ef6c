// Mosaic, blur, row wave, squeezes and smears against the laws, at every
// pixel, on odd and unequal picture sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/graphics/transition/blur.h"
#include "engine/graphics/transition/mosaic.h"
#include "engine/graphics/transition/rowwave.h"
#include "engine/graphics/transition/smear.h"
#include "engine/graphics/transition/squeeze.h"
#include "engine/graphics/transform/stretch.h"
#include "pictures.h"

namespace {

using namespace xftest;

// The average colour of src over [x0, x1) x [y0, y1), per channel.
uint32_t AreaAverage(const Image& src, int x0, int y0, int x1, int y1) {
    long sum[3] = {0, 0, 0};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 3; ++c) sum[c] += src.Ch(x, y, c);
    // Divides by the pixels really covered and drops the fraction. The rectangle must not be
    // empty, or this divides by zero.
    const long n = long(x1 - x0) * (y1 - y0);
    return Rgb(int(sum[0] / n), int(sum[1] / n), int(sum[2] / n));
}

// Builds the expected mosaic block by block in a second picture and compares the two over the
// whole destination.
TEST(Mosaic, BlocksOfTheirAverageFromTheTopLeft) {
    Image src(101, 67, 91), fresh(103, 65, 92);  // shared 101 x 65
    for (double p : {-1.0, 0.0, 0.5, 0.73, 1.0, 3.0}) {
        Image dst = fresh;
        Mosaic(dst.View(), src.View(), p);
        // Blocks grow from 8 to 40 pixels; 0.73 gives 31.36, so 31.
        const int n = int(Clamp01(p) * 32 + 8);
        Image want = fresh;
        for (int by = 0; by < 65; by += n) {
            for (int bx = 0; bx < 101; bx += n) {
                // Blocks cut off at the right or bottom average only their own pixels: with n = 24
                // the last column of blocks is 101 - 96 = 5 wide.
                const uint32_t c = AreaAverage(src, bx, by, std::min(bx + n, 101), std::min(by + n, 65));
                for (int y = by; y < std::min(by + n, 65); ++y)
                    for (int x = bx; x < std::min(bx + n, 101); ++x) want.Set(x, y, c);
            }
        }
        ExpectColours(
            dst, fresh, [&](int X, int Y) { return want.Px(X, Y); }, ("mosaic p=" + std::to_string(p)).c_str());
    }
}

// Checks pixels on both sides of a block border, so a block one pixel too large or too small is
// noticed.
TEST(Mosaic, EndsUseEightAndFortyPixelBlocks) {
    Image src(80, 80, 93);
    Image a(80, 80, 94), b(80, 80, 95);
    Mosaic(a.View(), src.View(), 0.0);
    Mosaic(b.View(), src.View(), 1.0);
    EXPECT_EQ(a.Colour(7, 7), a.Colour(0, 0));
    EXPECT_NE(a.Colour(8, 0), a.Colour(0, 0));
    EXPECT_EQ(a.Colour(0, 0), AreaAverage(src, 0, 0, 8, 8));
    EXPECT_EQ(b.Colour(39, 39), b.Colour(0, 0));
    EXPECT_EQ(b.Colour(0, 0), AreaAverage(src, 0, 0, 40, 40));
    EXPECT_EQ(b.Colour(40, 79), AreaAverage(src, 40, 40, 80, 80));
}

// A block's average has to be taken before its pixels are overwritten. Only colours are compared,
// because the two destinations start from different pictures.
TEST(Mosaic, WorksInPlace) {
    Image src(57, 33, 96);
    Image a = src, b(57, 33, 97);
    Mosaic(a.View(), a.View(), 0.4);
    Mosaic(b.View(), src.View(), 0.4);
    for (int y = 0; y < 33; ++y)
        for (int x = 0; x < 57; ++x) ASSERT_EQ(a.Colour(x, y), b.Colour(x, y));
}

TEST(BlurHorizontal, RowAverageWithinTheRadiusAlphaZero) {
    // The widths go from a single pixel, through 330, which is wider than the largest radius but
    // not its window of 641, to 700, which holds that window in full.
    for (int w : {1, 2, 7, 330, 700}) {
        Image src(w, 5, 101), fresh(w, 6, 102);
        for (double p : {-1.0, 0.0, 0.003, 0.004, 0.01, 0.3, 0.5, 1.0, 2.0}) {
            Image dst = fresh;
            BlurHorizontal(dst.View(), src.View(), p);
            // The small progress values sit around the switch to averaging: 0.003 gives radius 0,
            // 0.004 gives 1 and 0.01 gives 3.
            const int n = std::min(320, int(Clamp01(p) * 320));
            for (int y = 0; y < 6; ++y) {
                for (int x = 0; x < w; ++x) {
                    uint32_t want;
                    if (y >= 5)
                        want = fresh.Px(x, y);
                    else if (n <= 1)
                        want = (fresh.Px(x, y) & 0xFF000000u) | src.Colour(x, y);
                    else
                        want = AreaAverage(src, std::max(0, x - n), y, std::min(w, x + n + 1), y + 1);
                    ASSERT_EQ(dst.Px(x, y), want) << "w " << w << " p " << p << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(RowWave, ShiftsRowsAlongTheSineAndMovesThePhase) {
    Image src(97, 40, 111), fresh(99, 41, 112);
    WavePhase phase;
    phase.m_fPhase = 1.3f;
    for (double p : {0.0, 0.004, 0.02, 0.05, 0.5, 1.0}) {
        // The rows use the phase from before the call, so it is saved first. Each call then moves
        // it on by 0.1, even at p = 0, where the picture is only copied.
        const float phi = phase.m_fPhase;
        Image dst = fresh;
        RowWave(dst.View(), src.View(), p, phase);
        EXPECT_FLOAT_EQ(phase.m_fPhase, phi + 0.1f);
        ExpectColours(
            dst, fresh,
            [&](int X, int Y) {
                if (X >= 97 || Y >= 40) return fresh.Px(X, Y);
                if (p == 0) return src.Px(X, Y);
                // The shift is truncated toward zero. At p = 0.02 the phase has reached 1.5, so
                // row 0 moves by 25.6 x 0.997, that is 25 pixels, and its first 25 pixels become
                // 0.
                const int s = int(p * 1280 * std::sin(double(phi) + 0.05 * Y));
                const int sx = X - s;
                return sx >= 0 && sx < 97 ? src.Px(sx, Y) : 0u;
            },
            ("wave p=" + std::to_string(p)).c_str());
    }
}

TEST(RowWave, LeavesABlackGapOnTheSideTheRowLeaves) {
    Image src(64, 1, 113), dst(64, 1, 114);
    // Red starts at 1 so that no source pixel is black and a gap can't be mistaken for picture.
    src.Paint([](int x, int) { return 0xFF000000u | Rgb(x + 1, 200, 100); });
    WavePhase phase;
    phase.m_fPhase = float(3.14159265 / 2);  // sin = 1 on row 0: a shift to the right
    // The extra half pixel keeps the shift at 10 even if the sine of the rounded phase falls
    // slightly short of 1.
    RowWave(dst.View(), src.View(), 10.5 / 1280.0, phase);
    for (int x = 0; x < 10; ++x) EXPECT_EQ(dst.Colour(x, 0), 0u) << x;
    EXPECT_EQ(dst.Colour(10, 0), src.Colour(0, 0));
    phase.m_fPhase = float(3 * 3.14159265 / 2);  // sin = -1: to the left
    RowWave(dst.View(), src.View(), 10.5 / 1280.0, phase);
    for (int x = 54; x < 64; ++x) EXPECT_EQ(dst.Colour(x, 0), 0u) << x;
    EXPECT_EQ(dst.Colour(53, 0), src.Colour(63, 0));
}

// Counts the calls until the phase is back at 0. After 62 calls it is about 6.2 and the next step
// passes 2 pi. It has to restart at 0: carrying over the remainder of about 0.017 would keep the
// loop running.
TEST(RowWave, PhaseWrapsAfterTwoPi) {
    Image src(8, 8, 115), dst(8, 8, 116);
    WavePhase phase;
    int calls = 0;
    // The test on calls lets the loop begin while the phase is still 0; the limit of 100 below
    // ends it if the phase never returns.
    while (phase.m_fPhase > 0.0f || calls == 0) {
        RowWave(dst.View(), src.View(), 0.5, phase);
        ++calls;
        ASSERT_LE(phase.m_fPhase, 6.2831855f);
        ASSERT_LT(calls, 100);
    }
    EXPECT_EQ(calls, 63);  // 0.1 x 63 > 2 pi first
}

// The squeezes as stretches of the middle between black bars.
uint32_t StretchedPixel(const Image& src, int X, int Y, PixelRect to, PixelRect from) {
    // Finds the pixel's offset inside the target rectangle, scales it to the source rectangle and
    // adds that rectangle's corner. X and Y must lie inside the target.
    return src.Px(from.x + Sample(X - to.x, from.w, to.w), from.y + Sample(Y - to.y, from.h, to.h));
}

TEST(Squeeze, VerticalAndHorizontalBetweenBlackBars) {
    Image src(83, 47, 121), fresh(79, 51, 122);
    for (double p : {-0.3, 0.0, 0.2, 0.5, 0.9, 0.995, 1.0, 1.4}) {
        const double q = Clamp01(p);
        for (bool vertical : {true, false}) {
            Image dst = fresh;
            (vertical ? SqueezeVertical : SqueezeHorizontal)(dst.View(), src.View(), p);
            ExpectColours(
                dst, fresh,
                [&](int X, int Y) {
                    // Progress 0 is a plain copy of the shared area, not a stretch, so the rows
                    // below the source stay untouched. Progress 1 needs its own case too: the bars
                    // would be 25 rows each and leave one of the 51 rows showing.
                    if (q == 0) return X < 79 && Y < 47 ? src.Px(X, Y) : fresh.Px(X, Y);
                    if (q == 1) return 0u;
                    if (vertical) {
                        // The bars close in on the destination while the source is cropped on the
                        // other axis. At 0.5 they are 12 rows each, and the 27 rows between them
                        // show source columns 20 to 62.
                        const int b = int(q * 51 * 0.5), c = int(q * 83 * 0.5);
                        if (Y < b || Y >= 51 - b) return 0u;
                        return StretchedPixel(src, X, Y, {0, b, 79, 51 - 2 * b}, {c, 0, 83 - 2 * c, 47});
                    }
                    // The same with the axes swapped: at 0.5 the side bars are 19 columns each and
                    // 11 source rows are cropped at top and bottom.
                    const int d = int(q * 79 * 0.5), b = int(q * 47 * 0.5);
                    if (X < d || X >= 79 - d) return 0u;
                    return StretchedPixel(src, X, Y, {d, 0, 79 - 2 * d, 51}, {0, b, 83, 47 - 2 * b});
                },
                (std::string(vertical ? "squeeze-v" : "squeeze-h") + " p=" + std::to_string(p)).c_str());
        }
    }
}

TEST(RandomSmear, RunsOfRandomLengthOneColourEach) {
    Image src(301, 9, 131), fresh(300, 10, 132);  // shared 300 x 9
    for (double p : {-1.0, 0.0, 0.5, 1.0}) {
        for (bool average : {false, true}) {
            SmearRandom random, law;
            random.m_dwState = law.m_dwState = 77;
            Image dst = fresh;
            (average ? RandomSmearAverage : RandomSmear)(dst.View(), src.View(), p, random);
            // Runs are 1 to f pixels long, with f going from 16 to 272.
            const int f = int(Clamp01(p) * 256 + 16);
            Image want = fresh;
            uint32_t state = 77;
            for (int y = 0; y < 9; ++y) {
                for (int x = 0; x < 300;) {
                    // The generator is worked out here independently of SmearRandom, with one draw
                    // per run and no restart between rows. From state 77 the first draw is 290; at
                    // p = 0.5, f is 144, so 290 % 144 + 1 makes a run of 3 pixels.
                    state = state * 214013u + 2531011u;
                    const int n = std::min(int((state >> 16) & 0x7FFF) % f + 1, 300 - x);
                    // The plain smear takes the pixel in the middle of the run, after the run has
                    // been cut at the row's end; a run of 3 from column 0 uses column 1.
                    const uint32_t c = average ? AreaAverage(src, x, y, x + n, y + 1) : src.Colour(x + n / 2, y);
                    for (int i = x; i < x + n; ++i) want.Set(i, y, (want.Px(i, y) & 0xFF000000u) | c);
                    x += n;
                }
            }
            ExpectColours(
                dst, fresh, [&](int X, int Y) { return want.Px(X, Y); }, average ? "smear-avg" : "smear");
            // Equal end states show that no draw was added or left out, which the picture alone
            // might not reveal.
            EXPECT_EQ(random.m_dwState, state);
        }
    }
}

// A new generator must start as if seeded with 1: 1 x 214013 + 2531011 = 2745024, and its bits
// from 16 up give 41.
TEST(SmearRandom, IsTheClassicLibraryGenerator) {
    SmearRandom r;
    // The first values of the C library's rand() after srand(1).
    EXPECT_EQ(r.Next(), 41);
    EXPECT_EQ(r.Next(), 18467);
    EXPECT_EQ(r.Next(), 6334);
}

}  // namespace
