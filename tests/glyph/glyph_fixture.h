// Shared pieces of the glyph tests: recorded message boxes, screens with a
// font, and the text-output law and reduction computed independently of
// the renderer.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/graphics/glyph/antifont.h"
#include "engine/graphics/font/screenfont.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "platform/fonts.h"
#include "platform/msgbox.h"
#include "support/box_recorder.h"

namespace glyphtest {

// Pixels are compared in the IPA face, named explicitly.
constexpr const char* kIpaGothic = "IPAGothic";

// A screen with its font; released with it.
struct Screen {
    explicit Screen(const char* face = kIpaGothic, int height = 24, const int* mmx = nullptr)
        : s(CreateVirtualScreen(mmx)) {
        SetScreenFont(s, face, height);
    }
    ~Screen() {
        ReleaseScreenFont(s);
        ReleaseVirtualScreen(s);
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    VirtualScreen* operator->() const { return s; }
    operator VirtualScreen*() const { return s; }
    VirtualScreen* s;
};

inline LogFontRecord Record(const char* face, int height, int weight = 700) {
    LogFontRecord r{};
    r.lfHeight = height;
    r.lfWeight = weight;
    r.lfCharSet = 128;
    std::strncpy(r.lfFaceName, face, sizeof r.lfFaceName - 1);
    return r;
}

// 256 x 256 samples, top row first.
using Plane = std::vector<uint8_t>;
inline Plane EmptyPlane() { return Plane(256 * 256, 0); }

// Text output on a transparent background: each sample moves toward the
// grey by the coverage, rounded.
inline void DrawGrey(Plane& p, const plat::GlyphImage& g, int x, int y, int grey) {
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.width; ++c) {
            const int sx = x + g.left + c, sy = y + g.top + r;
            const int a = g.coverage[size_t(r * g.width + c)];
            if (sx < 0 || sy < 0 || sx > 255 || sy > 255 || a == 0) continue;
            uint8_t& d = p[size_t(sy * 256 + sx)];
            d = uint8_t((d * (255 - a) + grey * a + 127) / 255);
        }
}

// The reduction, computed sample column by sample column: a sample column
// belongs to an output column's average when the output column lies at
// least three columns inside the cell, or when its offset within the block
// plus the output column's index stays inside the cell.
inline std::vector<uint8_t> Reduce(const Plane& p, int cell, int points) {
    const int w = (cell + 7) / 8 * 8, h = (points + 7) / 8 * 8;
    std::vector<uint8_t> out(size_t(w * h));
    for (int r = 0; r < h; ++r)
        for (int col = 0; col < w; ++col) {
            const bool whole = col + 4 <= cell;
            int sum = 0, n = 0;
            for (int k = 0; k < 4; ++k) {
                if (!whole && col + k >= cell) continue;
                for (int j = 0; j < 4; ++j) {
                    const int sx = 4 * col + k, sy = 4 * r + j;
                    sum += sx < 256 && sy < 256 ? p[size_t(sy * 256 + sx)] : 0;
                    ++n;
                }
            }
            out[size_t(r * w + col)] = uint8_t(whole ? sum / 16 : n ? sum / n : 0);
        }
    return out;
}

}  // namespace glyphtest
