/*
 * Turns the time or step of a sprite effect into positions, opacities, offsets and rectangles, and
 * copies the torn scene. No state is kept between calls: the effect service holds the step
 * counters and start times, passes them in, and hands the results to the drawing code. Times must
 * lie below their duration, and durations and step counts must be positive, because they are
 * divisors.
 */
#include "engine/scene/effects/laws.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kTearStep = 45;
// The tear grows for steps 0 to 7 and then stays at 45 x 7 = 315 pixels.
constexpr int kTearLastGrowth = 7;
constexpr int kTearEdge = 1200;
constexpr int kSquashRows = 45;     // b = 45 k
constexpr int kSquashColumns = 80;  // e = 80 k

// The screen a whole-scene law works on.
constexpr int kW = 1280;
constexpr int kH = 720;

}  // namespace

// The product is taken in 64 bits, as delta x t can leave 32. Division cuts toward zero: from 100,
// delta -50, t 250, T 1000 gives 100 - 12 = 88.
int32_t MoveAt(int32_t from, int32_t delta, uint32_t t, int32_t T) {
    return from + int32_t(int64_t(delta) * int64_t(t) / T);
}

int FadeInAt(uint32_t t, int32_t T) { return int(255 * int64_t(t) / T); }

// Taken from FadeInAt so the two add up to 255 at any t: halfway they are 127 and 128.
int FadeOutAt(uint32_t t, int32_t T) { return 255 - FadeInAt(t, T); }

int ShakeFrames(int32_t kind) {
    if (kind == 48 || kind == 49) return 6;
    if (kind == 50 || kind == 51) return 4;
    return 0;
}

EffectOffset ShakeOffset(int32_t kind, int step) {
    static const EffectOffset kRound[4] = {{0, 8}, {8, 0}, {0, -8}, {-8, 0}};
    static const EffectOffset kRoundBack[4] = {{0, 8}, {-8, 0}, {0, -8}, {8, 0}};
    const int swing = step % 2 == 0 ? -8 : 8;
    switch (kind) {
    case 48:
        return {swing, 0};
    case 49:
        return {0, swing};
    case 50:
        return kRound[step & 3];
    case 51:
        return kRoundBack[step & 3];
    default:
        return {};
    }
}

// The amplitude shrinks evenly from full at step 0. With (10, 4) over 5 steps, step 1 has
// magnitudes 8 and 3 (3.2 cut), and as 10 >= 4 the offset is (8, -3).
EffectOffset QuakeOffset(int32_t a2, int32_t a3, int32_t n, int32_t s) {
    const int ax = int(double(a2) - double(a2) / n * s);
    const int ay = int(double(a3) - double(a3) / n * s);
    // Signs by s mod 4; the larger amplitude leads the second and third
    // steps of each round.
    switch (s & 3) {
    case 0:
        return {-ax, -ay};
    case 1:
        return a2 >= a3 ? EffectOffset{ax, -ay} : EffectOffset{-ax, ay};
    case 2:
        return a2 >= a3 ? EffectOffset{-ax, ay} : EffectOffset{ax, -ay};
    default:
        return {ax, ay};
    }
}

EffectOffset QuakeOffsetFor(EffectOffset o, int counter) {
    switch (counter & 3) {
    case 1:
        return {o.x, -o.y};
    case 2:
        return {-o.x, o.y};
    case 3:
        return {-o.x, -o.y};
    default:
        return o;
    }
}

// Step 0 gives strength 0, an undistorted frame; the peak of 8 comes at step 8, and step 15 is
// back at 1.
int SquashStrength(int step) { return step <= 7 ? step : kDistortSteps - step; }

// Strength 8 is the full effect, moving an edge by half the size. For a 200 x 100 part at k = 4, v
// is 50 and c is 25: kind 54 gives (x - 50, y + 25, 300, 75), wider about its middle with the
// bottom edge in place. Kind 55 keeps the top edge instead, 56 the left and 57 the right; 58 to 61
// stretch along one axis with the opposite edge fixed.
PixelRect SquashSpriteRect(int32_t kind, int k, PixelRect seen) {
    const int x = seen.x, y = seen.y, w = seen.w, h = seen.h;
    const int v = k * (w / 2) / 8;
    const int c = k * (h / 2) / 8;
    switch (kind) {
    case 54:
        return {x - v, y + c, w + w * k / 8, h - c};
    case 55:
        return {x - v, y, w + w * k / 8, h - c};
    case 56:
        return {x, y - c, w - v, h + h * k / 8};
    case 57:
        return {x + v, y - c, w - v, h + h * k / 8};
    case 58:
        return {x, y - c, w, h + c};
    case 59:
        return {x, y, w, h + c};
    case 60:
        return {x, y, w + v, h};
    case 61:
        return {x - v, y, w + v, h};
    default:
        return seen;
    }
}

// The screen cannot grow, so a stretch is made by reading a smaller part of the scene. At k = 8, b
// is 360 and e is 640: kind 54 shows columns 320 to 959 across the full width in the lower half.
// Strength 0 maps the whole scene onto itself.
void SquashSceneRects(int32_t kind, int k, PixelRect& to, PixelRect& from) {
    const int b = kSquashRows * k;
    const int e = kSquashColumns * k;
    to = {0, 0, kW, kH};
    from = {0, 0, kW, kH};
    switch (kind) {
    case 54:
        to = {0, b, kW, kH - b};
        from = {e / 2, 0, kW - e, kH};
        break;
    case 55:
        to = {0, 0, kW, kH - b};
        from = {e / 2, 0, kW - e, kH};
        break;
    case 56:
        to = {0, 0, kW - e, kH};
        from = {0, b / 2, kW, kH - b};
        break;
    case 57:
        to = {e, 0, kW - e, kH};
        from = {0, b / 2, kW, kH - b};
        break;
    case 58:
        from = {0, b / 2, kW, kH - b / 2};
        break;
    case 59:
        from = {0, 0, kW, kH - b / 2};
        break;
    case 60:
        from = {0, 0, kW - e, kH};
        break;
    case 61:
        from = {e / 2, 0, kW - e / 2, kH};
        break;
    default:
        break;
    }
}

// The two views must not share pixels, since rows are read above the one being written. At step 3
// the shift is 135, so pixel (0, 200) takes (135, 65). At step 0 the scene is copied unchanged. A
// view smaller than the screen leaves the output untouched.
void TearScene(const PixelView& out, const PixelView& scene, int step) {
    if (!out.pixels || !scene.pixels || out.width < kW || out.height < kH || scene.width < kW || scene.height < kH)
        return;
    const int d = kTearStep * std::min(step, kTearLastGrowth);
    for (int i = 0; i < kH; ++i) {
        uint8_t* row = out.pixels + size_t(i) * out.pitch;
        // Runs from 1200 in the top row to 481 in the bottom one, which makes the tear diagonal.
        const int edge = kTearEdge - i;
        const uint8_t* same = scene.pixels + size_t(i) * scene.pitch;
        std::memcpy(row + size_t(edge) * 4, same + size_t(edge) * 4, size_t(kW - edge) * 4);
        if (i < d) {
            std::memset(row, 0, size_t(edge) * 4);
            continue;
        }
        // Pixel (x, i) takes (x + d, i - d); x + d stays below 1200 here.
        const uint8_t* moved = scene.pixels + size_t(i - d) * scene.pitch + size_t(d) * 4;
        std::memcpy(row, moved, size_t(edge) * 4);
    }
}
