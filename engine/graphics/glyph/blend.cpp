#include "engine/graphics/glyph/blend.h"

#include <cstring>

#include "engine/graphics/blit/kernels.h"

#if TAV_BLIT_SSE2
#include <emmintrin.h>
#endif

namespace {

// One pixel by either law; the tails of the vector rows and the whole rows
// where there is no vector unit.
inline void PlainPixel(uint8_t* p, int c, const int k[4]) {
    for (int ch = 0; ch < 3; ++ch) p[ch] = static_cast<uint8_t>(p[ch] + (((k[ch] - p[ch]) * c) >> 8));
}
inline void PackedPixel(uint8_t* p, int c, const int k[4]) {
    const int w = c >> 1;
    for (int ch = 0; ch < 4; ++ch) p[ch] = static_cast<uint8_t>(p[ch] + (((k[ch] - p[ch]) * w) >> 7));
}

#if TAV_BLIT_SSE2
// Four pixels a step, widened to 16-bit lanes, two pixels per register; a
// step whose four coverage bytes are all 0 leaves its pixels alone.
//
// The plain law runs exactly in unsigned lanes because
// d + ((k - d) * c >> 8) equals (d * (256 - c) + k * c) >> 8, whose terms
// never pass 65,280; its alpha lanes get weight 0 and so keep their byte.
// The packed law's products (k - d) * (c >> 1) fit signed lanes as they are.
template <bool Packed>
void Row(uint8_t* d, const uint8_t* cov, int width, __m128i k16, const int k[4]) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i c256 = _mm_set1_epi16(256);
    const __m128i colourLanes = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        int c4;
        std::memcpy(&c4, cov + x, 4);
        if (c4 == 0) continue;
        __m128i c16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(c4), zero);
        if constexpr (Packed) c16 = _mm_srli_epi16(c16, 1);
        const __m128i pairs = _mm_unpacklo_epi16(c16, c16);  // c0 c0 c1 c1 c2 c2 c3 c3
        __m128i wlo = _mm_unpacklo_epi32(pairs, pairs);
        __m128i whi = _mm_unpackhi_epi32(pairs, pairs);
        uint8_t* p = d + x * 4;
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i lo = _mm_unpacklo_epi8(dv, zero);
        const __m128i hi = _mm_unpackhi_epi8(dv, zero);
        __m128i rlo, rhi;
        if constexpr (Packed) {
            rlo = _mm_add_epi16(lo, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(k16, lo), wlo), 7));
            rhi = _mm_add_epi16(hi, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(k16, hi), whi), 7));
        } else {
            wlo = _mm_and_si128(wlo, colourLanes);
            whi = _mm_and_si128(whi, colourLanes);
            rlo = _mm_srli_epi16(
                _mm_add_epi16(_mm_mullo_epi16(lo, _mm_sub_epi16(c256, wlo)), _mm_mullo_epi16(k16, wlo)), 8);
            rhi = _mm_srli_epi16(
                _mm_add_epi16(_mm_mullo_epi16(hi, _mm_sub_epi16(c256, whi)), _mm_mullo_epi16(k16, whi)), 8);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(rlo, rhi));
    }
    for (; x < width; ++x) {
        if constexpr (Packed) PackedPixel(d + x * 4, cov[x], k);
        else PlainPixel(d + x * 4, cov[x], k);
    }
}
#endif

}  // namespace

void BlendCoverage(uint8_t* dst, ptrdiff_t pitch, const uint8_t* coverage, size_t stride, int width, int rows,
                   uint32_t colour, bool packed) {
    // Pixel byte order is blue, green, red; the reference holds red lowest.
    const int k[4] = {int((colour >> 16) & 0xFF), int((colour >> 8) & 0xFF), int(colour & 0xFF), 0};
#if TAV_BLIT_SSE2
    const __m128i k16 = _mm_setr_epi16(short(k[0]), short(k[1]), short(k[2]), 0, short(k[0]), short(k[1]),
                                       short(k[2]), 0);
    for (int r = 0; r < rows; ++r) {
        if (packed) Row<true>(dst + r * pitch, coverage + r * stride, width, k16, k);
        else Row<false>(dst + r * pitch, coverage + r * stride, width, k16, k);
    }
#else
    for (int r = 0; r < rows; ++r)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = dst + r * pitch + x * 4;
            const int c = coverage[r * stride + size_t(x)];
            if (packed) PackedPixel(p, c, k);
            else PlainPixel(p, c, k);
        }
#endif
}
