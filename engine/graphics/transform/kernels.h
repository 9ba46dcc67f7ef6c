// Row kernels shared by the image transforms and the transition laws.
// Unless a routine says otherwise they write only the colour bytes (blue,
// green, red) and keep the destination's alpha byte.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "engine/graphics/blit/blit.h"

namespace xform {

constexpr uint32_t kAlphaMask = 0xFF000000u;

inline uint32_t Load32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void Store32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

inline uint8_t* RowOf(const PixelView& v, int y) { return v.pixels + static_cast<ptrdiff_t>(y) * v.pitch; }

// A 32-bit picture with at least one pixel.
inline bool IsPixels(const PixelView& v) { return v.pixels && v.bytesPerPixel == 4 && v.width > 0 && v.height > 0; }
// An 8-bit picture with at least one pixel.
inline bool IsBytes(const PixelView& v) { return v.pixels && v.bytesPerPixel == 1 && v.width > 0 && v.height > 0; }

// Progress clamped to 0..1; NaN counts as 0.
inline double Progress(double p) {
    if (!(p > 0.0)) return 0.0;
    return p < 1.0 ? p : 1.0;
}

// The area three same-sized pictures share: the smallest width and height.
struct Extent {
    int w = 0, h = 0;
};
inline Extent Common(const PixelView& a, const PixelView& b) {
    return {a.width < b.width ? a.width : b.width, a.height < b.height ? a.height : b.height};
}
inline Extent Common(const PixelView& a, const PixelView& b, const PixelView& c) {
    Extent e = Common(a, b);
    if (c.width < e.w) e.w = c.width;
    if (c.height < e.h) e.h = c.height;
    return e;
}

// d := s on the colour bytes of w pixels.
inline void CopyColour(uint8_t* d, const uint8_t* s, int w) {
    for (int i = 0; i < w; ++i)
        Store32(d + i * 4, (Load32(d + i * 4) & kAlphaMask) | (Load32(s + i * 4) & ~kAlphaMask));
}
// The colour bytes of w pixels set to black.
inline void BlackColour(uint8_t* d, int w) {
    for (int i = 0; i < w; ++i) Store32(d + i * 4, Load32(d + i * 4) & kAlphaMask);
}
// The colour bytes of w pixels set to one pixel's colour.
inline void FillColour(uint8_t* d, uint32_t colour, int w) {
    colour &= ~kAlphaMask;
    for (int i = 0; i < w; ++i) Store32(d + i * 4, (Load32(d + i * 4) & kAlphaMask) | colour);
}

// d := a + ((b - a) * g >> 8) per colour byte, g in 0..256. Computed as
// (a * (256 - g) + b * g) >> 8, which is the same integer and fits 16-bit
// lanes. `d` may be `a` or `b`.
void MixColour(uint8_t* d, const uint8_t* a, const uint8_t* b, int w, int g);

// A row of w pixels shifted right by `shift` pixels (left when negative);
// the uncovered part is black, and a shift of the full width or more
// leaves the row black.
inline void ShiftRow(uint8_t* d, const uint8_t* s, int w, int shift) {
    if (shift >= w || shift <= -w) return BlackColour(d, w);
    if (shift >= 0) {
        BlackColour(d, shift);
        CopyColour(d + shift * 4, s, w - shift);
    } else {
        CopyColour(d, s - shift * 4, w + shift);
        BlackColour(d + (w + shift) * 4, -shift);
    }
}

// Integer scratch for per-call tables (sampling positions, circle widths):
// kept on the stack for the sizes of a screen, from the heap beyond.
class ScratchInts {
public:
    explicit ScratchInts(size_t n) {
        if (n > kInline) {
            m_pHeap.reset(new (std::nothrow) int[n]);
            m_pInts = m_pHeap.get();
        }
    }
    ScratchInts(const ScratchInts&) = delete;
    ScratchInts& operator=(const ScratchInts&) = delete;
    // False when a table beyond the stack size could not be had.
    bool Ok() const { return m_pInts != nullptr; }
    int& operator[](size_t i) { return m_pInts[i]; }
    int* Data() { return m_pInts; }

private:
    static constexpr size_t kInline = 2048;
    int m_Inline[kInline];
    std::unique_ptr<int[]> m_pHeap;
    int* m_pInts = m_Inline;
};

}  // namespace xform
