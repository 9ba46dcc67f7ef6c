#include "engine/graphics/transform/add.h"

#include <cstdint>

#include "engine/graphics/transform/kernels.h"

void BlendAdd(const PixelView& dst, const PixelView& src, int x, int y, int w, int h, int sx, int sy) {
    if (!xform::IsPixels(dst) || !xform::IsPixels(src)) return;
    const BlitArea request{x, y, w, h, sx, sy};
    BlitArea a = request;
    if (!ClipBlit(dst.width, dst.height, src.width, src.height, a)) return;
    const bool packed = PathFor(dst) != PixelPath::Plain && (SurfaceWidth(dst, src.width, request, a.w) & 1) == 0;
    // Locals only: the byte stores could otherwise alias the area's fields
    // and keep the loops from vectorising.
    const int bytes = a.w * 4, rows = a.h;
    const ptrdiff_t dPitch = dst.pitch, sPitch = src.pitch;
    uint8_t* dRow = xform::RowOf(dst, a.y) + ptrdiff_t(a.x) * 4;
    const uint8_t* sRow = xform::RowOf(src, a.sy) + ptrdiff_t(a.sx) * 4;
    for (int j = 0; j < rows; ++j, dRow += dPitch, sRow += sPitch) {
        uint8_t* d = dRow;
        const uint8_t* s = sRow;
        if (packed) {
            // A plain byte loop: the compiler turns it into saturating adds.
            for (int i = 0; i < bytes; ++i) {
                const int v = d[i] + s[i];
                d[i] = static_cast<uint8_t>(v > 255 ? 255 : v);
            }
        } else {
            for (int i = 0; i < bytes; i += 4) {
                for (int c = 0; c < 3; ++c) {
                    const int v = d[i + c] + s[i + c];
                    d[i + c] = static_cast<uint8_t>(v > 255 ? 255 : v);
                }
            }
        }
    }
}
