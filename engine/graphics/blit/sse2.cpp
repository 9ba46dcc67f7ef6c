// SSE2 kernels: the packed blend law, the tint and the fill. Pixels are
// widened to 16-bit lanes, two per register half.
#include "engine/graphics/blit/kernels.h"

#if TAV_BLIT_SSE2
#include <emmintrin.h>

namespace blitk {
namespace {

inline __m128i LoadPixel(const uint8_t* p) {
    int v;
    // Copying through an int allows any alignment and touches just the four bytes of this pixel,
    // which matters at the end of a row.
    __builtin_memcpy(&v, p, 4);
    return _mm_cvtsi32_si128(v);
}

inline void StorePixel(uint8_t* p, __m128i v) {
    const int x = _mm_cvtsi128_si32(v);
    __builtin_memcpy(p, &x, 4);
}

// The alpha lane of each pixel copied into its four lanes.
inline __m128i SpreadAlpha(__m128i px16) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, 0xFF), 0xFF); }

// `k` holds g >> 1 for Weight::Const and f for Weight::AlphaConst.
template <Weight W>
inline __m128i Mix(__m128i s16, __m128i d16, __m128i k) {
    __m128i half;
    if constexpr (W == Weight::Const) {
        half = k;
    } else if constexpr (W == Weight::Alpha) {
        // Halving brings the alpha to 0..127, so even full alpha does not quite reach the source:
        // s 255 over d 0 gives 255 * 127 >> 7 = 253.
        half = _mm_srli_epi16(SpreadAlpha(s16), 1);
    } else {
        // (f * a) >> 8 >> 1; f < 255 so the product fits 16 bits.
        half = _mm_srli_epi16(_mm_mullo_epi16(SpreadAlpha(s16), k), 9);
    }
    // With a half of at most 127 the product stays within 32,385 either way and fits a signed
    // lane; the full weight would overflow it. The arithmetic shift rounds negative products down:
    // s 0 over d 255 gives 255 - 254 = 1.
    return _mm_add_epi16(d16, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(s16, d16), half), 7));
}

template <Weight W>
void BlendRow(uint8_t* d, const uint8_t* s, int w, __m128i k) {
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    // Four pixels fill one register. The unaligned loads and stores put no condition on the row
    // addresses.
    for (; i + 4 <= w; i += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i * 4));
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i * 4));
        const __m128i lo = Mix<W>(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero), k);
        const __m128i hi = Mix<W>(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero), k);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * 4), _mm_packus_epi16(lo, hi));
    }
    // At most three pixels remain, taken as a pair and then a single, so nothing beyond w is read
    // or written: a width of 7 runs as 4 + 2 + 1.
    if (i + 2 <= w) {
        const __m128i sv = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + i * 4));
        const __m128i dv = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(d + i * 4));
        const __m128i lo = Mix<W>(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero), k);
        // Only the low eight bytes are stored, so packing `lo` twice merely fills the unused half.
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d + i * 4), _mm_packus_epi16(lo, lo));
        i += 2;
    }
    if (i < w) {
        const __m128i lo = Mix<W>(_mm_unpacklo_epi8(LoadPixel(s + i * 4), zero),
                                  _mm_unpacklo_epi8(LoadPixel(d + i * 4), zero), k);
        StorePixel(d + i * 4, _mm_packus_epi16(lo, lo));
    }
}

// Prepares `k` in the form Mix expects. A constant opacity is halved here, 200 becoming 100 in
// each lane, while f stays whole because it is multiplied by the alpha before the shift.
// Weight::Alpha ignores the result.
__m128i WeightConstant(Weight weight, int param) {
    return _mm_set1_epi16(static_cast<short>(weight == Weight::Const ? param >> 1 : param));
}

// The tint's two steps are exact in unsigned 16-bit lanes because
// d + ((s - d) * a >> 8) equals (d * (256 - a) + s * a) >> 8, whose terms
// never exceed 65,280.
struct TintConstants {
    __m128i inverse;  // 256 - W
    __m128i colour;   // k * W per channel, alpha lane 0
    __m128i alphaMask;
    __m128i c256;
};

TintConstants MakeTint(uint32_t tint) {
    const TintWords w = TintWordsOf(tint);
    return {_mm_set1_epi16(w.inverse), _mm_setr_epi16(w.b, w.g, w.r, 0, w.b, w.g, w.r, 0),
            _mm_set1_epi32(static_cast<int>(0xFF000000u)), _mm_set1_epi16(256)};
}

