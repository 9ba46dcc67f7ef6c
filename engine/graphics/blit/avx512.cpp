// AVX-512 kernels (the byte and word instructions, AVX512BW), chosen at run
// time on processors that have them: the AVX2 kernels' laws, sixteen pixels
// per step; the last pixels of a row go through one masked step, which
// computes each pixel exactly as a whole step does. Only these functions
// carry the AVX-512 target.
#include "engine/graphics/blit/kernels.h"

#if TAV_BLIT_AVX512
#include <immintrin.h>

#define TAV_AVX512 __attribute__((target("avx512f,avx512bw")))

namespace blitk {
namespace {

// The pair weights and the high-half multiply of the AVX2 kernels (see
// there): T = d * (128 - h) + s * h comes back as T >> 7.
struct PairWeights {
    __m512i lo;  // pixels 0-1 of each 128-bit lane
    __m512i hi;  // pixels 2-3
};

// (The masked form: the plain one starts from an undefined register, which
// the compiler takes for a read of an uninitialised value.)
TAV_AVX512 inline __m512i EachLane(__m128i pattern) { return _mm512_maskz_broadcast_i32x4(0xFFFF, pattern); }

TAV_AVX512 inline PairWeights SpreadPairs(__m512i pairs) {
    const __m512i toLo = EachLane(_mm_setr_epi8(2, 3, 2, 3, 2, 3, 2, 3, 6, 7, 6, 7, 6, 7, 6, 7));
    const __m512i toHi = EachLane(_mm_setr_epi8(10, 11, 10, 11, 10, 11, 10, 11, 14, 15, 14, 15, 14, 15, 14, 15));
    return {_mm512_shuffle_epi8(pairs, toLo), _mm512_shuffle_epi8(pairs, toHi)};
}

TAV_AVX512 inline __m512i PairWord(__m512i h) {
    return _mm512_sub_epi16(_mm512_set1_epi16(128), _mm512_mullo_epi16(h, _mm512_set1_epi16(255)));
}

template <Weight W>
TAV_AVX512 inline PairWeights WeightsOf(__m512i sv, const PairWeights& constant, __m512i f) {
    if constexpr (W == Weight::Const) {
        return constant;
    } else if constexpr (W == Weight::Alpha) {
        return SpreadPairs(PairWord(_mm512_srli_epi16(sv, 9)));  // a >> 1
    } else {
        return SpreadPairs(PairWord(_mm512_srli_epi16(_mm512_mullo_epi16(_mm512_srli_epi16(sv, 8), f), 9)));
    }
}

// Sixteen pixels, or only the lanes of `tail` (zeros in the others) for
// the end of a row.
template <bool Whole>
TAV_AVX512 inline __m512i Load(const uint8_t* p, __mmask16 tail) {
    if constexpr (Whole) {
        return _mm512_loadu_si512(p);
    } else {
        return _mm512_maskz_loadu_epi32(tail, p);
    }
}
template <bool Whole>
TAV_AVX512 inline void Store(uint8_t* p, __mmask16 tail, __m512i v) {
    if constexpr (Whole) {
        _mm512_storeu_si512(p, v);
    } else {
        _mm512_mask_storeu_epi32(p, tail, v);
    }
}

// Sixteen pixels, or the first pixels of `tail` (a lane mask) when it is
// not all ones.
template <Weight W, bool Whole>
TAV_AVX512 inline void BlendSixteen(uint8_t* d, const uint8_t* s, __mmask16 tail, const PairWeights& constant,
                                    __m512i f) {
    const __m512i sv = Load<Whole>(s, tail);
    if constexpr (W != Weight::Const) {
        // Sixteen transparent pixels weigh 0: the destination stays.
        if (!_mm512_test_epi32_mask(sv, _mm512_set1_epi32(static_cast<int>(0xFF000000u)))) return;
    }
    const __m512i dv = Load<Whole>(d, tail);
    const PairWeights w = WeightsOf<W>(sv, constant, f);
    const __m512i shift = _mm512_set1_epi16(-512);
    const __m512i lo = _mm512_mulhi_epi16(_mm512_maddubs_epi16(_mm512_unpacklo_epi8(dv, sv), w.lo), shift);
    const __m512i hi = _mm512_mulhi_epi16(_mm512_maddubs_epi16(_mm512_unpackhi_epi8(dv, sv), w.hi), shift);
    Store<Whole>(d, tail, _mm512_packus_epi16(lo, hi));
}

inline __mmask16 TailMask(int n) { return static_cast<__mmask16>((1u << n) - 1); }

template <Weight W>
TAV_AVX512 void BlendRows(const Rows& r, int param) {
    const int h = param >> 1;
    const __m512i constantPair = _mm512_set1_epi16(PairValue(h));
    const PairWeights constant{constantPair, constantPair};
    const __m512i f = _mm512_set1_epi16(static_cast<short>(param));
    for (int j = 0; j < r.h; ++j) {
        uint8_t* d = r.d + j * r.dPitch;
        const uint8_t* s = r.s + j * r.sPitch;
        int i = 0;
        for (; i + 16 <= r.w; i += 16) BlendSixteen<W, true>(d + i * 4, s + i * 4, 0xFFFF, constant, f);
        if (i < r.w) BlendSixteen<W, false>(d + i * 4, s + i * 4, TailMask(r.w - i), constant, f);
    }
}

// The tint of the AVX2 kernel, lane for lane.
struct TintConstants {
    __m512i inverse;  // 256 - W per colour lane, 256 in the alpha lane
    __m512i colour;   // k * W per colour lane, 0 in the alpha lane
    __m512i alphaLane;
    __m512i c256;
};

TAV_AVX512 TintConstants MakeTint(uint32_t tint) {
    const TintWords w = TintWordsOf(tint);
    const short inv = w.inverse, b = w.b, g = w.g, r = w.r;
    return {EachLane(_mm_setr_epi16(inv, inv, inv, 256, inv, inv, inv, 256)),
            EachLane(_mm_setr_epi16(b, g, r, 0, b, g, r, 0)), EachLane(_mm_setr_epi16(0, 0, 0, 256, 0, 0, 0, 256)),
            _mm512_set1_epi16(256)};
}

template <bool Lo>
TAV_AVX512 inline __m512i AlphaWords(__m512i sv) {
    constexpr char p = Lo ? 3 : 11, q = Lo ? 7 : 15, z = -1;
    return _mm512_shuffle_epi8(sv, EachLane(_mm_setr_epi8(p, z, p, z, p, z, z, z, q, z, q, z, q, z, z, z)));
}

template <bool Blend, bool Lo>
TAV_AVX512 inline __m512i Tint(__m512i s16, __m512i d16, __m512i sv, const TintConstants& t) {
    const __m512i tinted = _mm512_srli_epi16(_mm512_add_epi16(_mm512_mullo_epi16(s16, t.inverse), t.colour), 8);
    if constexpr (!Blend) {
        return tinted;
    } else {
        const __m512i a = _mm512_or_si512(AlphaWords<Lo>(sv), t.alphaLane);
        return _mm512_srli_epi16(
            _mm512_add_epi16(_mm512_mullo_epi16(d16, _mm512_sub_epi16(t.c256, a)), _mm512_mullo_epi16(tinted, a)), 8);
    }
}

template <bool Blend, bool Whole>
TAV_AVX512 inline void TintSixteen(uint8_t* d, const uint8_t* s, __mmask16 tail, const TintConstants& t) {
    const __m512i zero = _mm512_setzero_si512();
    const __m512i sv = Load<Whole>(s, tail);
    const __m512i dv = Load<Whole>(d, tail);
    const __m512i lo = Tint<Blend, true>(_mm512_unpacklo_epi8(sv, zero), _mm512_unpacklo_epi8(dv, zero), sv, t);
    const __m512i hi = Tint<Blend, false>(_mm512_unpackhi_epi8(sv, zero), _mm512_unpackhi_epi8(dv, zero), sv, t);
    Store<Whole>(d, tail, _mm512_packus_epi16(lo, hi));
}

template <bool Blend>
TAV_AVX512 void TintRows(const Rows& r, uint32_t tint) {
    const TintConstants t = MakeTint(tint);
    for (int j = 0; j < r.h; ++j) {
        uint8_t* d = r.d + j * r.dPitch;
        const uint8_t* s = r.s + j * r.sPitch;
        int i = 0;
        for (; i + 16 <= r.w; i += 16) TintSixteen<Blend, true>(d + i * 4, s + i * 4, 0xFFFF, t);
        if (i < r.w) TintSixteen<Blend, false>(d + i * 4, s + i * 4, TailMask(r.w - i), t);
    }
}

}  // namespace

TAV_AVX512 void PackedBlendAvx512(const Rows& r, Weight weight, int param) {
    switch (weight) {
        case Weight::Alpha: return BlendRows<Weight::Alpha>(r, param);
        case Weight::Const: return BlendRows<Weight::Const>(r, param);
        case Weight::AlphaConst: return BlendRows<Weight::AlphaConst>(r, param);
    }
}

TAV_AVX512 void TintAvx512(const Rows& r, uint32_t tint, int form) {
    if (form == kTintCopy) {
        TintRows<false>(r, tint);
    } else {
        TintRows<true>(r, tint);
    }
}

}  // namespace blitk
#endif
