/*
 * Blends a source rectangle into a 32-bit destination, row by row in integer arithmetic. Both
 * blends check their views, clip the rectangle and then walk the rows by pointer; input that is
 * unusable or entirely clipped away leaves the destination untouched.
 */
#include "engine/scene/sprite/blend.h"

#include <cstddef>

namespace {

bool Usable(const PixelView& v, int bytesPerPixel) {
    return v.pixels && v.bytesPerPixel == bytesPerPixel && v.width > 0 && v.height > 0;
}

// Offsets are computed in ptrdiff_t, so a large row offset does not overflow int.
inline uint8_t* At(const PixelView& v, int x, int y) {
    return v.pixels + ptrdiff_t(y) * v.pitch + ptrdiff_t(x) * v.bytesPerPixel;
}

}  // namespace

void BlendSilhouette(const PixelView& dst, const PixelView& src, int x, int y, int w, int h, int sx, int sy,
                     int level) {
    if (!Usable(dst, 4) || !Usable(src, 4)) return;
    // ClipBlit adjusts this rectangle in place; the loops must use its fields, not the original
    // parameters.
    BlitArea a{x, y, w, h, sx, sy};
    if (!ClipBlit(dst.width, dst.height, src.width, src.height, a)) return;
    for (int j = 0; j < a.h; ++j) {
        uint8_t* d = At(dst, a.x, a.y + j);
        const uint8_t* s = At(src, a.sx, a.sy + j);
        for (int i = 0; i < a.w; ++i, d += 4, s += 4) {
            const int alpha = s[3];
            // The shift rounds down: at alpha 255 a byte of 200 reaches 0 for level 0, but 254 for
            // level 255.
            for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(d[c] + (alpha * (level - d[c]) >> 8));
        }
    }
}

void BlendIndexedMask(const PixelView& dst, const PixelView& index, const uint8_t* mask, const uint8_t* palette,
                      int x, int y, int w, int h, int sx, int sy, int opacity) {
    if (!Usable(dst, 4) || !Usable(index, 1) || !mask || !palette) return;
    BlitArea a{x, y, w, h, sx, sy};
    if (!ClipBlit(dst.width, dst.height, index.width, index.height, a)) return;
    const int f = opacity < 0 ? 0 : opacity;
    for (int j = 0; j < a.h; ++j) {
        uint8_t* d = At(dst, a.x, a.y + j);
        // One offset serves both planes, so the mask must share the index picture's pitch.
        const ptrdiff_t row = ptrdiff_t(a.sy + j) * index.pitch + a.sx;
        const uint8_t* s = index.pixels + row;
        const uint8_t* m = mask + row;
        for (int i = 0; i < a.w; ++i, d += 4) {
            // Full opacity takes the mask unscaled, since (255 * 255) >> 8 would give 254. Opacity
            // 128 with mask 255 gives 127.
            const int u = f >= 255 ? m[i] : (f * m[i]) >> 8;
            const uint8_t* colour = palette + 4 * s[i];
            for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(d[c] + ((colour[c] - d[c]) * u >> 8));
            // Written even where u is 0: the colour stays, but the alpha becomes 0.
            d[3] = static_cast<uint8_t>(u);
        }
    }
}
