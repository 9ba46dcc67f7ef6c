// Row kernels behind the blit family, one set per instruction set. Callers
// have clipped already; the kernels only walk rows.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/graphics/blit/blit.h"

#if defined(__SSE2__) || defined(__x86_64__)
#define TAV_BLIT_SSE2 1
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TAV_BLIT_AVX2 1
#define TAV_BLIT_AVX512 1
#endif

namespace blitk {

// A clipped area: `w` pixels by `h` rows, destination and source.
struct Rows {
    uint8_t* d;
    ptrdiff_t dPitch;
    const uint8_t* s;
    ptrdiff_t sPitch;
    int w;
    int h;
};

// Clips a request of a 32-bit routine and points `r` at the area. False
// when nothing is drawn (also for views that are not 32-bit).
bool ClipRows(const PixelView& dst, const PixelView& src, BlitArea area, Rows& r);

// The scalar words the packed kernels spread over their lanes.
//
// The pair word of a blend weight h: the bytes (h - 128, -h) of one
// multiply-add of a (destination, source) byte pair, 128 - 255 * h modulo
// 2^16 (the AVX2 and AVX-512 kernels).
inline short PairValue(int h) { return static_cast<short>(128 - 255 * h); }
// A tint's words: 256 - W for the picture's own colour and k * W for each
// lane of the tint colour k (blue, green, red), W being its top byte.
struct TintWords {
    short inverse, b, g, r;
};
inline TintWords TintWordsOf(uint32_t tint) {
    const int weight = static_cast<int>(tint >> 24);
    return {static_cast<short>(256 - weight), static_cast<short>(((tint >> 16) & 0xFF) * weight),
            static_cast<short>(((tint >> 8) & 0xFF) * weight), static_cast<short>((tint & 0xFF) * weight)};
}

// How the packed blend finds its weight: the source alpha, a constant
// opacity g, or (f * a) >> 8 for an opacity f.
enum class Weight { Alpha, Const, AlphaConst };

#if TAV_BLIT_SSE2
// The packed law on all four bytes: d + ((s - d) * (w >> 1) >> 7).
void PackedBlendSse2(const Rows& r, Weight weight, int param);
void PackedBlendRowSse2(uint8_t* d, const uint8_t* s, int w, Weight weight, int param);
void TintSse2(const Rows& r, uint32_t tint, int form);
void TintRowSse2(uint8_t* d, const uint8_t* s, int w, uint32_t tint, int form);
void FillSse2(uint8_t* d, ptrdiff_t pitch, int w, int h, uint32_t pixel);
#endif
#if TAV_BLIT_AVX2
void PackedBlendAvx2(const Rows& r, Weight weight, int param);
void TintAvx2(const Rows& r, uint32_t tint, int form);
void FillAvx2(uint8_t* d, ptrdiff_t pitch, int w, int h, uint32_t pixel);
#endif
#if TAV_BLIT_AVX512
// The packed blend and the tint sixteen pixels at a time (filling gains
// nothing over the AVX2 kernel: it runs at the memory's speed).
void PackedBlendAvx512(const Rows& r, Weight weight, int param);
void TintAvx512(const Rows& r, uint32_t tint, int form);
#endif

}  // namespace blitk
