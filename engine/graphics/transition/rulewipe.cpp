/*
 * Wipes between two pictures in the order given by a rule picture of one byte per pixel: low
 * values change first, high ones last, each over about 256 of the 512 progress steps. RuleWipe
 * computes the step and the area common to all four pictures; WipeRow turns rule value and step
 * into a weight of 0 to 128 for `from` and blends.
 */
#include "engine/graphics/transition/rulewipe.h"

#include <algorithm>
#include <cstdint>

#include "engine/graphics/transform/kernels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// h * (from - to) >> 7 added to `to` equals (to * (128 - h) + from * h) >> 7,
// whose terms fit unsigned 16-bit lanes.
void WipeRow(uint8_t* d, const uint8_t* from, const uint8_t* to, const uint8_t* rule, int w, int f) {
    // Shared by both loops: at width 10 the vector loop does 8 pixels and the scalar one the last
    // 2, with equal results.
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i bias = _mm_set1_epi16(static_cast<short>(256 - f));
    const __m128i full = _mm_set1_epi16(128);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(xform::kAlphaMask));
    for (; i + 4 <= w; i += 4) {
        const __m128i m = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(xform::Load32(rule + i))), zero);
        // The shift must be arithmetic: negative sums have to stay negative to be raised to 0, or
        // finished pixels would return to `from`.
        const __m128i h = _mm_min_epi16(_mm_max_epi16(_mm_srai_epi16(_mm_add_epi16(m, bias), 1), zero), full);
        // Repeats each weight four times, once per channel of its pixel.
        const __m128i h2 = _mm_unpacklo_epi16(h, h);
        const __m128i hLo = _mm_unpacklo_epi32(h2, h2), hHi = _mm_unpackhi_epi32(h2, h2);
        const __m128i vf = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i * 4));
        const __m128i vt = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i * 4));
        const __m128i vd = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i * 4));
        const __m128i lo =
            _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(vf, zero), hLo),
                                         _mm_mullo_epi16(_mm_unpacklo_epi8(vt, zero), _mm_sub_epi16(full, hLo))),
                           7);
        const __m128i hi =
            _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(vf, zero), hHi),
                                         _mm_mullo_epi16(_mm_unpackhi_epi8(vt, zero), _mm_sub_epi16(full, hHi))),
                           7);
        // The blend ran over the alpha bytes as well, so the destination's own are put back here.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * 4),
                         _mm_or_si128(_mm_and_si128(vd, alpha), _mm_andnot_si128(alpha, _mm_packus_epi16(lo, hi))));
    }
#endif
    for (; i < w; ++i) {
        const int v = rule[i] - f + 256;
        // Rule value 100 at step 228 gives v = 128 and h = 64, an even mix.
        const int h = v < 0 ? 0 : std::min(v >> 1, 128);
        const int k = i * 4;
        for (int c = 0; c < 3; ++c) d[k + c] = static_cast<uint8_t>((to[k + c] * (128 - h) + from[k + c] * h) >> 7);
    }
}

}  // namespace

void RuleWipe(const PixelView& dst, const PixelView& from, const PixelView& to, const PixelView& rule, double p) {
    if (!xform::IsPixels(dst) || !xform::IsPixels(from) || !xform::IsPixels(to) || !xform::IsBytes(rule)) return;
    // Both ends are exact: step 0 gives v >= 256 and pure `from`, step 512 gives v <= -1 and pure
    // `to`.
    const int f = static_cast<int>(xform::Progress(p) * 512.0);
    xform::Extent e = xform::Common(dst, from, to);
    e.w = std::min(e.w, rule.width);
    e.h = std::min(e.h, rule.height);
    for (int y = 0; y < e.h; ++y)
        WipeRow(xform::RowOf(dst, y), xform::RowOf(from, y), xform::RowOf(to, y), xform::RowOf(rule, y), e.w, f);
}
