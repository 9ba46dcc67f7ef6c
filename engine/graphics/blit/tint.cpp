// BlendTint: the source pulled toward a colour, then copied or blended by
// its alpha. Every path gives the same bytes.
#include "engine/graphics/blit/blit.h"
#include "engine/graphics/blit/kernels.h"

namespace {

// Reference arithmetic for one channel at a time, with the tint unpacked in the same order as
// MakeTint in the SSE2 kernels.
template <bool Blend>
void TintRowsPlain(const blitk::Rows& r, uint32_t tint) {
    const int weight = static_cast<int>(tint >> 24);
    const int k[3] = {static_cast<int>((tint >> 16) & 0xFF), static_cast<int>((tint >> 8) & 0xFF),
                      static_cast<int>(tint & 0xFF)};
    for (int j = 0; j < r.h; ++j) {
        uint8_t* d = r.d + j * r.dPitch;
        const uint8_t* s = r.s + j * r.sPitch;
        for (int i = 0; i < r.w * 4; i += 4) {
            const int a = s[i + 3];
            for (int c = 0; c < 3; ++c) {
                // The difference may be negative, and its shift rounds down, which is what keeps
                // this equal to the unsigned packed form: s 3 toward 0 at weight 128 gives 3 +
                // (-384 >> 8) = 1, and the packed form gives 384 >> 8 = 1.
                const int t = s[i + c] + (((k[c] - s[i + c]) * weight) >> 8);
                d[i + c] = static_cast<uint8_t>(Blend ? d[i + c] + (((t - d[i + c]) * a) >> 8) : t);
            }
            // Both forms store the source alpha; the destination's old alpha is lost even when
            // blending.
            d[i + 3] = static_cast<uint8_t>(a);
        }
    }
}

}  // namespace

void BlendTint(PixelPath path, const PixelView& dst, const PixelView& src, int x, int y, int w, int h,
               int sx, int sy, uint32_t tint, int form) {
    blitk::Rows r;
    if (!blitk::ClipRows(dst, src, {x, y, w, h, sx, sy}, r)) return;
    path = UsablePath(path);
#if TAV_BLIT_AVX512
    if (path == PixelPath::Avx512) return blitk::TintAvx512(r, tint, form);
#endif
#if TAV_BLIT_AVX2
    if (path == PixelPath::Avx2) return blitk::TintAvx2(r, tint, form);
#endif
#if TAV_BLIT_SSE2
    if (path != PixelPath::Plain) return blitk::TintSse2(r, tint, form);
#endif
    if (form == kTintCopy) {
        TintRowsPlain<false>(r, tint);
    } else {
        TintRowsPlain<true>(r, tint);
    }
}

void BlendTint(const PixelView& dst, const PixelView& src, int x, int y, int w, int h, int sx, int sy,
               uint32_t tint, int form) {
    BlendTint(PathFor(dst), dst, src, x, y, w, h, sx, sy, tint, form);
}
