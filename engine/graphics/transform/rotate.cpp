/*
 * Turns a rectangle of pixels about a centre by walking the destination and looking up the source
 * pixel for each position, which leaves no holes in the result. RotationFor supplies the sine and
 * cosine as integers in 1/128 units, and RotateRect steps the source position with them by
 * addition.
 */
#include "engine/graphics/transform/rotate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/graphics/transform/kernels.h"

// The casts truncate towards zero: 45 degrees gives 90 for both, 90 degrees gives s = 128 and c =
// 0.
RotationSteps RotationFor(double degrees) {
    const double t = degrees * 6.283185307 / 360.0;
    return {static_cast<int>(std::sin(t) * 128.0), static_cast<int>(std::cos(t) * 128.0)};
}

void RotateRect(const PixelView& dst, int x, int y, const PixelView& src, int width, int height, int cx, int cy,
                double degrees, bool alpha) {
    if (!xform::IsPixels(dst) || !xform::IsPixels(src) || width <= 0 || height <= 0) return;
    const RotationSteps r = RotationFor(degrees);
    // The part of the rectangle that lands inside the destination.
    const int64_t j0 = std::max<int64_t>(0, -int64_t{x});
    const int64_t j1 = std::min<int64_t>(width, int64_t{dst.width} - x);
    const int64_t i0 = std::max<int64_t>(0, -int64_t{y});
    const int64_t i1 = std::min<int64_t>(height, int64_t{dst.height} - y);
    if (j0 >= j1 || i0 >= i1) return;
    // Locals only, so that the pixel stores cannot alias what the loop reads.
    const uint8_t* const pixels = src.pixels;
    const ptrdiff_t pitch = src.pitch;
    const int64_t sw = src.width, sh = src.height, s = r.s, c = r.c;
    for (int64_t i = i0; i < i1; ++i) {
        uint8_t* d = xform::RowOf(dst, static_cast<int>(y + i));
        // Both products move by one step per column.
        int64_t u = (j0 - cx) * c + (i - cy) * s;
        int64_t v = (i - cy) * c - (j0 - cx) * s;
        for (int64_t j = j0; j < j1; ++j, u += c, v -= s) {
            // The shift rounds down for negative offsets too: u = -1 gives cx - 1, not cx.
            const int64_t sx = cx + (u >> 7);
            const int64_t sy = cy + (v >> 7);
            if (sx < 0 || sy < 0 || sx >= sw || sy >= sh) continue;
            const uint8_t* p = pixels + sy * pitch + sx * 4;
            uint8_t* o = d + (x + j) * 4;
            if (alpha) {
                const int a = p[3];
                // Dividing by 256 leaves alpha 255 just short of a full copy: 255 over 0 gives
                // 254.
                o[0] = static_cast<uint8_t>(o[0] + (((p[0] - o[0]) * a) >> 8));
                o[1] = static_cast<uint8_t>(o[1] + (((p[1] - o[1]) * a) >> 8));
                o[2] = static_cast<uint8_t>(o[2] + (((p[2] - o[2]) * a) >> 8));
            } else {
                o[0] = p[0];
                o[1] = p[1];
                o[2] = p[2];
            }
        }
    }
}
