/*
 * Cross-fades with a single opacity for the whole picture, applied row by row.
 */
#include "engine/graphics/transition/fade.h"

#include <algorithm>

#include "engine/graphics/transform/kernels.h"

void FadeBlend(const PixelView& dst, const PixelView& from, const PixelView& to, double p) {
    if (!xform::IsPixels(dst) || !xform::IsPixels(from) || !xform::IsPixels(to)) return;
    // At p = 1 the opacity stays at 255, so a channel going from 0 to 255 ends at 254.
    const int g = std::min(255, static_cast<int>(xform::Progress(p) * 256.0));
    const xform::Extent e = xform::Common(dst, from, to);
    for (int y = 0; y < e.h; ++y)
        xform::MixColour(xform::RowOf(dst, y), xform::RowOf(from, y), xform::RowOf(to, y), e.w, g);
}
