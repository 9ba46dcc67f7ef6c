// The screen waves: their shared amplitude and phase counters through the
// modes, the sideways row shifts and the band layout, against the laws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/graphics/transform/sway.h"
#include "engine/graphics/transition/screenwave.h"
#include "pictures.h"

namespace {

using namespace xftest;

TEST(Sway, NearestIntegersOfTheSine) {
    for (int k = 0; k < kSwayEntries; ++k)
        EXPECT_EQ(kSway[k], int(std::lround(32 + 32 * std::sin(2 * M_PI * k / 64)))) << k;
    EXPECT_EQ(kSway[16], 64);
    EXPECT_EQ(kSway[32], 32);
    EXPECT_EQ(kSway[48], 0);
    // A period is 64 entries, so index 64 repeats index 0. It has to exist because BandGroups
    // doubles a band phase of 0 to 32 before looking it up.
    EXPECT_EQ(kSway[64], 32);
}

// Stale counters go in first, so kWaveStart must clear them before the step that gives 2 and 1.
// One CScreenWave serves the whole test, and each block relies on the counters left by the block
// before.
TEST(ScreenWaveRows, AmplitudeRisesToSixtyFourAndWindsDown) {
    Image src(16, 8, 141), dst(16, 8, 142);
    CScreenWave w;
    w.m_nAmplitude = 30;
    w.m_nRowPhase = 17;
    EXPECT_EQ(w.ScreenWaveRows(dst.View(), src.View(), kWaveStart, true), 0);
    EXPECT_EQ(w.m_nAmplitude, 2);
    EXPECT_EQ(w.m_nRowPhase, 1);
    // Without a cap the amplitude would be 2 + 40 * 2 = 82.
    for (int i = 0; i < 40; ++i) EXPECT_EQ(w.ScreenWaveRows(dst.View(), src.View(), kWaveRun, true), 0);
    EXPECT_EQ(w.m_nAmplitude, 64);
    EXPECT_EQ(w.m_nRowPhase, 41);
    // A call that does not advance changes nothing in the run mode.
    w.ScreenWaveRows(dst.View(), src.View(), kWaveRun, false);
    EXPECT_EQ(w.m_nAmplitude, 64);
    EXPECT_EQ(w.m_nRowPhase, 41);
    // Falling by 2 per advancing step; done when it reaches 0.
    int steps = 0;
    // The call that reaches 0 returns non-zero and goes uncounted, so 32 calls give 31 steps. It
    // still advances the row phase, hence 41 + 32 = 73, which wraps to 9.
    while (w.ScreenWaveRows(dst.View(), src.View(), kWaveEnd, true) == 0) {
        ++steps;
        ASSERT_EQ(w.m_nAmplitude, 64 - 2 * steps);
        ASSERT_LT(steps, 40);
    }
    EXPECT_EQ(steps, 31);
    EXPECT_EQ(w.m_nAmplitude, 0);
    EXPECT_EQ(w.m_nRowPhase, (41 + 32) % 64);
}

// Without the advance each kWaveEnd call takes off 4 instead of a net 2, so the amplitude can step
// over 0. The end must be reported at or below 0, not just at 0.
TEST(ScreenWaveRows, WindingDownWithoutAdvancingStillEnds) {
    Image src(16, 8, 143), dst(16, 8, 144);
    CScreenWave w;
    w.m_nAmplitude = 6;
    EXPECT_EQ(w.ScreenWaveRows(dst.View(), src.View(), kWaveEnd, false), 0);
    EXPECT_EQ(w.m_nAmplitude, 2);
    EXPECT_EQ(w.ScreenWaveRows(dst.View(), src.View(), kWaveEnd, false), 1);
    EXPECT_EQ(w.m_nAmplitude, -2);  // the lower limit
}

TEST(ScreenWaveRows, EachRowShiftedByItsPhase) {
    Image src(83, 300, 145), fresh(85, 301, 146);  // shared 83 x 300
    // Amplitudes 2 and -2 give at most 64 / 128 in size, which truncates to no shift, while 64
    // moves rows by up to 16 pixels and 37 by up to 9.
    for (int amplitude : {64, 37, 2, -2}) {
        for (int k0 : {0, 29, 63}) {
            CScreenWave w;
            w.m_nAmplitude = amplitude;
            w.m_nRowPhase = k0;
            Image dst = fresh;
            w.ScreenWaveRows(dst.View(), src.View(), kWaveRun, false);
            ExpectColours(
                dst, fresh,
                [&](int X, int Y) {
                    if (X >= 83 || Y >= 300) return fresh.Px(X, Y);
                    // Two neighbouring rows share a phase. With amplitude 64, phase 16 shifts by
                    // -(64 * 32 / 128) = -16 and phase 48 by 16.
                    const int k = (k0 + Y / 2) % 64;
                    // Positive: to the right.
                    const int shift =
                        k <= 31 ? -(amplitude * (kSway[k] - 32) / 128) : (32 - kSway[k]) * amplitude / 128;
                    const int sx = X - shift;
                    return sx >= 0 && sx < 83 ? src.Px(sx, Y) : 0u;
                },
                ("rows A=" + std::to_string(amplitude) + " k0=" + std::to_string(k0)).c_str());
        }
    }
}

// The bands of the law: groups of equal steps, cut at phase 16 when they
// start at 15 or less, each stretched to the sum of (h - t).
struct Group {
    // The first band and the count select source rows; the height is in destination rows and can
    // be zero or negative when bands are one row high.
    int firstBand, bands, height;
};
std::vector<Group> BandGroups(int counter, int h) {
    std::vector<int> phase(60), step(60);
    for (int b = 0; b < 60; ++b) {
        phase[size_t(b)] = (counter + b) % 33;
        // Steps run from -2 to 2. With h = 12 and counter 0, phases 0-2 form a group of 36 rows,
        // phases 3-7 (step 1) one of 5 * 11 = 55, and phase 8 (step 2) one of 10.
        step[size_t(b)] = (kSway[2 * phase[size_t(b)]] - 32) / 16;
    }
    std::vector<Group> groups;
    int b = 0;
    while (b < 60) {
        Group g{b, 0, 0};
        const int start = phase[size_t(b)];
        // The body runs before the test, so each group takes at least one band and b always moves
        // on. The cut looks at the band just added, b - 1, which keeps phase 16 inside the group
        // it closes.
        do {
            g.height += h - step[size_t(b)];
            ++g.bands;
            ++b;
        } while (b < 60 && step[size_t(b)] == step[size_t(g.firstBand)] &&
                 !(start <= 15 && phase[size_t(b - 1)] == 16));
        groups.push_back(g);
    }
    return groups;
}

TEST(ScreenWaveBands, GroupsStretchedAndStackedFromTheTop) {
    // Band heights are 12, 12 with five rows left over, and 1.
    for (int height : {720, 725, 119}) {
        Image src(41, height, 151), fresh(41, height, 152);
        const int h = height / 60;
        for (int counter : {0, 5, 14, 16, 20, 32, 33}) {
            CScreenWave w;
            w.m_nBandPhase = counter;
            Image dst = fresh;
            EXPECT_EQ(w.ScreenWaveBands(dst.View(), src.View(), kWaveRun, true), 0);
            // The counter wraps when it is read, not when it is stored: 32 is stored back as 33,
            // and the next call takes 33 as 0.
            const int used = counter > 32 ? 0 : counter;
            EXPECT_EQ(w.m_nBandPhase, used + 1);
            Image want = fresh;
            int y = 0;
            for (const Group& g : BandGroups(used, h)) {
                const int srcY = g.firstBand * h;
                const int srcH = std::max(0, std::min(g.bands * h, height - srcY));
                // The groups need not add up to the picture. Counter 0 with h = 12 fills 717 rows
                // and leaves the last three alone; counter 16 would need 724, so its last group is
                // squeezed into the 7 rows that remain, not cropped.
                const int dstH = std::max(0, std::min(g.height, height - y));
                if (srcH > 0) {
                    for (int k = 0; k < dstH; ++k)
                        for (int x = 0; x < 41; ++x)
                            want.Set(x, y + k,
                                     (want.Px(x, y + k) & 0xFF000000u) | src.Colour(x, srcY + Sample(k, srcH, dstH)));
                }
                y += dstH;
            }
            ExpectColours(
                dst, fresh, [&](int X, int Y) { return want.Px(X, Y); },
                ("bands height " + std::to_string(height) + " counter " + std::to_string(counter)).c_str());
        }
    }
}

TEST(ScreenWaveBands, GroupsSplitAtPhaseSixteen) {
    // Counter 14: bands 0-2 have phases 14, 15, 16 (step 0) and bands 3-4
    // phases 17, 18 (step 0 too); the first group must stop at 16.
    const std::vector<Group> g = BandGroups(14, 12);
    ASSERT_GE(g.size(), 2u);
    EXPECT_EQ(g[0].bands, 3);
    EXPECT_EQ(g[1].firstBand, 3);
    EXPECT_EQ(g[1].bands, 2);
}

TEST(ScreenWaveBands, ModesSetTheSharedState) {
    Image src(8, 120, 153), dst(8, 120, 154);
    CScreenWave w;
    w.m_nAmplitude = 90;
    w.m_nRowPhase = 12;
    EXPECT_EQ(w.ScreenWaveBands(dst.View(), src.View(), kWaveRun, false), 0);
    EXPECT_EQ(w.m_nAmplitude, 64);
    EXPECT_EQ(w.m_nBandPhase, 0);  // not advanced
    EXPECT_EQ(w.ScreenWaveBands(dst.View(), src.View(), kWaveStart, true), 0);
    EXPECT_EQ(w.m_nAmplitude, 0);
    EXPECT_EQ(w.m_nRowPhase, 0);
    EXPECT_EQ(w.m_nBandPhase, 1);
    w.m_nAmplitude = 20;
    // The band wave has no winding down: kWaveEnd reports the end on its first call and clears the
    // amplitude from 20 at once.
    EXPECT_EQ(w.ScreenWaveBands(dst.View(), src.View(), kWaveEnd, true), 1);
    EXPECT_EQ(w.m_nAmplitude, 0);
}

TEST(ScreenWaveBands, TooFewRowsForBandsDrawNothing) {
    Image src(8, 59, 155), fresh(8, 59, 156);
    Image dst = fresh;
    CScreenWave w;
    // 59 / 60 gives a band height of 0. Comparing all bytes also covers alpha and padding.
    w.ScreenWaveBands(dst.View(), src.View(), kWaveRun, true);
    EXPECT_EQ(dst.bytes, fresh.bytes);
}

}  // namespace
