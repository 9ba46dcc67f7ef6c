// AVX2 kernels, chosen at run time on processors that have AVX2: the same
// laws as the SSE2 kernels, eight pixels per step. Only these functions
// carry the AVX2 target, so the rest of the program runs anywhere.
#include "engine/graphics/blit/kernels.h"

#if TAV_BLIT_AVX2
#include <immintrin.h>

#define TAV_AVX2 __attribute__((target("avx2")))

namespace blitk {
namespace {

// Unpack, shuffle and pack work inside each 128-bit half, so widening and
// narrowing again keeps the pixel order.
TAV_AVX2 inline __m256i SpreadAlpha(__m256i px16) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(px16, 0xFF), 0xFF);
}

template <Weight W>
TAV_AVX2 inline __m256i Mix(__m256i s16, __m256i d16, __m256i k) {
    __m256i half;
    if constexpr (W == Weight::Const) {
        half = k;
    } else if constexpr (W == Weight::Alpha) {
        half = _mm256_srli_epi16(SpreadAlpha(s16), 1);
    } else {
        half = _mm256_srli_epi16(_mm256_mullo_epi16(SpreadAlpha(s16), k), 9);
    }
    return _mm256_add_epi16(d16, _mm256_srai_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(s16, d16), half), 7));
}

template <Weight W>
TAV_AVX2 void BlendRows(const Rows& r, int param) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i k = _mm256_set1_epi16(static_cast<short>(W == Weight::Const ? param >> 1 : param));
    for (int j = 0; j < r.h; ++j) {
        uint8_t* d = r.d + j * r.dPitch;
        const uint8_t* s = r.s + j * r.sPitch;
        int i = 0;
        for (; i + 8 <= r.w; i += 8) {
            const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i * 4));
            const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i * 4));
            const __m256i lo = Mix<W>(_mm256_unpacklo_epi8(sv, zero), _mm256_unpacklo_epi8(dv, zero), k);
            const __m256i hi = Mix<W>(_mm256_unpackhi_epi8(sv, zero), _mm256_unpackhi_epi8(dv, zero), k);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i * 4), _mm256_packus_epi16(lo, hi));
        }
        if (i < r.w) PackedBlendRowSse2(d + i * 4, s + i * 4, r.w - i, W, param);
    }
}

struct TintConstants {
    __m256i inverse;  // 256 - W
    __m256i colour;   // k * W per channel, alpha lane 0
    __m256i alphaMask;
    __m256i c256;
};

TAV_AVX2 TintConstants MakeTint(uint32_t tint) {
    const int weight = static_cast<int>(tint >> 24);
    const short b = static_cast<short>(((tint >> 16) & 0xFF) * weight);
    const short g = static_cast<short>(((tint >> 8) & 0xFF) * weight);
    const short r = static_cast<short>((tint & 0xFF) * weight);
    return {_mm256_set1_epi16(static_cast<short>(256 - weight)),
            _mm256_setr_epi16(b, g, r, 0, b, g, r, 0, b, g, r, 0, b, g, r, 0),
            _mm256_set1_epi32(static_cast<int>(0xFF000000u)), _mm256_set1_epi16(256)};
}

template <bool Blend>
TAV_AVX2 inline __m256i Tint(__m256i s16, __m256i d16, const TintConstants& t) {
    const __m256i tinted = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(s16, t.inverse), t.colour), 8);
    if constexpr (!Blend) {
        return tinted;
    } else {
        const __m256i a = SpreadAlpha(s16);
        return _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_mullo_epi16(d16, _mm256_sub_epi16(t.c256, a)), _mm256_mullo_epi16(tinted, a)), 8);
    }
}

template <bool Blend>
TAV_AVX2 void TintRows(const Rows& r, uint32_t tint, int form) {
    const TintConstants t = MakeTint(tint);
    const __m256i zero = _mm256_setzero_si256();
    for (int j = 0; j < r.h; ++j) {
        uint8_t* d = r.d + j * r.dPitch;
        const uint8_t* s = r.s + j * r.sPitch;
        int i = 0;
        for (; i + 8 <= r.w; i += 8) {
            const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i * 4));
            const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i * 4));
            const __m256i lo = Tint<Blend>(_mm256_unpacklo_epi8(sv, zero), _mm256_unpacklo_epi8(dv, zero), t);
            const __m256i hi = Tint<Blend>(_mm256_unpackhi_epi8(sv, zero), _mm256_unpackhi_epi8(dv, zero), t);
            const __m256i out = _mm256_packus_epi16(lo, hi);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i * 4),
                                _mm256_or_si256(_mm256_andnot_si256(t.alphaMask, out),
                                                _mm256_and_si256(t.alphaMask, sv)));
        }
        if (i < r.w) TintRowSse2(d + i * 4, s + i * 4, r.w - i, tint, form);
    }
}

}  // namespace

TAV_AVX2 void PackedBlendAvx2(const Rows& r, Weight weight, int param) {
    switch (weight) {
        case Weight::Alpha: return BlendRows<Weight::Alpha>(r, param);
        case Weight::Const: return BlendRows<Weight::Const>(r, param);
        case Weight::AlphaConst: return BlendRows<Weight::AlphaConst>(r, param);
    }
}

TAV_AVX2 void TintAvx2(const Rows& r, uint32_t tint, int form) {
    if (form == kTintCopy) {
        TintRows<false>(r, tint, form);
    } else {
        TintRows<true>(r, tint, form);
    }
}

TAV_AVX2 void FillAvx2(uint8_t* d, ptrdiff_t pitch, int w, int h, uint32_t pixel) {
    const __m256i v = _mm256_set1_epi32(static_cast<int>(pixel));
    for (int j = 0; j < h; ++j) {
        uint8_t* row = d + j * pitch;
        int i = 0;
        for (; i + 8 <= w; i += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + i * 4), v);
        for (; i < w; ++i) __builtin_memcpy(row + i * 4, &pixel, 4);
    }
}

}  // namespace blitk
#endif
