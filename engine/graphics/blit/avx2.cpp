// AVX2 kernels, chosen at run time on processors that have AVX2: the same
// laws as the SSE2 kernels, eight pixels per step. Only these functions
// carry the AVX2 target, so the rest of the program runs anywhere.
#include "engine/graphics/blit/kernels.h"

#if TAV_BLIT_AVX2
#include <immintrin.h>

#define TAV_AVX2 __attribute__((target("avx2")))

namespace blitk {
namespace {

// The packed law d + ((s - d) * h >> 7), h = w >> 1, is exactly
// T >> 7 with T = d * (128 - h) + s * h: one multiply-add of byte pairs
// (d, s). The weights go in negated, h - 128 and -h, because 128 itself is
// no signed byte; the product -T then comes back as T >> 7 through one
// high-half multiply by -512. Four pixel bytes share each pair weight.
struct PairWeights {
    __m256i lo;  // pixels 0-1 of each 128-bit half
    __m256i hi;  // pixels 2-3
};

// The pair word of every pixel sits in its upper 16 bits; a shuffle
// spreads it over the pixel's four bytes.
TAV_AVX2 inline PairWeights SpreadPairs(__m256i pairs) {
    const __m256i toLo = _mm256_setr_epi8(2, 3, 2, 3, 2, 3, 2, 3, 6, 7, 6, 7, 6, 7, 6, 7,  //
                                          2, 3, 2, 3, 2, 3, 2, 3, 6, 7, 6, 7, 6, 7, 6, 7);
    const __m256i toHi = _mm256_setr_epi8(10, 11, 10, 11, 10, 11, 10, 11, 14, 15, 14, 15, 14, 15, 14, 15,  //
                                          10, 11, 10, 11, 10, 11, 10, 11, 14, 15, 14, 15, 14, 15, 14, 15);
    return {_mm256_shuffle_epi8(pairs, toLo), _mm256_shuffle_epi8(pairs, toHi)};
}

// The bytes (h - 128, -h) as one word: 128 - 255 * h modulo 2^16.
TAV_AVX2 inline __m256i PairWord(__m256i h) {
    return _mm256_sub_epi16(_mm256_set1_epi16(128), _mm256_mullo_epi16(h, _mm256_set1_epi16(255)));
}

template <Weight W>
TAV_AVX2 inline PairWeights WeightsOf(__m256i sv, const PairWeights& constant, __m256i f) {
    if constexpr (W == Weight::Const) {
        return constant;
    } else if constexpr (W == Weight::Alpha) {
        return SpreadPairs(PairWord(_mm256_srli_epi16(sv, 9)));  // a >> 1
    } else {
        // (f * a) >> 9; f < 255 so the product fits 16 bits.
        return SpreadPairs(PairWord(_mm256_srli_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(sv, 8), f), 9)));
    }
}

template <Weight W>
TAV_AVX2 inline void BlendEight(uint8_t* d, const uint8_t* s, const PairWeights& constant, __m256i f) {
    const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
    if constexpr (W != Weight::Const) {
        // Eight transparent pixels weigh 0: the destination stays as it is.
        if (_mm256_testz_si256(sv, _mm256_set1_epi32(static_cast<int>(0xFF000000u)))) return;
    }
    const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
    const PairWeights w = WeightsOf<W>(sv, constant, f);
    const __m256i shift = _mm256_set1_epi16(-512);
    const __m256i lo = _mm256_mulhi_epi16(_mm256_maddubs_epi16(_mm256_unpacklo_epi8(dv, sv), w.lo), shift);
    const __m256i hi = _mm256_mulhi_epi16(_mm256_maddubs_epi16(_mm256_unpackhi_epi8(dv, sv), w.hi), shift);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_packus_epi16(lo, hi));
}

template <Weight W>
TAV_AVX2 void BlendRows(const Rows& r, int param) {
    const int h = param >> 1;
    const __m256i constantPair = _mm256_set1_epi16(PairValue(h));
    const PairWeights constant{constantPair, constantPair};
    const __m256i f = _mm256_set1_epi16(static_cast<short>(param));
    for (int j = 0; j < r.h; ++j) {
        uint8_t* d = r.d + j * r.dPitch;
        const uint8_t* s = r.s + j * r.sPitch;
        int i = 0;
        for (; i + 16 <= r.w; i += 16) {
            BlendEight<W>(d + i * 4, s + i * 4, constant, f);
            BlendEight<W>(d + i * 4 + 32, s + i * 4 + 32, constant, f);
        }
        if (i + 8 <= r.w) {
            BlendEight<W>(d + i * 4, s + i * 4, constant, f);
            i += 8;
        }
        if (i < r.w) PackedBlendRowSse2(d + i * 4, s + i * 4, r.w - i, W, param);
    }
}

// The alpha lane goes through both steps with weights that keep it: the
// tint leaves it as s * 256 >> 8, and the blend weighs it by 256, so the
// source alpha comes out without a separate merge.
struct TintConstants {
    __m256i inverse;  // 256 - W per colour lane, 256 in the alpha lane
    __m256i colour;   // k * W per colour lane, 0 in the alpha lane
    __m256i alphaLane;
    __m256i c256;
};

TAV_AVX2 TintConstants MakeTint(uint32_t tint) {
    const TintWords w = TintWordsOf(tint);
    const short inv = w.inverse, b = w.b, g = w.g, r = w.r;
    return {_mm256_setr_epi16(inv, inv, inv, 256, inv, inv, inv, 256, inv, inv, inv, 256, inv, inv, inv, 256),
            _mm256_setr_epi16(b, g, r, 0, b, g, r, 0, b, g, r, 0, b, g, r, 0),
            _mm256_setr_epi16(0, 0, 0, 256, 0, 0, 0, 256, 0, 0, 0, 256, 0, 0, 0, 256), _mm256_set1_epi16(256)};
}

// Each pixel's alpha as the weight of its colour lanes (words), 0 in its
// alpha lane; `lo` for pixels 0-1 of each 128-bit half, else pixels 2-3.
template <bool Lo>
TAV_AVX2 inline __m256i AlphaWords(__m256i sv) {
    constexpr char p = Lo ? 3 : 11, q = Lo ? 7 : 15, z = -1;
    const __m256i spread = _mm256_setr_epi8(p, z, p, z, p, z, z, z, q, z, q, z, q, z, z, z,  //
                                            p, z, p, z, p, z, z, z, q, z, q, z, q, z, z, z);
    return _mm256_shuffle_epi8(sv, spread);
}

template <bool Blend, bool Lo>
TAV_AVX2 inline __m256i Tint(__m256i s16, __m256i d16, __m256i sv, const TintConstants& t) {
    const __m256i tinted = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(s16, t.inverse), t.colour), 8);
    if constexpr (!Blend) {
        return tinted;
    } else {
        const __m256i a = _mm256_or_si256(AlphaWords<Lo>(sv), t.alphaLane);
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
            const __m256i lo =
                Tint<Blend, true>(_mm256_unpacklo_epi8(sv, zero), _mm256_unpacklo_epi8(dv, zero), sv, t);
            const __m256i hi =
                Tint<Blend, false>(_mm256_unpackhi_epi8(sv, zero), _mm256_unpackhi_epi8(dv, zero), sv, t);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i * 4), _mm256_packus_epi16(lo, hi));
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
