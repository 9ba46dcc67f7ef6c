/*
 * Shrinks a picture along one axis between two growing black bars while cropping the source
 * equally from both sides along the other axis. Both functions check the pictures, let Ends settle
 * the two extremes, paint the bars and then stretch the remaining source into the gap.
 */
#include "engine/graphics/transition/squeeze.h"

#include "engine/graphics/transform/kernels.h"
#include "engine/graphics/transform/stretch.h"

namespace {

// The two ends p = 0 and p = 1; true when they settled the picture.
bool Ends(const PixelView& dst, const PixelView& src, double p) {
    if (p == 0.0) {
        const xform::Extent e = xform::Common(dst, src);
        for (int y = 0; y < e.h; ++y) xform::CopyColour(xform::RowOf(dst, y), xform::RowOf(src, y), e.w);
        return true;
    }
    // At full progress the gap between the bars can be 0 pixels wide, so this case is filled here
    // and never reaches StretchRect.
    if (p == 1.0) {
        for (int y = 0; y < dst.height; ++y) xform::BlackColour(xform::RowOf(dst, y), dst.width);
        return true;
    }
    return false;
}

}  // namespace

void SqueezeVertical(const PixelView& dst, const PixelView& src, double p) {
    if (!xform::IsPixels(dst) || !xform::IsPixels(src)) return;
    p = xform::Progress(p);
    if (Ends(dst, src, p)) return;
    // For a height of 720 and p = 0.25 this is 90, leaving 540 rows for the picture. Truncation
    // and p below 1 keep 2 * b under the height, so at least one row remains.
    const int b = static_cast<int>(p * dst.height * 0.5);
    const int c = static_cast<int>(p * src.width * 0.5);
    for (int y = 0; y < b; ++y) {
        xform::BlackColour(xform::RowOf(dst, y), dst.width);
        xform::BlackColour(xform::RowOf(dst, dst.height - 1 - y), dst.width);
    }
    StretchRect(dst, {0, b, dst.width, dst.height - 2 * b}, src, {c, 0, src.width - 2 * c, src.height}, false);
}

void SqueezeHorizontal(const PixelView& dst, const PixelView& src, double p) {
    if (!xform::IsPixels(dst) || !xform::IsPixels(src)) return;
    p = xform::Progress(p);
    if (Ends(dst, src, p)) return;
    const int d = static_cast<int>(p * dst.width * 0.5);
    const int b = static_cast<int>(p * src.height * 0.5);
    for (int y = 0; y < dst.height; ++y) {
        uint8_t* row = xform::RowOf(dst, y);
        xform::BlackColour(row, d);
        // The right bar starts d pixels before the row's end, at 4 bytes per pixel.
        xform::BlackColour(row + ptrdiff_t(dst.width - d) * 4, d);
    }
    StretchRect(dst, {d, 0, dst.width - 2 * d, dst.height}, src, {0, b, src.width, src.height - 2 * b}, false);
}