template <bool Blend>
inline __m128i Tint(__m128i s16, __m128i d16, const TintConstants& t) {
    // Source 100 with weight 128 toward 255 gives (100 * 128 + 32,640) >> 8 = 177. The shift must
    // be the logical one, since valid sums exceed 32,767.
    const __m128i tinted = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(s16, t.inverse), t.colour), 8);
    if constexpr (!Blend) {
        return tinted;
    } else {
        // The alpha comes from the untouched source, because the alpha lane of `tinted` has
        // already been scaled by the inverse weight.
        const __m128i a = SpreadAlpha(s16);
        // Continuing with 177 over a destination of 50 at alpha 128: (50 * 128 + 177 * 128) >> 8 =
        // 113.
        return _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(t.c256, a)), _mm_mullo_epi16(tinted, a)), 8);
    }
}

// The lanes' arithmetic also changes the alpha byte, so it is cleared here and replaced by the
// source's. The andnot inverts its first argument, so the mask has to stand first.
inline __m128i KeepSourceAlpha(__m128i out, __m128i src, const TintConstants& t) {
    return _mm_or_si128(_mm_andnot_si128(t.alphaMask, out), _mm_and_si128(t.alphaMask, src));
}

template <bool Blend>
void TintRow(uint8_t* d, const uint8_t* s, int w, const TintConstants& t) {
    // Interleaving with zero widens each byte to an unsigned 16-bit lane.
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 4 <= w; i += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i * 4));
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i * 4));
        const __m128i lo = Tint<Blend>(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero), t);
        const __m128i hi = Tint<Blend>(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero), t);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * 4), KeepSourceAlpha(_mm_packus_epi16(lo, hi), sv, t));
    }
    // Up to three pixels are left and go one at a time, through the same Tint, so a pixel's result
    // does not depend on its column.
    for (; i < w; ++i) {
        const __m128i sv = LoadPixel(s + i * 4);
        const __m128i lo = Tint<Blend>(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(LoadPixel(d + i * 4), zero), t);
        StorePixel(d + i * 4, KeepSourceAlpha(_mm_packus_epi16(lo, lo), sv, t));
    }
}

}  // namespace

// Builds the constant on each call; for a whole area PackedBlendSse2 builds it once and reuses it
// for every row.
void PackedBlendRowSse2(uint8_t* d, const uint8_t* s, int w, Weight weight, int param) {
    const __m128i k = WeightConstant(weight, param);
    switch (weight) {
        case Weight::Alpha: return BlendRow<Weight::Alpha>(d, s, w, k);
        case Weight::Const: return BlendRow<Weight::Const>(d, s, w, k);
        case Weight::AlphaConst: return BlendRow<Weight::AlphaConst>(d, s, w, k);
    }
}

void PackedBlendSse2(const Rows& r, Weight weight, int param) {
    const __m128i k = WeightConstant(weight, param);
    for (int j = 0; j < r.h; ++j) {
        uint8_t* d = r.d + j * r.dPitch;
        const uint8_t* s = r.s + j * r.sPitch;
        // Choosing the template instance once per row keeps the weight test out of the pixel
        // loops.
        switch (weight) {
            case Weight::Alpha: BlendRow<Weight::Alpha>(d, s, r.w, k); break;
            case Weight::Const: BlendRow<Weight::Const>(d, s, r.w, k); break;
            case Weight::AlphaConst: BlendRow<Weight::AlphaConst>(d, s, r.w, k); break;
        }
    }
}

// Any form other than kTintCopy blends, here and in TintSse2.
void TintRowSse2(uint8_t* d, const uint8_t* s, int w, uint32_t tint, int form) {
    const TintConstants t = MakeTint(tint);
    if (form == kTintCopy) {
        TintRow<false>(d, s, w, t);
    } else {
        TintRow<true>(d, s, w, t);
    }
}

void TintSse2(const Rows& r, uint32_t tint, int form) {
    const TintConstants t = MakeTint(tint);
    for (int j = 0; j < r.h; ++j) {
        if (form == kTintCopy) {
            TintRow<false>(r.d + j * r.dPitch, r.s + j * r.sPitch, r.w, t);
        } else {
            TintRow<true>(r.d + j * r.dPitch, r.s + j * r.sPitch, r.w, t);
        }
    }
}

// `pixel` is stored with its low byte first, the order ColourToPixel prepares. The area must be
// clipped already, as no bound but w and h is checked.
void FillSse2(uint8_t* d, ptrdiff_t pitch, int w, int h, uint32_t pixel) {
    const __m128i v = _mm_set1_epi32(static_cast<int>(pixel));
    for (int j = 0; j < h; ++j) {
        uint8_t* row = d + j * pitch;
        int i = 0;
        for (; i + 4 <= w; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i * 4), v);
        for (; i < w; ++i) StorePixel(row + i * 4, v);
    }
}

}  // namespace blitk
#endif
