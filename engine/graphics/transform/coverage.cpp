/*
 * Draws an 8-bit map, stretched and dimmed by a factor, as grey pixels. The factor is folded into
 * a 256-entry table and the column samples into a second one, so the inner loop is two lookups and
 * a store.
 */
#include "engine/graphics/transform/coverage.h"

#include <algorithm>
#include <cstdint>

#include "engine/graphics/transform/scaleindexed.h"
#include "engine/graphics/transform/kernels.h"

void ScaleCoverage(const PixelView& dst, PixelRect area, const PixelView& map, double q) {
    if (!xform::IsPixels(dst) || !xform::IsBytes(map) || area.w <= 0 || area.h <= 0) return;
    q = xform::Progress(q);
    // One pixel word per map value.
    uint32_t grey[256];
    // With q = 0.5 the value 255 gives 127 and the pixel 0xFF7F7F7F, while 1 truncates to 0 and
    // clears the pixel, alpha included.
    for (int m = 0; m < 256; ++m) {
        const uint32_t v = static_cast<uint32_t>(q * m);
        grey[m] = v ? (0xFF000000u | v << 16 | v << 8 | v) : 0u;
    }
    const int64_t j0 = std::max<int64_t>(0, -int64_t{area.x}),
                  j1 = std::min<int64_t>(area.w, int64_t{dst.width} - area.x);
    const int64_t i0 = std::max<int64_t>(0, -int64_t{area.y}),
                  i1 = std::min<int64_t>(area.h, int64_t{dst.height} - area.y);
    if (j0 >= j1 || i0 >= i1) return;
    xform::ScratchInts cols(size_t(j1 - j0));
    if (!cols.Ok()) return;
    // Sampling uses the unclipped j, so a picture partly off the edge is cut rather than squeezed.
    for (int64_t j = j0; j < j1; ++j) cols[size_t(j - j0)] = SampleIndex(static_cast<int>(j), map.width, area.w);
    for (int64_t i = i0; i < i1; ++i) {
        const uint8_t* m = xform::RowOf(map, SampleIndex(static_cast<int>(i), map.height, area.h));
        uint8_t* d = xform::RowOf(dst, static_cast<int>(area.y + i)) + (area.x + j0) * 4;
        const int* col = cols.Data();
        for (int64_t j = 0; j < j1 - j0; ++j) xform::Store32(d + j * 4, grey[m[col[j]]]);
    }
}
