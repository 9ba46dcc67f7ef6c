// The sway and scatter tables, where the 64 particles start, and how one
// particle moves per step for each kind of weather.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/transform/sway.h"
#include "engine/graphics/weather/particle.h"
#include "engine/graphics/weather/tables.h"

namespace {

WeatherParticle Particle(int x, int y, int large, int sway = 0) {
    WeatherParticle p{};
    p.x = x;
    p.y = y;
    p.startX = 500;
    p.startY = -300;
    p.large = large;
    p.width = large ? 24 : 16;
    p.height = large ? 24 : 16;
    p.sway = sway;
    return p;
}

}  // namespace

TEST(WeatherTables, SwayFollowsTheSineAndScatterHoldsItsBounds) {
    constexpr double kPi = 3.14159265358979323846;
    for (int k = 0; k < kSwayEntries; ++k)
        EXPECT_EQ(kSway[k], int(std::lround(32 + 32 * std::sin(2 * kPi * k / 64)))) << k;
    EXPECT_EQ(kScatter[0], 38);
    EXPECT_EQ(kScatter[1], 7719);
    EXPECT_EQ(kScatter[31], 590);
    EXPECT_EQ(kScatter[63], 1102);
    for (int v : kScatter) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 32767);
    }
}

TEST(WeatherParticles, CreationPlacesColumnsHeightsAndPhases) {
    WeatherParticles ps;
    CreateParticles(ps);
    for (int i = 0; i < kWeatherParticles; ++i) {
        const WeatherParticle& p = ps[i];
        EXPECT_EQ(p.large, i < 16 ? 1 : 0);
        EXPECT_EQ(p.startX, i < 16 ? 40 + 80 * i : 13 + 26 * (i - 16)) << i;
        EXPECT_EQ(p.step, i % 16);
        EXPECT_EQ(p.sway, kScatter[i] % 65);
        EXPECT_EQ(p.startY, i == 0 ? -32 : -(kScatter[64 - i] % 720));
        EXPECT_LE(p.startY, 0);
        EXPECT_GT(p.startY, -720);
        EXPECT_EQ(p.x, p.startX);
        EXPECT_EQ(p.y, p.startY);
    }
    EXPECT_EQ(ps[15].startX, 1240);
    EXPECT_EQ(ps[63].startX, 1235);
    EXPECT_EQ(ps[1].startY, -382);   // 1102 mod 720
    EXPECT_EQ(ps[63].startY, -519);  // 7719 mod 720
    EXPECT_EQ(ps[7].sway, 45);       // 32285 mod 65
}

TEST(WeatherParticles, ResetDealsFramesPerClassAndTakesTheSpriteSize) {
    WeatherParticles ps;
    CreateParticles(ps);
    ps[3].x = 999;
    ps[40].y = 700;
    ResetParticles(ps, 16, 64, 24, 128, 16);
    for (int i = 0; i < kWeatherParticles; ++i) {
        EXPECT_EQ(ps[i].frame, i < 16 ? i : (i - 16) % 16) << i;
        EXPECT_EQ(ps[i].width, i < 16 ? 24 : 16);
        EXPECT_EQ(ps[i].height, i < 16 ? 128 : 64);
        EXPECT_EQ(ps[i].x, ps[i].startX);
        EXPECT_EQ(ps[i].y, ps[i].startY);
    }
    ResetParticles(ps, 16, 16, 24, 24, 1);
    for (const WeatherParticle& p : ps) EXPECT_EQ(p.frame, 0);
}

TEST(WeatherParticles, DriftingStepsFollowTheSwayOnScreenOnly) {
    // The drift is -1 below sway value 16, 0 up to 47, +1 from 48 on.
    for (int k = 0; k < kSwayEntries; ++k) {
        WeatherParticle p = Particle(600, 100, 0, k);
        MoveDrifting(p, 1);
        const int expect = kSway[k] < 16 ? -1 : kSway[k] < 48 ? 0 : 1;
        EXPECT_EQ(p.x - 600, expect) << "sway index " << k;
        EXPECT_EQ(p.y, 102);  // small: 2 pixels a step
        EXPECT_EQ(p.sway, k == 64 ? 0 : k + 1);
    }
    // Above the screen (and exactly at its top) a particle falls straight.
    for (int y : {-50, 0}) {
        WeatherParticle p = Particle(600, y, 1, 50);
        MoveDrifting(p, 1);
        EXPECT_EQ(p.x, 600);
        EXPECT_EQ(p.y, y + 3);  // large: 3 pixels a step
    }
}

struct StepCase {
    int x, y, large, sway;
    int x2, y2;  // after one step; (500, -300) is the start
};

TEST(WeatherParticles, DriftingWrapsOnTheRightAndRestartsBelowTheScreen) {
    const StepCase cases[] = {
        {1279, 100, 0, 16, -16, 102},  // sway 64 drifts +1 to 1280: back by 16 + 1280
        {1279, 100, 0, 0, 1279, 102},  // sway 32: no drift
        {600, 719, 0, 0, 600, 721},    // out of sight, not yet restarted
        {600, 720, 0, 0, 500, -300},   // 722 reached
        {600, 719, 1, 0, 600, 722},    // large ones restart one row later
        {600, 720, 1, 0, 500, -300},
    };
    for (const StepCase& c : cases) {
        WeatherParticle p = Particle(c.x, c.y, c.large, c.sway);
        MoveDrifting(p, 1);
        EXPECT_EQ(p.x, c.x2) << c.x << "," << c.y;
        EXPECT_EQ(p.y, c.y2) << c.x << "," << c.y;
    }
}

TEST(WeatherParticles, RainFallsFastSlantsAndWrapsBothSides) {
    const StepCase cases[] = {
        {600, 100, 0, 0, 576, 164},    // 24 left, 64 down
        {600, 100, 1, 0, 576, 228},    // large: 128 down
        {600, -40, 0, 0, 600, 24},     // above the screen: straight down
        {8, 100, 0, 0, 1280, 164},     // reaches -16 (gone on the left): to the right side
        {9, 100, 0, 0, -15, 164},      // -15 still shows a column
        {1290, -10, 1, 0, -14, 118},   // beyond the right edge: to the left side
        {600, 719, 0, 0, 576, 783},    // below the screen, not yet restarted
        {600, 720, 0, 0, 500, -300},   // 784 reached
        {600, 719, 1, 0, 576, 847},
        {600, 720, 1, 0, 500, -300},   // 848 reached
    };
    for (const StepCase& c : cases) {
        WeatherParticle p = Particle(c.x, c.y, c.large);
        MoveRain(p, 1);
        EXPECT_EQ(p.x, c.x2) << c.x << "," << c.y;
        EXPECT_EQ(p.y, c.y2) << c.x << "," << c.y;
    }
}

TEST(WeatherParticles, CountersAdvanceEveryStep) {
    WeatherParticle p = Particle(600, -100, 0);
    p.step = 15;
    p.frame = 15;
    MoveDrifting(p, 16);
    EXPECT_EQ(p.step, 0);
    EXPECT_EQ(p.frame, 0);
    MoveRain(p, 1);
    EXPECT_EQ(p.step, 1);
    EXPECT_EQ(p.frame, 0);
}
