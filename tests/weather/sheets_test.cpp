// The six built-in sprite sheets: each decodes from its picture file to the
// size of its particles, and each looks like what it is meant to be (a
// round flake, a streak slanted like the fall, a pink blossom that turns).
// Also the checks of the effect-picture decoder on files that are not
// sheets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "engine/graphics/weather/effect.h"
#include "engine/graphics/weather/picture.h"
#include "resources/tav28/weather_sprites.h"

namespace {

struct SheetCase {
    const char* name;
    int kind;
    bool large;
    int width, frameHeight, frames;
};

const SheetCase kSheets[] = {
    {"SNOW01", kWeatherSnow, false, 16, 16, 1},    {"SNOW02", kWeatherSnow, true, 24, 24, 1},
    {"RAIN01", kWeatherRain, false, 16, 64, 1},    {"RAIN02", kWeatherRain, true, 24, 128, 1},
    {"HANA01", kWeatherPetals, false, 16, 16, 16}, {"HANA02", kWeatherPetals, true, 24, 24, 16},
};

struct Frame {
    const uint8_t* px;
    int w, h;
    const uint8_t* At(int x, int y) const { return px + (size_t(y) * w + x) * 4; }
    int Alpha(int x, int y) const { return At(x, y)[3]; }
};

Frame FrameOf(const CBuffer& b, int frameHeight, int k) {
    return {b.m_pPixels + size_t(k) * frameHeight * b.m_Pitch, b.Width(), frameHeight};
}

// Alpha-weighted centre of a frame.
void Centroid(const Frame& f, double& cx, double& cy) {
    double sum = 0;
    cx = cy = 0;
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x) {
            sum += f.Alpha(x, y);
            cx += f.Alpha(x, y) * x;
            cy += f.Alpha(x, y) * y;
        }
    cx /= sum;
    cy /= sum;
}

}  // namespace

TEST(WeatherSheets, EachResourceDecodesToTheSizeOfItsParticles) {
    for (const SheetCase& s : kSheets) {
        SCOPED_TRACE(s.name);
        const std::vector<uint8_t> file = LoadWeatherResource(s.name);
        ASSERT_GT(file.size(), 54u);
        EXPECT_EQ(int8_t(file[28]), 32);  // colour AlphaRun
        CBuffer sheet;
        ASSERT_EQ(DecodeEffectPicture(file.data(), file.size(), sheet, nullptr), kEffectPictureOk);
        EXPECT_EQ(sheet.Width(), s.width);
        EXPECT_EQ(sheet.Height(), s.frameHeight * s.frames);
    }
    EXPECT_TRUE(LoadWeatherResource("SNOW03").empty());
    EXPECT_TRUE(LoadWeatherResource("snow01").empty());  // resource names match exactly
}

TEST(WeatherSheets, TheEffectHoldsTheDecodedSheets) {
    CWeather weather;
    ASSERT_EQ(weather.Init(nullptr), 1);
    for (const SheetCase& s : kSheets) {
        SCOPED_TRACE(s.name);
        const CBuffer& sheet = weather.Sheet(s.kind, s.large);
        const std::vector<uint8_t> file = LoadWeatherResource(s.name);
        CBuffer again;
        ASSERT_EQ(DecodeEffectPicture(file.data(), file.size(), again, nullptr), kEffectPictureOk);
        ASSERT_EQ(sheet.Height(), again.Height());
        EXPECT_EQ(0, std::memcmp(sheet.m_pPixels, again.m_pPixels, size_t(sheet.m_Pitch) * sheet.Height()));
    }
}

TEST(WeatherSheets, EveryFrameIsASoftSpriteInsideItsCell) {
    CWeather weather;
    ASSERT_EQ(weather.Init(nullptr), 1);
    for (const SheetCase& s : kSheets) {
        const CBuffer& sheet = weather.Sheet(s.kind, s.large);
        for (int k = 0; k < s.frames; ++k) {
            SCOPED_TRACE(std::string(s.name) + " frame " + std::to_string(k));
            const Frame f = FrameOf(sheet, s.frameHeight, k);
            int visible = 0, partial = 0;
            for (int y = 0; y < f.h; ++y)
                for (int x = 0; x < f.w; ++x) {
                    visible += f.Alpha(x, y) > 0;
                    partial += f.Alpha(x, y) > 0 && f.Alpha(x, y) < 255;
                    // Fully clear pixels carry no colour.
                    if (f.Alpha(x, y) == 0) {
                        EXPECT_EQ(f.At(x, y)[0] | f.At(x, y)[1] | f.At(x, y)[2], 0);
                    }
                }
            EXPECT_GT(visible, 8);
            EXPECT_GT(partial, 4);  // anti-aliased edges
            // Nothing touches the corners, so no sprite shows a cut edge.
            EXPECT_EQ(f.Alpha(0, 0) + f.Alpha(f.w - 1, 0) + f.Alpha(0, f.h - 1) + f.Alpha(f.w - 1, f.h - 1), 0);
        }
    }
}

