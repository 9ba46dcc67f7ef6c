// Test-side pictures and the laws of the blit family written out a second
// time, per pixel and without the library's clipping code, so that the
// tables compare two independent forms.
#pragma once
#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/graphics/blit/blit.h"

namespace blittest {

// A picture with random bytes and optional padding at the end of each row
// (the padding must never change).
struct Image {
    int width = 0;
    int height = 0;
    int pitch = 0;
    int bpp = 4;
    std::vector<uint8_t> bytes;

    Image() = default;
    Image(int w, int h, int paddingBytes, std::mt19937& rng, int bytesPerPixel = 4)
        : width(w), height(h), pitch(w * bytesPerPixel + paddingBytes), bpp(bytesPerPixel),
          bytes(static_cast<size_t>(pitch) * h) {
        for (auto& b : bytes) b = static_cast<uint8_t>(rng());
        // Plenty of fully transparent and fully opaque pixels.
        if (bpp == 4) {
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const unsigned pick = rng() % 8;
                    if (pick == 0) At(x, y)[3] = 0;
                    if (pick == 1) At(x, y)[3] = 255;
                }
            }
        }
    }
    PixelView View(const int* mmx = nullptr) { return PixelView{bytes.data(), width, height, pitch, bpp, mmx}; }
    uint8_t* At(int x, int y) { return &bytes[static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * bpp]; }
    const uint8_t* At(int x, int y) const {
        return &bytes[static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * bpp];
    }
};

// Spans of fully transparent and fully opaque pixels, long enough to fill
// whole groups of a packed kernel (which may skip transparent groups).
inline void PaintAlphaRuns(Image& image, std::mt19937& rng) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width;) {
            const int n = 8 + static_cast<int>(rng() % 33);
            const unsigned pick = rng() % 3;
            for (int i = x; i < x + n && i < image.width; ++i) {
                if (pick == 0) image.At(i, y)[3] = 0;
                if (pick == 1) image.At(i, y)[3] = 255;
            }
            x += n;
        }
    }
}

struct Request {
    int x, y, w, h, sx, sy;
};

// The source pixel a destination pixel takes, if any: inside the request,
// and inside both pictures.
inline bool Covers(const Request& q, int srcW, int srcH, int X, int Y, int& SX, int& SY) {
    if (X < q.x || int64_t{X} >= int64_t{q.x} + q.w || Y < q.y || int64_t{Y} >= int64_t{q.y} + q.h) return false;
    SX = q.sx + (X - q.x);
    SY = q.sy + (Y - q.y);
    return SX >= 0 && SX < srcW && SY >= 0 && SY < srcH;
}

// Number of columns drawn (the clipped width); 0 when nothing is drawn.
inline int DrawnWidth(const Request& q, int dstW, int dstH, int srcW, int srcH) {
    for (int Y = 0; Y < dstH; ++Y) {
        int n = 0, SX, SY;
        for (int X = 0; X < dstW; ++X) n += Covers(q, srcW, srcH, X, Y, SX, SY);
        if (n) return n;
    }
    return 0;
}

// Floor division by a power of two, spelt out rather than shifted.
inline int FloorDiv(int n, int d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }

// The plain law d + ((s - d) * w >> 8).
inline int PlainMix(int d, int s, int w) { return d + FloorDiv((s - d) * w, 256); }
// The packed law d + ((s - d) * (w >> 1) >> 7), clamped.
inline int PackedMix(int d, int s, int w) { return std::clamp(d + FloorDiv((s - d) * (w / 2), 128), 0, 255); }

inline Request RandomRequest(std::mt19937& rng, int dstW, int dstH, int srcW, int srcH) {
    auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    return Request{in(-dstW, dstW + 3), in(-dstH, dstH + 3), in(-4, srcW + 8), in(-4, srcH + 8),
                   in(-6, srcW + 3),    in(-6, srcH + 3)};
}

}  // namespace blittest
