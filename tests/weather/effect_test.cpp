// CWeather: starting, stopping and the pending kind, the fade law, the
// skip flag, and drawing every particle clipped at the screen edges,
// checked against a per-pixel drawing of the same particles.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/graphics/weather/effect.h"
#include "fixtures.h"

namespace {

using wtest::Screen;

// Each test gets a fresh, initialised effect. Reference redraws the particle list pixel by pixel
// from the effect's own sheets and opacity, and ExpectFrameMatches compares that with what Draw
// produced.
class Weather : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(weather.Init(&skip), 1); }

    // The frame as a reference drawing: every particle in list order,
    // pixel by pixel, whatever part of it lies on the screen.
    void Reference(Screen& s) const {
        // Only the off state is handled here, not the skip flag, so the comparison holds only
        // while skip is 0.
        if (weather.State() == kWeatherOff) return;
        for (const WeatherParticle& p : weather.Particles()) {
            // A shortcut only: such a particle has no pixel on the screen, and the per-pixel test
            // below would drop them all.
            if (p.x < -p.width || p.y < -p.height) continue;
            const CBuffer& sheet = weather.Sheet(weather.Kind(), p.large);
            for (int j = 0; j < p.height; ++j)
                for (int i = 0; i < p.width; ++i) {
                    const int x = p.x + i, y = p.y + j;
                    if (x < 0 || y < 0 || x >= s.width || y >= s.height) continue;
                    // The frames of a sheet are stacked downwards: row 5 of frame 3 in a
                    // 24-pixel-high sprite is sheet row 3 * 24 + 5 = 77.
                    const uint8_t* src = sheet.m_pPixels + size_t(p.frame * p.height + j) * sheet.m_Pitch + i * 4;
                    wtest::BlendPixel(s.At(x, y), src, weather.Opacity());
                }
        }
    }

    // The assertion sits in a helper, so a mismatch leaves the helper and the calling test runs
    // on.
    void ExpectFrameMatches(const char* what) {
        Screen drawn(1280, 720, 40), expect(1280, 720, 40);
        weather.Draw(drawn.View());
        Reference(expect);
        ASSERT_TRUE(drawn.pixels == expect.pixels) << what;
    }

    // Declared before the effect, so the flag whose address Init receives is destroyed after it.
    int skip = 0;
    CWeather weather;
};

}  // namespace

TEST_F(Weather, StartClampsTheKind) {
    // Kinds above the range become 0 and negative ones become 2. No Stop comes between the cases,
    // so this also shows that a running effect takes a new kind at once.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {5, 0}, {-1, 2}, {-7, 2}};
    for (auto [asked, kind] : cases) {
        weather.Start(asked);
        EXPECT_EQ(weather.State(), kWeatherOn);
        EXPECT_EQ(weather.Kind(), kind) << asked;
        EXPECT_EQ(weather.Opacity(), 255);
        EXPECT_EQ(weather.PendingKind(), kWeatherNone);
    }
}

TEST_F(Weather, FadeLosesAQuarterPerStepAndEndsBelowSixteen) {
    weather.Start(0);
    weather.Stop();
    ASSERT_EQ(weather.State(), kWeatherFading);
    // Each step takes off a quarter rounded down: 255 - 63 = 192, then 192 - 48 = 144. The last
    // step would give 16 - 4 = 12, which is below 16 and so becomes 0.
    const int expect[] = {192, 144, 108, 81, 61, 46, 35, 27, 21, 16, 0};
    for (int o : expect) {
        weather.Update(1);
        EXPECT_EQ(weather.Opacity(), o);
    }
    EXPECT_EQ(weather.State(), kWeatherOff);
    // Redraws without advancing change nothing.
    weather.Start(1);
    weather.Stop();
    weather.Update(0);
    EXPECT_EQ(weather.Opacity(), 255);
    EXPECT_EQ(weather.State(), kWeatherFading);
}

TEST_F(Weather, ANewKindWaitsForTheFadeToFinish) {
    weather.Start(0);
    // Moves the snow away from its start places, so the check on the rain below proves that the
    // particles were put back.
    for (int i = 0; i < 30; ++i) weather.Update(1);
    weather.Stop();
    weather.Start(4);  // clamped to snow before it waits
    // Only one kind can wait, and the later call replaces the earlier one.
    weather.Start(1);
    EXPECT_EQ(weather.Kind(), kWeatherSnow);
    EXPECT_EQ(weather.PendingKind(), kWeatherRain);
    int steps = 0;
    // The limit keeps the test from hanging if the kind never changes.
    while (weather.Kind() == kWeatherSnow && steps < 100) {
        EXPECT_EQ(weather.State(), kWeatherFading);
        weather.Update(1);
        ++steps;
    }
    EXPECT_EQ(steps, 11);  // the fade of 255 takes 11 steps
    EXPECT_EQ(weather.State(), kWeatherOn);
    EXPECT_EQ(weather.Kind(), kWeatherRain);
    EXPECT_EQ(weather.Opacity(), 255);
    EXPECT_EQ(weather.PendingKind(), kWeatherNone);
    // The new rain started from the start places and then took its first
    // step in the same update.
    for (const WeatherParticle& p : weather.Particles()) {
        EXPECT_EQ(p.y, p.startY + (p.large ? 128 : 64));
        EXPECT_EQ(p.height, p.large ? 128 : 64);
    }
}

TEST_F(Weather, StopAndResetOnlyActOnARunningEffect) {
    weather.Stop();
    EXPECT_EQ(weather.State(), kWeatherOff);
    weather.Start(2);
    weather.Stop();
    weather.Start(0);
    weather.Reset();
    EXPECT_EQ(weather.State(), kWeatherOff);
    EXPECT_EQ(weather.PendingKind(), kWeatherNone);
    // More steps than the 11 a full fade takes, so a kind that was still waiting would have
    // started by now.
    for (int i = 0; i < 20; ++i) weather.Update(1);
    EXPECT_EQ(weather.State(), kWeatherOff);  // the forgotten kind never starts
}

