#include "engine/graphics/transition/iris.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/graphics/transform/kernels.h"

namespace {

constexpr int kCentreX = 640;
constexpr int kCentreY = 360;

}  // namespace

void CircleHalfWidths(int r, int* half) {
    for (int i = 0; i <= r; ++i) half[i] = 0;
    int x = 0, y = r, d = 1 - r;
    while (x <= y) {
        // The eight octant points give rows +-y at |dx| = x and rows +-x at
        // |dx| = y.
        half[y] = std::max(half[y], x);
        half[x] = std::max(half[x], y);
        ++x;
        if (d < 0) {
            d += 2 * x + 1;
        } else {
            --y;
            d += 2 * (x - y) + 1;
        }
    }
}

void IrisWipe(const PixelView& dst, const PixelView& inner, const PixelView& outer, int r) {
    if (!xform::IsPixels(dst) || !xform::IsPixels(inner) || !xform::IsPixels(outer) || r < 0) return;
    const xform::Extent e = xform::Common(dst, inner, outer);
    // Beyond this radius every row of the pictures lies inside the circle
    // across its whole width, so a larger one changes nothing.
    const int64_t reach = 2 * (int64_t{kCentreX} + kCentreY + e.w + e.h) + 2;
    r = static_cast<int>(std::min<int64_t>(r, reach));
    xform::ScratchInts half(size_t(r) + 1);
    if (!half.Ok()) return;
    CircleHalfWidths(r, half.Data());
    const int y0 = std::max(0, kCentreY - r), y1 = std::min(e.h - 1, kCentreY + r);
    for (int y = y0; y <= y1; ++y) {
        const int w = half[size_t(std::abs(y - kCentreY))];
        const int a = std::clamp(kCentreX - w, 0, e.w), b = std::clamp(kCentreX + w + 1, a, e.w);
        uint8_t* d = xform::RowOf(dst, y);
        const uint8_t* in = xform::RowOf(inner, y);
        const uint8_t* out = xform::RowOf(outer, y);
        xform::CopyColour(d, out, a);
        xform::CopyColour(d + ptrdiff_t(a) * 4, in + ptrdiff_t(a) * 4, b - a);
        xform::CopyColour(d + ptrdiff_t(b) * 4, out + ptrdiff_t(b) * 4, e.w - b);
    }
}
