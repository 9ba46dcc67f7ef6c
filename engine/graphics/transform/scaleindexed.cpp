/*
 * Stretches byte pictures by picking the nearest source sample. SampleIndex holds the rounding
 * rule for both axes, and the column positions are computed once and reused for every row.
 */
#include "engine/graphics/transform/scaleindexed.h"

#include <vector>

// For 4 samples onto 8, k = 7 gives trunc(0.5 + 3.5) = 4, which is cut to 3. Both extents must be
// positive.
int SampleIndex(int k, int srcExtent, int dstExtent) {
    int s = int(0.5f + float(srcExtent) * float(k) / float(dstExtent));
    return s < srcExtent ? s : srcExtent - 1;
}

void ScaleIndexed(uint8_t* dst, int dstWidth, int dstHeight, const uint8_t* src, int srcWidth, int srcHeight,
                  size_t srcPitch, bool bottomUp) {
    if (dstWidth <= 0 || dstHeight <= 0 || srcWidth <= 0 || srcHeight <= 0) return;
    std::vector<int> columns(static_cast<size_t>(dstWidth));
    for (int x = 0; x < dstWidth; ++x) columns[size_t(x)] = SampleIndex(x, srcWidth, dstWidth);
    for (int y = 0; y < dstHeight; ++y) {
        int sy = SampleIndex(y, srcHeight, dstHeight);
        if (bottomUp) sy = srcHeight - 1 - sy;
        const uint8_t* row = src + size_t(sy) * srcPitch;
        uint8_t* out = dst + size_t(y) * size_t(dstWidth);
        for (int x = 0; x < dstWidth; ++x) out[x] = row[columns[size_t(x)]];
    }
}
