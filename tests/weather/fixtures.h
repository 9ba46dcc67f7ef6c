// Shared pieces of the weather tests: a screen-sized picture with its own
// memory, the blend law of BlendAlphaConst written out per pixel, and a
// message-box recorder.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/blit/blit.h"
#include "platform/msgbox.h"
#include "support/box_recorder.h"

namespace wtest {

struct Screen {
    Screen(int w, int h, uint8_t fill) : width(w), height(h), pixels(size_t(w) * h * 4, fill) {}
    // Plain path only (no vector flag), so every pixel follows the law below.
    PixelView View() { return PixelView{pixels.data(), width, height, width * 4, 4, nullptr}; }
    uint8_t* At(int x, int y) { return &pixels[(size_t(y) * width + x) * 4]; }
    int width, height;
    std::vector<uint8_t> pixels;
};

// One pixel of BlendAlphaConst: u = opacity x alpha >> 8 (the source alpha
// itself at 255), colours d + ((s - d) x u >> 8), alpha := u.
inline void BlendPixel(uint8_t* d, const uint8_t* s, int opacity) {
    const int u = opacity >= 255 ? s[3] : (opacity * s[3]) >> 8;
    for (int c = 0; c < 3; ++c) d[c] = uint8_t(d[c] + (((s[c] - d[c]) * u) >> 8));
    d[3] = uint8_t(u);
}

}  // namespace wtest
