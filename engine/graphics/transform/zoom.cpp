/*
 * Turns a zoom factor into a destination and a source rectangle and draws the picture through that
 * pair. Both entry points get the pair from ZoomAreas. The plain zoom hands it to StretchSmooth,
 * while the rotated one walks the clipped destination itself, takes each pixel's unrotated sample
 * as an offset from (640, 360) and turns that offset in integer steps.
 */
#include "engine/graphics/transform/zoom.h"

#include <algorithm>
#include <cstdint>

#include "engine/graphics/transform/scaleindexed.h"
#include "engine/graphics/transform/kernels.h"
#include "engine/graphics/transform/rotate.h"

namespace {

constexpr int kCentreX = 640;
constexpr int kCentreY = 360;

// The destination and source rectangles of a zoom by c; false for c <= 0.
bool ZoomAreas(const PixelView& src, double c, PixelRect& to, PixelRect& from) {
    // Written as a negation so that NaN is refused too; a test for c <= 0.0 would let it through
    // to the full-size branch.
    if (!(c > 0.0)) return false;
    const int w = src.width, h = src.height;
    const PixelRect whole{0, 0, w, h};
    if (c > 1.0) {
        // For a width of 1280 and c = 3 the window is 426 wide and starts at (1280 - 426) / 2 =
        // 427.
        const int sw = static_cast<int>(w / c), sh = static_cast<int>(h / c);
        from = {(w - sw) / 2, (h - sh) / 2, sw, sh};
        to = whole;
    } else if (c < 1.0) {
        // A 1280 x 720 source at c = 0.5 lands at (320, 180) with size 640 x 360.
        const int dw = static_cast<int>(c * w), dh = static_cast<int>(c * h);
        to = {kCentreX - dw / 2, kCentreY - dh / 2, dw, dh};
        from = whole;
    } else {
        to = from = whole;
    }
    return true;
}

}  // namespace

void ZoomAboutCentre(const PixelView& dst, const PixelView& src, double c, PixelRect* out, bool smooth) {
    PixelRect to, from;
    const bool drawn = xform::IsPixels(src) && ZoomAreas(src, c, to, from);
    if (out) *out = drawn ? to : PixelRect{};
    if (drawn) StretchSmooth(dst, to, src, from, smooth);
}

void ZoomRotate(const PixelView& dst, const PixelView& src, double zoom, double degrees) {
    PixelRect to, from;
    if (!xform::IsPixels(dst) || !xform::IsPixels(src) || !ZoomAreas(src, zoom, to, from)) return;
    // Extreme factors truncate an extent to 0, as 0.001 * 720 does.
    if (to.w <= 0 || to.h <= 0 || from.w <= 0 || from.h <= 0) return;
    // Clips to the destination: with to.x = -20 the loop starts at j = 20, which is column 0.
    const int j0 = std::max(0, -to.x), j1 = std::min(to.w, dst.width - to.x);
    const int i0 = std::max(0, -to.y), i1 = std::min(to.h, dst.height - to.y);
    if (j0 >= j1 || i0 >= i1) return;
    const RotationSteps r = RotationFor(degrees);
    // The sampled column of each destination column, relative to the
    // centre, computed once.
    xform::ScratchInts sxs(size_t(j1 - j0));
    if (!sxs.Ok()) return;
    for (int j = j0; j < j1; ++j) sxs[size_t(j - j0)] = from.x + SampleIndex(j, from.w, to.w) - kCentreX;
    // Locals only, so that the pixel stores cannot alias what the loop reads.
    const uint8_t* const pixels = src.pixels;
    const ptrdiff_t pitch = src.pitch;
    const int width = src.width, height = src.height, n = j1 - j0, s = r.s, c = r.c;
    const int* const cols = sxs.Data();
    for (int i = i0; i < i1; ++i) {
        const int sy = from.y + SampleIndex(i, from.h, to.h) - kCentreY;
        uint8_t* d = xform::RowOf(dst, to.y + i) + (ptrdiff_t(to.x) + j0) * 4;
        for (int j = 0; j < n; ++j) {
            const int sx = cols[j];
            // The shift by 7 below rounds down, also for negative offsets; with c = 128 and s = 0
            // an offset comes back unchanged.
            const int u = s * sy + c * sx;
            const int v = c * sy - s * sx;
            const int rx = (u >> 7) + kCentreX, ry = (v >> 7) + kCentreY;
            uint32_t colour = 0;
            if (rx >= 0 && ry >= 0 && rx < width && ry < height)
                colour = xform::Load32(pixels + ry * pitch + ptrdiff_t(rx) * 4) & ~xform::kAlphaMask;
            xform::Store32(d + j * 4, (xform::Load32(d + j * 4) & xform::kAlphaMask) | colour);
        }
    }
}
