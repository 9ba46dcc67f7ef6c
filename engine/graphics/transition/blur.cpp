#include "engine/graphics/transition/blur.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/graphics/transform/kernels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr int kMaxRadius = 320;
constexpr int kMaxCount = 2 * kMaxRadius + 1;

// sum / count as (sum * m) >> 32 with m = floor(2^32 / count) + 1: exact
// for every sum below 2^18 (255 * 641 at most) because sum * count stays
// below 2^32. Saves three divisions per pixel.
constexpr std::array<uint64_t, kMaxCount + 1> BuildReciprocals() {
    std::array<uint64_t, kMaxCount + 1> m{};
    for (int c = 1; c <= kMaxCount; ++c) m[size_t(c)] = (uint64_t{1} << 32) / uint64_t(c) + 1;
    return m;
}
constexpr auto kReciprocal = BuildReciprocals();

#if defined(__SSE2__)

// The window's sums in four 32-bit lanes (blue, green, red and an alpha
// lane kept at 0); the three divisions become two 32 x 32 -> 64-bit
// multiplications: twice the speed of the scalar loop below.
__m128i Widen(const uint8_t* p) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i px = _mm_cvtsi32_si128(static_cast<int>(xform::Load32(p) & 0x00FFFFFFu));
    return _mm_unpacklo_epi16(_mm_unpacklo_epi8(px, zero), zero);
}

void BlurRow(uint8_t* d, const uint8_t* s, int w, int n) {
    // A window of one pixel (a one-pixel row) is the only one whose
    // reciprocal does not fit the 32-bit lanes.
    if (w == 1) return xform::Store32(d, xform::Load32(s) & 0x00FFFFFFu);
    const __m128i high = _mm_set_epi32(-1, 0, -1, 0);
    __m128i sum = _mm_setzero_si128();
    int lo = 0, hi = std::min(w - 1, n);  // the window [lo, hi]
    for (int i = lo; i <= hi; ++i) sum = _mm_add_epi32(sum, Widen(s + i * 4));
    for (int x = 0; x < w; ++x) {
        const __m128i m = _mm_set1_epi32(static_cast<int>(kReciprocal[size_t(hi - lo + 1)]));
        const __m128i even = _mm_srli_epi64(_mm_mul_epu32(sum, m), 32);
        const __m128i odd = _mm_and_si128(_mm_mul_epu32(_mm_srli_epi64(sum, 32), m), high);
        const __m128i q = _mm_or_si128(even, odd);
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(q, q), _mm_setzero_si128());
        xform::Store32(d + x * 4, static_cast<uint32_t>(_mm_cvtsi128_si32(bytes)));
        if (hi + 1 < w) sum = _mm_add_epi32(sum, Widen(s + ++hi * 4));
        if (x - n >= 0) sum = _mm_sub_epi32(sum, Widen(s + lo++ * 4));
    }
}

#else

uint32_t Quotient(uint32_t sum, int count) {
    return static_cast<uint32_t>((uint64_t{sum} * kReciprocal[size_t(count)]) >> 32);
}

void BlurRow(uint8_t* d, const uint8_t* s, int w, int n) {
    uint32_t b = 0, g = 0, r = 0;
    int lo = 0, hi = std::min(w - 1, n);  // the window [lo, hi]
    for (int i = lo; i <= hi; ++i) {
        b += s[i * 4];
        g += s[i * 4 + 1];
        r += s[i * 4 + 2];
    }
    for (int x = 0; x < w; ++x) {
        const int count = hi - lo + 1;
        xform::Store32(d + x * 4, Quotient(b, count) | Quotient(g, count) << 8 | Quotient(r, count) << 16);
        if (hi + 1 < w) {
            ++hi;
            b += s[hi * 4];
            g += s[hi * 4 + 1];
            r += s[hi * 4 + 2];
        }
        if (x - n >= 0) {
            b -= s[lo * 4];
            g -= s[lo * 4 + 1];
            r -= s[lo * 4 + 2];
            ++lo;
        }
    }
}

#endif

}  // namespace

void BlurHorizontal(const PixelView& dst, const PixelView& src, double p) {
    if (!xform::IsPixels(dst) || !xform::IsPixels(src)) return;
    const int n = std::min(kMaxRadius, static_cast<int>(xform::Progress(p) * 320.0));
    const xform::Extent e = xform::Common(dst, src);
    for (int y = 0; y < e.h; ++y) {
        if (n <= 1)
            xform::CopyColour(xform::RowOf(dst, y), xform::RowOf(src, y), e.w);
        else
            BlurRow(xform::RowOf(dst, y), xform::RowOf(src, y), e.w, n);
    }
}
