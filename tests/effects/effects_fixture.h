// Sprite effects seen from outside: a game folder with a blue background
// and a red square sprite, runs of the headless runner with frames dumped
// at chosen times, and where the red square (or the shaken scene) lies in
// each frame.
#pragma once
#include <string>
#include <vector>

#include "scenario/scenario_fixture.h"

namespace effects {

using scenario::Frame;
using scenario::Rgb;

constexpr Rgb kBlue{160, 0, 0};
constexpr Rgb kRed{0, 0, 255};
constexpr int kSquare = 100;

// The bounding box of the pixels whose red byte reaches `threshold`, and
// the strongest red inside it.
struct Box {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    int red = 0;
    bool Seen() const { return x1 >= x0; }
};

inline Box RedBox(const Frame& f, int threshold = 24) {
    Box b;
    b.x0 = f.width;
    b.y0 = f.height;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            const Rgb c = f.At(x, y);
            if (c.r < threshold) continue;
            b.x0 = std::min(b.x0, x);
            b.y0 = std::min(b.y0, y);
            b.x1 = std::max(b.x1, x);
            b.y1 = std::max(b.y1, y);
            b.red = std::max<int>(b.red, c.r);
        }
    return b;
}

// The left edges of the red runs along row y (the copies of a ghost image).
inline std::vector<int> RedRuns(const Frame& f, int y, int threshold = 24) {
    std::vector<int> starts;
    bool in = false;
    for (int x = 0; x < f.width; ++x) {
        const bool red = f.At(x, y).r >= threshold;
        if (red && !in) starts.push_back(x);
        in = red;
    }
    return starts;
}

// How far the blue background is shifted: black columns on the left give
// a positive X, on the right a negative one; rows alike.
inline std::pair<int, int> SceneShift(const Frame& f) {
    auto black = [&](int x, int y) { return f.At(x, y).b < 40; };
    int left = 0, right = 0, top = 0, bottom = 0;
    while (left < 64 && black(left, 360)) ++left;
    while (right < 64 && black(f.width - 1 - right, 360)) ++right;
    while (top < 64 && black(640, top)) ++top;
    while (bottom < 64 && black(640, f.height - 1 - bottom)) ++bottom;
    return {left > 0 ? left : -right, top > 0 ? top : -bottom};
}

class EffectRun : public scenario::ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        Picture("bg.bmp", texttest::Solid(1280, 720, kBlue));
        Picture("red.bmp", texttest::Solid(kSquare, kSquare, kRed));
        Picture("red32.abm", texttest::Solid(kSquare, kSquare, kRed));
    }
    // The blue background, `setup`, a cut, a second's wait, then `effect`
    // (its start lands between 1000 and 1100 ms) and a long wait.
    void Effect(const std::string& setup, const std::string& effect) {
        Story("bgon(\"bg\",0,0)\n" + setup + "ud(OL_CUTIN)\nwait(1000)\n" + effect + "\nwait(3000)\n");
    }
    // Runs with frames dumped at each of `times`.
    nlohmann::json RunDumping(const std::vector<uint32_t>& times) {
        std::vector<std::string> opts;
        for (uint32_t ms : times)
            for (auto& o : DumpAt(ms)) opts.push_back(o);
        return Run(opts);
    }
};

}  // namespace effects