TEST(WeatherSheets, FlakesAreRoundAndWhite) {
    CWeather weather;
    ASSERT_EQ(weather.Init(nullptr), 1);
    for (bool large : {false, true}) {
        const CBuffer& sheet = weather.Sheet(kWeatherSnow, large);
        const Frame f = FrameOf(sheet, sheet.Height(), 0);
        const int c = f.w / 2;
        EXPECT_GT(f.Alpha(c, c), 200);
        const uint8_t* mid = f.At(c, c);
        EXPECT_GT(std::min({mid[0], mid[1], mid[2]}), 230);
        // Round: the pixels at one distance from the centre, right, left,
        // below and above it, have about the same alpha (the centre lies
        // between pixels c - 1 and c).
        const int near = c + f.w / 3, far = f.w - 1 - near;
        const int right = f.Alpha(near, c);
        EXPECT_GT(right, 0);
        for (int a : {f.Alpha(far, c), f.Alpha(c, near), f.Alpha(c, far)}) EXPECT_NEAR(a, right, 40);
    }
}

TEST(WeatherSheets, DropsRunFromUpperRightToALowerLeftHead) {
    CWeather weather;
    ASSERT_EQ(weather.Init(nullptr), 1);
    for (bool large : {false, true}) {
        const CBuffer& sheet = weather.Sheet(kWeatherRain, large);
        const Frame f = FrameOf(sheet, sheet.Height(), 0);
        auto rowCentre = [&](int y) {
            double sum = 0, x0 = 0;
            for (int x = 0; x < f.w; ++x) {
                sum += f.Alpha(x, y);
                x0 += f.Alpha(x, y) * x;
            }
            return sum > 0 ? x0 / sum : -1.0;
        };
        const double upper = rowCentre(f.h / 4), lower = rowCentre(f.h * 3 / 4);
        ASSERT_GE(upper, 0);
        ASSERT_GE(lower, 0);
        EXPECT_GT(upper - lower, f.w / 4.0);  // slanted like the fall, to the left
        int top = 0, bottom = 0;
        for (int x = 0; x < f.w; ++x) {
            top = std::max(top, f.Alpha(x, f.h / 4));
            bottom = std::max(bottom, f.Alpha(x, f.h * 3 / 4));
        }
        EXPECT_LT(top, bottom);  // a faint tail, a brighter head
        // Thin: no row is more than a few pixels wide.
        for (int y = 0; y < f.h; ++y) {
            int wide = 0;
            for (int x = 0; x < f.w; ++x) wide += f.Alpha(x, y) > 0;
            EXPECT_LE(wide, 5) << "row " << y;
        }
    }
}

TEST(WeatherSheets, BlossomsArePinkAndTurnThroughSixteenDifferentFrames) {
    CWeather weather;
    ASSERT_EQ(weather.Init(nullptr), 1);
    for (bool large : {false, true}) {
        const CBuffer& sheet = weather.Sheet(kWeatherPetals, large);
        const int fh = sheet.Height() / 16;
        std::set<std::vector<uint8_t>> distinct;
        for (int k = 0; k < 16; ++k) {
            const Frame f = FrameOf(sheet, fh, k);
            distinct.insert(std::vector<uint8_t>(f.px, f.px + size_t(f.w) * f.h * 4));
            // Opaque pixels are pink: red above green and blue.
            for (int y = 0; y < f.h; ++y)
                for (int x = 0; x < f.w; ++x)
                    if (f.Alpha(x, y) == 255) {
                        const uint8_t* p = f.At(x, y);
                        EXPECT_GT(p[2], p[1]);
                        EXPECT_GE(p[2], p[0]);
                    }
            // Each frame stays centred in its cell while it turns.
            double cx, cy;
            Centroid(f, cx, cy);
            EXPECT_NEAR(cx, f.w / 2.0 - 0.5, 1.5);
            EXPECT_NEAR(cy, f.h / 2.0 - 0.5, 1.5);
        }
        EXPECT_EQ(distinct.size(), 16u);
    }
}

TEST(EffectPicture, RefusesOtherKindsAndDamagedStreamsWithoutTouchingTheBuffer) {
    std::vector<uint8_t> good = LoadWeatherResource("SNOW01");
    CBuffer out;
    ASSERT_EQ(DecodeEffectPicture(good.data(), good.size(), out, nullptr), kEffectPictureOk);
    const std::vector<uint8_t> before(out.m_pPixels, out.m_pPixels + 16 * 16 * 4);

    std::vector<uint8_t> kind24 = good;
    kind24[28] = 24;
    std::vector<uint8_t> wider = good;
    wider[18] = 17;  // the stream no longer codes every pixel
    std::vector<uint8_t> offset = good;
    offset[10] = 0xFF;
    offset[11] = 0xFF;
    const std::vector<uint8_t> cases[] = {
        std::vector<uint8_t>(good.begin(), good.begin() + 40),  // shorter than the header
        std::vector<uint8_t>(good.begin(), good.end() - 1),     // stream cut short
        kind24,
        wider,
        offset,
    };
    for (const auto& file : cases) {
        EXPECT_EQ(DecodeEffectPicture(file.data(), file.size(), out, nullptr), kEffectPictureDamaged);
        ASSERT_EQ(out.Width(), 16);
        EXPECT_EQ(std::vector<uint8_t>(out.m_pPixels, out.m_pPixels + 16 * 16 * 4), before);
    }
    EXPECT_EQ(DecodeEffectPicture(nullptr, 0, out, nullptr), kEffectPictureDamaged);
}
