/*
 * Builds a character up in the sample plane and shrinks it to coverage bytes. The stamping
 * functions blend over what the plane already holds, so the caller clears it first and the order
 * of stamps decides what shows; ReduceSamples then only reads it.
 */
#include "engine/graphics/glyph/sample.h"

#include <algorithm>
#include <vector>

#include "engine/graphics/transform/scaleindexed.h"
#include "platform/fonts.h"

void StampGlyph(uint8_t* samples, const plat::GlyphImage& glyph, int x, int y, int grey) {
    // The columns inside the plane; the blend leaves uncovered samples as
    // they are, so it runs without a branch.
    const int x0 = x + glyph.left;
    // Clipping by column range keeps the inner loop free of tests: x0 = -3 starts at column 3, and
    // x0 = 250 with a width of 10 stops before column 6.
    const int first = std::max(0, -x0);
    const int last = std::min(glyph.width, kSampleSide - x0);
    for (int r = 0; r < glyph.rows; ++r) {
        const int sy = y + glyph.top + r;
        if (sy < 0 || sy >= kSampleSide) continue;
        const uint8_t* cov = glyph.coverage.data() + static_cast<size_t>(r) * static_cast<size_t>(glyph.width);
        uint8_t* row = samples + static_cast<size_t>(sy) * kSampleSide;
        for (int c = first; c < last; ++c) {
            // v / 255 as (v + 1 + (v >> 8)) >> 8, exact below 65,535, in
            // 16-bit lanes.
            const uint16_t a = cov[c];
            uint8_t& d = row[x0 + c];
            // The 127 rounds to nearest. Full coverage of grey 128 over 0 gives v = 32,767 and a
            // result of 128.
            const uint16_t v = static_cast<uint16_t>(d * (255 - a) + grey * a + 127);
            d = static_cast<uint8_t>((v + 1 + (v >> 8)) >> 8);
        }
    }
}

void StampPicture(uint8_t* samples, const uint8_t* picture, int pictureSide, int side, int x, int y,
                  float intensity) {
    if (side <= 0 || pictureSide <= 0) return;
    const float q = std::clamp(intensity, 0.0f, 1.0f);
    std::vector<uint8_t> scaled(static_cast<size_t>(side) * static_cast<size_t>(side));
    ScaleIndexed(scaled.data(), side, side, picture, pictureSide, pictureSide, static_cast<size_t>(pictureSide),
                 false);
    for (int r = 0; r < side; ++r) {
        const int sy = y + r;
        if (sy < 0 || sy >= kSampleSide) continue;
        uint8_t* row = samples + static_cast<size_t>(sy) * kSampleSide;
        for (int c = 0; c < side; ++c) {
            const int sx = x + c;
            const int v = static_cast<int>(q * scaled[static_cast<size_t>(r) * static_cast<size_t>(side) + static_cast<size_t>(c)]);
            // Skipping 0 makes the picture's black background transparent, so an earlier stamp
            // stays visible around the shape.
            if (v == 0 || sx < 0 || sx >= kSampleSide) continue;
            // The shift by 8 divides by 256, not 255, so full white over 0 ends at 254.
            row[sx] = static_cast<uint8_t>(row[sx] + (((v - row[sx]) * 255) >> 8));
        }
    }
}

namespace {

// Cells wider than 64 pixels reach past the plane's 256 columns, so the bounds test is needed
// here.
int Sample(const uint8_t* samples, int row, int column) {
    if (row < 0 || row >= kSampleSide || column < 0 || column >= kSampleSide) return 0;
    return samples[static_cast<size_t>(row) * kSampleSide + static_cast<size_t>(column)];
}

}  // namespace

void ReduceSamples(const uint8_t* samples, int cellWidth, int pointSize, uint8_t* out) {
    const int width = RoundUp8(cellWidth);
    const int height = RoundUp8(pointSize);
    for (int r = 0; r < height; ++r) {
        uint8_t* dst = out + static_cast<size_t>(r) * static_cast<size_t>(width);
        for (int i = 1; i <= width; ++i) {
            const int first = 4 * (i - 1);
            // Columns that count: all four well inside the cell, fewer at
            // its right edge.
            const int columns = i + 3 <= cellWidth ? 4 : std::clamp(cellWidth - i + 1, 0, 4);
            int sum = 0;
            for (int k = 0; k < columns; ++k)
                for (int j = 0; j < 4; ++j) sum += Sample(samples, 4 * r + j, first + k);
            // With a cell width of 25, column 22 still averages 16 samples, column 23 divides by
            // 12, column 24 by 8 and column 25 by 4; columns 26 to 32 are padding and get 0.
            dst[i - 1] = static_cast<uint8_t>(columns == 4 ? sum >> 4 : columns ? sum / (4 * columns) : 0);
        }
    }
}
