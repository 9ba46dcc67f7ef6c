/*
 * Copies 1,024 small discs of one picture over a destination that already holds the other, each
 * drifting from a grid point to a scattered end point while their common radius falls from 9 to 0.
 * The points are built at compile time; the outline is traced once per call and serves all discs,
 * whose row spans are clipped to both pictures.
 */
#include "engine/graphics/transition/multiiris.h"

#include <algorithm>
#include <cstdlib>

#include "engine/graphics/transform/kernels.h"
#include "engine/graphics/transition/iris.h"

namespace {

constexpr int kMaxRadius = 9;

constexpr SmallIrisTable BuildTable() {
    SmallIrisTable t{};
    constexpr int32_t kFirstEnds[4][2] = {{391, 21}, {742, 381}, {34, 117}, {600, 223}};
    // The remaining end points only need to look scattered; any fixed
    // generator does.
    uint32_t state = 0x2545F491u;
    for (int i = 0; i < kSmallIrisCount; ++i) {
        t.startX[i] = 12 + 25 * (i % 32);
        t.startY[i] = 9 + 75 * (i / 32) / 4;  // 18.75 * row, exactly
        if (i < 4) {
            t.endX[i] = kFirstEnds[i][0];
            t.endY[i] = kFirstEnds[i][1];
            continue;
        }
        // Unsigned arithmetic wraps by definition, so the table is the same in every build. The
        // low 8 bits are dropped because they repeat with short periods in such a generator.
        state = state * 1103515245u + 12345u;
        t.endX[i] = 1 + static_cast<int32_t>((state >> 8) % 799u);
        state = state * 1103515245u + 12345u;
        t.endY[i] = static_cast<int32_t>((state >> 8) % 600u);
    }
    return t;
}

constexpr SmallIrisTable kTable = BuildTable();

}  // namespace

const SmallIrisTable& SmallIrisCircles() { return kTable; }

void MultiIrisWipe(const PixelView& dst, const PixelView& inner, double p) {
    if (!xform::IsPixels(dst) || !xform::IsPixels(inner)) return;
    p = xform::Progress(p);
    // Progress is clamped first, so r stays within 0 to 9 and fits `half`. At p = 1 the radius is
    // 0 and each disc is still one pixel.
    const int r = static_cast<int>((1.0 - p) * kMaxRadius);
    int half[kMaxRadius + 1];
    CircleHalfWidths(r, half);
    for (int i = 0; i < kSmallIrisCount; ++i) {
        const int sx = kTable.startX[i], sy = kTable.startY[i];
        // The travelled distance is truncated, not the position: from 12 to 391 at p = 0.5 it is
        // -189.5, cut to -189, giving 201.
        const int cx = sx - static_cast<int>(p * (sx - kTable.endX[i]));
        const int cy = sy - static_cast<int>(p * (sy - kTable.endY[i]));
        for (int dy = -r; dy <= r; ++dy) {
            const int row = cy + dy, srcRow = sy + dy;
            if (row < 0 || row >= dst.height || srcRow < 0 || srcRow >= inner.height) continue;
            const int w = half[std::abs(dy)];
            int x = std::max(0, cx - w), s = sx - w;
            int n = cx + w + 1 - x;
            if (s < 0) {
                x -= s;
                n += s;
                s = 0;
            }
            n = std::min({n, dst.width - x, inner.width - s});
            if (n <= 0) continue;
            xform::CopyColour(xform::RowOf(dst, row) + ptrdiff_t(x) * 4, xform::RowOf(inner, srcRow) + ptrdiff_t(s) * 4,
                              n);
        }
    }
}
