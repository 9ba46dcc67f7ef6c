// BlendAlpha, BlendConst and BlendAlphaConst: the plain laws and the choice
// between them and the packed kernels.
#include <algorithm>

#include "engine/graphics/blit/blit.h"
#include "engine/graphics/blit/kernels.h"

namespace {

using blitk::Rows;
using blitk::Weight;

// The weight kind is a template argument, so the choice of law is settled at compile time and
// costs no branch per pixel. The weight must lie in 0..255: each channel then stays between its
// old value and the source, and the casts to bytes lose nothing.
template <Weight W>
void BlendRowsPlain(const Rows& r, int param) {
    for (int j = 0; j < r.h; ++j) {
        uint8_t* d = r.d + j * r.dPitch;
        const uint8_t* s = r.s + j * r.sPitch;
        // Straight-line channels so the compiler can vectorise the row.
        for (int i = 0; i < r.w * 4; i += 4) {
            const int a = s[i + 3];
            int u;
            if constexpr (W == Weight::Alpha) {
                u = a;
            } else if constexpr (W == Weight::Const) {
                u = param;
            } else {
                // Opacity 128 over source alpha 255 gives 32640 >> 8 = 127.
                u = (param * a) >> 8;
            }
            // The shift rounds towards minus infinity. With u = 255, white over black gives 0 +
            // (65025 >> 8) = 254, while black over white gives 255 - 255 = 0.
            const int b = d[i] + (((s[i] - d[i]) * u) >> 8);
            const int g = d[i + 1] + (((s[i + 1] - d[i + 1]) * u) >> 8);
            const int rd = d[i + 2] + (((s[i + 2] - d[i + 2]) * u) >> 8);
            d[i] = static_cast<uint8_t>(b);
            d[i + 1] = static_cast<uint8_t>(g);
            d[i + 2] = static_cast<uint8_t>(rd);
            // The alpha stored is the weight just used, so AlphaConst writes the scaled value and
            // not the source alpha.
            if constexpr (W != Weight::Const) d[i + 3] = static_cast<uint8_t>(u);
        }
    }
}

void RunBlend(PixelPath path, const PixelView& dst, const PixelView& src, BlitArea area, Weight weight,
              int param) {
    Rows r;
    if (!blitk::ClipRows(dst, src, area, r)) return;
    path = UsablePath(path);
    // The packed law works on pixel pairs: odd widths keep the plain law
    // for the whole area so that one blit never mixes the two.
    if ((SurfaceWidth(dst, src.width, area, r.w) & 1) == 0) {
#if TAV_BLIT_AVX512
        if (path == PixelPath::Avx512) return blitk::PackedBlendAvx512(r, weight, param);
#endif
#if TAV_BLIT_AVX2
        if (path == PixelPath::Avx2) return blitk::PackedBlendAvx2(r, weight, param);
#endif
#if TAV_BLIT_SSE2
        if (path != PixelPath::Plain) return blitk::PackedBlendSse2(r, weight, param);
#endif
    }
    switch (weight) {
        case Weight::Alpha: return BlendRowsPlain<Weight::Alpha>(r, param);
        case Weight::Const: return BlendRowsPlain<Weight::Const>(r, param);
        case Weight::AlphaConst: return BlendRowsPlain<Weight::AlphaConst>(r, param);
    }
}

}  // namespace

void BlendAlpha(PixelPath path, const PixelView& dst, const PixelView& src, int x, int y, int w, int h,
                int sx, int sy) {
    RunBlend(path, dst, src, {x, y, w, h, sx, sy}, Weight::Alpha, 0);
}

void BlendAlpha(const PixelView& dst, const PixelView& src, int x, int y, int w, int h, int sx, int sy) {
    BlendAlpha(PathFor(dst), dst, src, x, y, w, h, sx, sy);
}

void BlendConst(PixelPath path, const PixelView& dst, const PixelView& src, int x, int y, int w, int h,
                int sx, int sy, int opacity) {
    RunBlend(path, dst, src, {x, y, w, h, sx, sy}, Weight::Const, std::clamp(opacity, 0, 255));
}

void BlendConst(const PixelView& dst, const PixelView& src, int x, int y, int w, int h, int sx, int sy,
                int opacity) {
    BlendConst(PathFor(dst), dst, src, x, y, w, h, sx, sy, opacity);
}

void BlendAlphaConst(PixelPath path, const PixelView& dst, const PixelView& src, int x, int y, int w, int h,
                     int sx, int sy, int opacity) {
    // Full opacity needs its own case: (255 * 255) >> 8 is 254, which would weaken opaque pixels
    // by one step.
    if (opacity >= 255) return BlendAlpha(path, dst, src, x, y, w, h, sx, sy);
    RunBlend(path, dst, src, {x, y, w, h, sx, sy}, Weight::AlphaConst, std::max(opacity, 0));
}

void BlendAlphaConst(const PixelView& dst, const PixelView& src, int x, int y, int w, int h, int sx, int sy,
                     int opacity) {
    BlendAlphaConst(PathFor(dst), dst, src, x, y, w, h, sx, sy, opacity);
}