TEST_F(Weather, SmallSnowFallsTwoPixelsAndDriftsAtMostOne) {
    weather.Start(0);
    WeatherParticles before = weather.Particles();
    // Long enough to include restarts: the large flake that starts at -32 needs 252 steps of 3
    // pixels to pass the bottom.
    for (int step = 0; step < 400; ++step) {
        weather.Update(1);
        for (int i = 0; i < kWeatherParticles; ++i) {
            const WeatherParticle &a = before[i], &b = weather.Particles()[i];
            if (b.y == b.startY && b.x == b.startX && a.y > 700) continue;  // restarted
            EXPECT_EQ(b.y - a.y, a.large ? 3 : 2);
            // A small flake at 1279 that drifts to 1280 is set back by its width and the screen
            // width, to -16. That jump is not a drift, so it is left out of the limit below.
            if (b.x == a.x + 1 - a.width - 1280) continue;  // wrapped on the right
            EXPECT_LE(std::abs(b.x - a.x), 1);
            // The height before the step decides: a flake at or above the top edge falls straight.
            if (a.y <= 0) {
                EXPECT_EQ(b.x, a.x);
            }
        }
        before = weather.Particles();
    }
}

TEST_F(Weather, PetalsTurnAFrameEveryStep) {
    weather.Start(2);
    const WeatherParticles start = weather.Particles();
    // Twenty steps exceed the 16 frames, so every particle passes from frame 15 back to 0 at least
    // once.
    for (int step = 1; step <= 20; ++step) {
        weather.Update(1);
        for (int i = 0; i < kWeatherParticles; ++i)
            EXPECT_EQ(weather.Particles()[i].frame, (start[i].frame + step) % 16);
    }
}

TEST_F(Weather, TheSkipFlagHoldsTheParticlesAndHidesThem) {
    weather.Start(1);
    weather.Update(1);
    const WeatherParticles held = weather.Particles();
    skip = 1;
    weather.Update(1);
    // Compares the whole particles, so their frames and counters must stand still as well as their
    // positions.
    EXPECT_EQ(std::memcmp(&held, &weather.Particles(), sizeof held), 0);
    Screen s(1280, 720, 40), untouched(1280, 720, 40);
    weather.Draw(s.View());
    EXPECT_TRUE(s.pixels == untouched.pixels);
    // The fade goes on while skipping.
    weather.Stop();
    weather.Update(1);
    EXPECT_EQ(weather.Opacity(), 192);
    skip = 0;
    weather.Update(1);
    // Movement resumes once the flag is cleared, even though the effect is still fading.
    EXPECT_NE(std::memcmp(&held, &weather.Particles(), sizeof held), 0);
}

TEST_F(Weather, DrawingClipsAtEveryScreenEdge) {
    for (int kind : {kWeatherSnow, kWeatherRain, kWeatherPetals}) {
        SCOPED_TRACE(kind);
        weather.Start(kind);
        bool top = false, left = false, right = false, bottom = false;
        for (int step = 0; step < 3000 && !(top && left && right && bottom); ++step) {
            bool edge = false;
            for (const WeatherParticle& p : weather.Particles()) {
                // Each test is strict on both sides, so the particle has at least one row or
                // column on the screen and one beyond the edge.
                const bool t = p.y < 0 && p.y > -p.height && p.x >= 0;
                const bool l = p.x < 0 && p.x > -p.width && p.y >= 0;
                const bool r = p.x > 1280 - p.width && p.x < 1280 && p.y >= 0;
                const bool b = p.y > 720 - p.height && p.y < 720;
                // Only the first crossing of each edge asks for a comparison, which limits the
                // slow per-pixel drawing to four frames per kind.
                edge |= (t && !top) || (l && !left) || (r && !right) || (b && !bottom);
                top |= t;
                left |= l;
                right |= r;
                bottom |= b;
            }
            if (edge) ExpectFrameMatches("a frame with a particle newly across an edge");
            weather.Update(1);
        }
        // The message prints the four flags in this order, so 1101 means that no particle crossed
        // the right edge.
        EXPECT_TRUE(top && left && right && bottom) << top << left << right << bottom;
    }
}

TEST_F(Weather, FadingParticlesAreDrawnAtTheEffectsOpacity) {
    weather.Start(2);
    // Particles start at or above the top edge, so they need time to spread over the screen before
    // the frames are worth comparing.
    for (int i = 0; i < 200; ++i) weather.Update(1);
    weather.Stop();
    for (int i = 0; i < 3; ++i) {
        weather.Update(1);
        ExpectFrameMatches("fading");
    }
    EXPECT_EQ(weather.Opacity(), 108);
}

TEST(WeatherLifetime, WithoutInitOrAfterReleaseNothingStarts) {
    CWeather weather;
    // Before Init a start is ignored without an error, and the state stays off.
    weather.Start(0);
    EXPECT_EQ(weather.State(), kWeatherOff);
    ASSERT_EQ(weather.Init(nullptr), 1);
    weather.Start(0);
    EXPECT_EQ(weather.State(), kWeatherOn);
    weather.Release();
    EXPECT_EQ(weather.State(), kWeatherOff);
    weather.Start(1);
    EXPECT_EQ(weather.State(), kWeatherOff);
    // Release also gives up the sheets, so no pixels remain to be read.
    EXPECT_EQ(weather.Sheet(kWeatherRain, true).m_pPixels, nullptr);
}
