// Test pictures for the transforms and transition laws, and the small pieces
// of arithmetic the reference laws share (written out again here, apart
// from the library's code).
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "engine/graphics/blit/blit.h"

namespace xftest {

// A picture of random bytes with padding after each row; the padding must
// never change, and ASan sees the exact allocation.
struct Image {
    int width = 0, height = 0, pitch = 0, bpp = 4;
    std::vector<uint8_t> bytes;

    Image() = default;
    Image(int w, int h, uint32_t seed, int bytesPerPixel = 4, int padding = 12)
        : width(w),
          height(h),
          pitch(w * bytesPerPixel + padding),
          bpp(bytesPerPixel),
          bytes(size_t(pitch) * size_t(h)) {
        std::mt19937 rng(seed);
        for (auto& b : bytes) b = static_cast<uint8_t>(rng());
    }
    PixelView View(const int* vectorFlag = nullptr) {
        return PixelView{bytes.data(), width, height, pitch, bpp, vectorFlag};
    }
    uint8_t* At(int x, int y) { return &bytes[size_t(y) * pitch + size_t(x) * bpp]; }
    const uint8_t* At(int x, int y) const { return &bytes[size_t(y) * pitch + size_t(x) * bpp]; }
    uint32_t Px(int x, int y) const {
        uint32_t v;
        std::memcpy(&v, At(x, y), 4);
        return v;
    }
    void Set(int x, int y, uint32_t v) { std::memcpy(At(x, y), &v, 4); }
    int Ch(int x, int y, int c) const { return At(x, y)[c]; }
    uint32_t Colour(int x, int y) const { return Px(x, y) & 0x00FFFFFFu; }
    // Fills every pixel from a function of its position.
    template <class F>
    void Paint(F f) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) Set(x, y, f(x, y));
    }
};

// Every pixel's colour bytes as `expected` gives them, every alpha byte and
// every padding byte as `before` had them.
template <class F>
void ExpectColours(const Image& out, const Image& before, F expected, const char* what) {
    int bad = 0;
    for (int y = 0; y < out.height && bad < 5; ++y) {
        for (int x = 0; x < out.width && bad < 5; ++x) {
            const uint32_t want = (expected(x, y) & 0x00FFFFFFu) | (before.Px(x, y) & 0xFF000000u);
            if (out.Px(x, y) != want) {
                ADD_FAILURE() << what << " at (" << x << ", " << y << "): got " << std::hex << out.Px(x, y) << " want "
                              << want;
                ++bad;
            }
        }
        for (int i = out.width * 4; i < out.pitch; ++i)
            if (out.bytes[size_t(y) * out.pitch + i] != before.bytes[size_t(y) * out.pitch + i]) {
                ADD_FAILURE() << what << ": padding of row " << y << " changed";
                ++bad;
                break;
            }
    }
}

inline uint32_t Rgb(int b, int g, int r) { return uint32_t(b) | uint32_t(g) << 8 | uint32_t(r) << 16; }
inline int Chan(uint32_t px, int c) { return int(px >> (8 * c)) & 0xFF; }

// The sampling position of a stretch, in single precision, kept inside the
// source as the library's sampler does for enlargements.
inline int Sample(int k, int src, int dst) {
    const int s = static_cast<int>(0.5f + float(src) * float(k) / float(dst));
    return s < src ? s : src - 1;
}

// Per channel: d + ((s - d) * w >> 8) with an arithmetic (flooring) shift.
inline int Blend(int d, int s, int w) { return d + static_cast<int>(std::floor((s - d) * w / 256.0)); }
inline uint32_t BlendPx(uint32_t d, uint32_t s, int w) {
    return Rgb(Blend(Chan(d, 0), Chan(s, 0), w), Blend(Chan(d, 1), Chan(s, 1), w), Blend(Chan(d, 2), Chan(s, 2), w));
}

// The progress values every law is tried with, out of range ones included.
inline const std::vector<double>& Progresses() {
    static const std::vector<double> p{-0.5, 0.0, 0.03, 0.25, 0.5, 0.61, 0.77, 0.999, 1.0, 1.7};
    return p;
}
inline double Clamp01(double p) { return p < 0 ? 0 : (p > 1 ? 1 : p); }

}  // namespace xftest
