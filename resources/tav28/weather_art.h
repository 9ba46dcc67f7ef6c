// The drawings behind the weather sprite sheets: soft round snowflakes,
// thin slanted raindrops and pink five-petal blossoms that tumble through
// 16 frames. Each is painted by sampling a shape function 4 x 4 times per
// pixel, so edges come out anti-aliased without any image files.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace weather_art {

// Straight (not premultiplied) colour with coverage, each 0..1.
struct Sample {
    float r = 0, g = 0, b = 0, a = 0;
};

// A sheet in BGRA bytes, rows top-down, frames stacked vertically.
struct Sheet {
    int width = 0;
    int frameHeight = 0;
    int frames = 0;
    std::vector<uint8_t> bgra;
};

inline float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }
inline float Smooth(float e0, float e1, float v) {
    const float t = Clamp01((v - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
inline float Mix(float a, float b, float t) { return a + (b - a) * t; }

// Paints frame `frame` of `sheet` from `shape(x, y)`, where (x, y) is
// measured in pixels from the frame's centre.
template <class Shape>
void Paint(Sheet& sheet, int frame, Shape shape) {
    constexpr int kSub = 4;
    const float cx = sheet.width * 0.5f, cy = sheet.frameHeight * 0.5f;
    for (int py = 0; py < sheet.frameHeight; ++py) {
        for (int px = 0; px < sheet.width; ++px) {
            Sample sum;
            for (int j = 0; j < kSub; ++j) {
                for (int i = 0; i < kSub; ++i) {
                    const Sample s = shape(px + (i + 0.5f) / kSub - cx, py + (j + 0.5f) / kSub - cy);
                    sum.r += s.r * s.a;
                    sum.g += s.g * s.a;
                    sum.b += s.b * s.a;
                    sum.a += s.a;
                }
            }
            uint8_t* p = &sheet.bgra[(size_t(frame * sheet.frameHeight + py) * sheet.width + px) * 4];
            const int alpha = int(std::lround(sum.a / (kSub * kSub) * 255));
            if (alpha == 0) continue;  // fully clear pixels stay black and transparent
            p[0] = uint8_t(std::lround(Clamp01(sum.b / sum.a) * 255));
            p[1] = uint8_t(std::lround(Clamp01(sum.g / sum.a) * 255));
            p[2] = uint8_t(std::lround(Clamp01(sum.r / sum.a) * 255));
            p[3] = uint8_t(alpha);
        }
    }
}

inline Sheet NewSheet(int width, int frameHeight, int frames) {
    Sheet s{width, frameHeight, frames, {}};
    s.bgra.assign(size_t(width) * frameHeight * frames * 4, 0);
    return s;
}

// A snowflake of radius `radius`: a solid white core that melts into a
// bluish halo, lit slightly from the upper left.
inline Sheet Snowflake(int size, float radius) {
    Sheet s = NewSheet(size, size, 1);
    const float core = radius * 0.4f;
    Paint(s, 0, [=](float x, float y) {
        const float r = std::sqrt(x * x + y * y);
        const float glow = 1 - Smooth(core, radius, r);
        const float light = Clamp01(1 - std::sqrt((x + core) * (x + core) + (y + core) * (y + core)) / radius);
        const float edge = Smooth(0, radius, r);
        return Sample{Mix(1.0f, 0.86f, edge), Mix(1.0f, 0.92f, edge), 1.0f, std::pow(glow, 1.4f) * (0.85f + 0.15f * light)};
    });
    return s;
}

// A raindrop streak from a faint tail at the upper right to a bright head
// at the lower left, slanted like the fall (24 pixels sideways per step).
inline Sheet Raindrop(int width, int height, float thickness) {
    Sheet s = NewSheet(width, height, 1);
    const float x0 = width * 0.5f - 2.5f, y0 = -height * 0.5f + 2.0f;  // tail
    const float x1 = -width * 0.5f + 2.5f, y1 = height * 0.5f - 3.0f;  // head
    const float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    Paint(s, 0, [=](float x, float y) {
        const float u = Clamp01(((x - x0) * dx + (y - y0) * dy) / len2);
        const float ex = x - (x0 + u * dx), ey = y - (y0 + u * dy);
        const float d = std::sqrt(ex * ex + ey * ey);
        const float half = thickness * (0.45f + 0.55f * u);  // the head is the widest part
        const float body = 1 - Smooth(half * 0.5f, half + 0.35f, d);
        const float fade = std::pow(u, 1.3f);
        return Sample{Mix(0.72f, 0.93f, u), Mix(0.82f, 0.97f, u), 1.0f, body * fade * 0.8f};
    });
    return s;
}

// One frame of a cherry blossom: five notched petals around a deep pink
// heart with a few yellow stamens (when the flower is large enough to show
// them). `spin` turns the flower; `tilt` (0..1) squashes it along a fixed
// axis, as if it tumbled towards the viewer.
inline Sample Blossom(float x, float y, float radius, float spin, float tilt, bool stamens) {
    constexpr float kPi = 3.14159265f;
    constexpr float kAxis = 0.6f;  // the tumble axis, radians from horizontal
    const float ca = std::cos(kAxis), sa = std::sin(kAxis);
    float u = (x * ca + y * sa) / radius;
    float v = (-x * sa + y * ca) / radius;
    v /= tilt;  // undo the squash across the axis
    const float fx = u * ca - v * sa, fy = u * sa + v * ca;
    const float rho = std::sqrt(fx * fx + fy * fy);
    if (rho > 1.05f) return {};
    float phi = std::atan2(fy, fx) - spin;
    // Fold the angle into one petal: -pi/5..pi/5 around its axis.
    const float sector = 2 * kPi / 5;
    phi -= sector * std::floor(phi / sector + 0.5f);
    const float along = rho * std::cos(phi), across = rho * std::sin(phi);
    // The petal: an egg from the heart out to the tip, widest near its end.
    const float t = along / 0.98f;
    const float width = 0.50f * std::sqrt(Clamp01(t)) * (1.1f - 0.4f * t) * std::sqrt(Clamp01((1.02f - t) * 6));
    bool inside = t > 0 && t < 1 && std::fabs(across) < width;
    // The notch at the tip.
    const float nx = along - 1.0f, ny = across;
    if (nx * nx * 3.5f + ny * ny < 0.028f) inside = false;
    if (!inside && rho > 0.22f) return {};
    // Pale at the tip, deeper pink towards the heart; the back is paler.
    const float shade = 0.82f + 0.18f * tilt;
    float r = 1.0f, g = Mix(0.52f, 0.86f, Smooth(0.1f, 0.95f, rho)), b = Mix(0.70f, 0.91f, Smooth(0.1f, 0.95f, rho));
    // A faint crease down the middle of each petal.
    const float crease = 1 - Smooth(0.0f, 0.05f, std::fabs(across));
    g -= 0.06f * crease * Smooth(0.25f, 0.6f, rho);
    b -= 0.04f * crease * Smooth(0.25f, 0.6f, rho);
    if (stamens && rho < 0.2f) {
        const float dot = 1 - Smooth(0.07f, 0.13f, rho);
        r = Mix(r, 1.0f, dot);
        g = Mix(g, 0.80f, dot);
        b = Mix(b, 0.35f, dot);
    }
    return Sample{r * shade + (1 - shade) * 0.98f, g * shade + (1 - shade) * 0.9f, b * shade + (1 - shade) * 0.93f, 1.0f};
}

// 16 frames of one blossom: a fifth of a turn (a five-petal flower looks
// the same after it) and one full tumble, so frame 15 leads back to 0.
inline Sheet Blossoms(int size, float radius) {
    constexpr float kPi = 3.14159265f;
    Sheet s = NewSheet(size, size, 16);
    for (int k = 0; k < 16; ++k) {
        const float spin = 2 * kPi / 5 * k / 16;
        const float tilt = 0.35f + 0.65f * std::fabs(std::cos(kPi * k / 16));
        Paint(s, k, [=](float x, float y) { return Blossom(x, y, radius, spin, tilt, size >= 24); });
    }
    return s;
}

}  // namespace weather_art
