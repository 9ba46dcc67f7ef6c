/*
 * Mixes two rows of pixels by a weight, four pixels at a time where SSE2 is available and one at a
 * time for the rest. Both loops compute the same integers, so the result does not depend on the
 * path.
 */
#include "engine/graphics/transform/kernels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace xform {

void MixColour(uint8_t* d, const uint8_t* a, const uint8_t* b, int w, int g) {
    int i = 0;
#if defined(__SSE2__)
    // The compiler's own vectorisation of this loop runs at about half this
    // speed (it widens to 32-bit lanes and cannot keep the alpha bytes).
    const __m128i vg = _mm_set1_epi16(static_cast<short>(g));
    // The weights add up to 256, so a lane's sum is at most 255 * 256 = 65,280 and fits 16
    // unsigned bits; the logical shift below then gives at most 255.
    const __m128i vig = _mm_set1_epi16(static_cast<short>(256 - g));
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(kAlphaMask));
    for (; i + 4 <= w; i += 4) {
        // All three rows are loaded before the store, which is what lets d be a or b.
        const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i * 4));
        const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i * 4));
        const __m128i vd = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i * 4));
        const __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(va, zero), vig),
                                                        _mm_mullo_epi16(_mm_unpacklo_epi8(vb, zero), vg)),
                                          8);
        const __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(va, zero), vig),
                                                        _mm_mullo_epi16(_mm_unpackhi_epi8(vb, zero), vg)),
                                          8);
        const __m128i mixed = _mm_packus_epi16(lo, hi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * 4),
                         _mm_or_si128(_mm_and_si128(vd, alpha), _mm_andnot_si128(alpha, mixed)));
    }
#endif
    const int ig = 256 - g;
    // Finishes the last w % 4 pixels, or the whole row without SSE2. For a = 200, b = 100, g = 64
    // the result is (38,400 + 6,400) >> 8 = 175.
    for (; i < w; ++i) {
        const int k = i * 4;
        d[k] = static_cast<uint8_t>((a[k] * ig + b[k] * g) >> 8);
        d[k + 1] = static_cast<uint8_t>((a[k + 1] * ig + b[k + 1] * g) >> 8);
        d[k + 2] = static_cast<uint8_t>((a[k + 2] * ig + b[k + 2] * g) >> 8);
    }
}

}  // namespace xform
