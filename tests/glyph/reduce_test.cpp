// The 4 x 4 reduction of the sample plane and the heart pictures.
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/glyph/hearts.h"
#include "engine/graphics/glyph/sample.h"
#include "glyph_fixture.h"

namespace {

using namespace glyphtest;

Plane PatternPlane() {
    Plane p = EmptyPlane();
    uint32_t seed = 12345;
    for (uint8_t& s : p) {
        seed = seed * 1103515245u + 12345u;
        s = uint8_t(seed >> 24);
    }
    return p;
}

TEST(Reduce, MatchesTheColumnByColumnComputation) {
    const Plane p = PatternPlane();
    // Rounding cases, a one-point cell, and cells wider than the plane.
    const struct {
        int cell, points;
    } cases[] = {{25, 24}, {24, 24}, {13, 12}, {9, 8}, {8, 8}, {2, 1}, {65, 64}, {70, 63}, {3, 17}};
    for (const auto& c : cases) {
        std::vector<uint8_t> out(size_t(RoundUp8(c.cell) * RoundUp8(c.points)), 0xEE);
        ReduceSamples(p.data(), c.cell, c.points, out.data());
        EXPECT_EQ(out, Reduce(p, c.cell, c.points)) << c.cell << "x" << c.points;
    }
}

TEST(Reduce, CellEdgeColumnsAverageOnlyTheirLeftSamples) {
    // Only the last sample column of every 4-column block is lit: whole
    // blocks give 4 x 255 >> 4, the three columns at the cell's edge leave
    // that column out, and columns past the cell are 0.
    Plane p = EmptyPlane();
    for (int y = 0; y < 256; ++y)
        for (int x = 3; x < 256; x += 4) p[size_t(y * 256 + x)] = 255;
    std::vector<uint8_t> out(32 * 24);
    ReduceSamples(p.data(), 25, 24, out.data());
    for (int r : {0, 23}) {
        for (int col = 0; col < 22; ++col) EXPECT_EQ(out[size_t(r * 32 + col)], 63) << col;
        for (int col = 22; col < 32; ++col) EXPECT_EQ(out[size_t(r * 32 + col)], 0) << col;
    }
    // A full plane: every column inside the cell is 255.
    Plane full(256 * 256, 255);
    ReduceSamples(full.data(), 25, 24, out.data());
    for (int col = 0; col < 32; ++col) EXPECT_EQ(out[size_t(col)], col < 25 ? 255 : 0) << col;
}

TEST(Hearts, BuiltInPicturesAreWhiteShapesOnBlack) {
    std::vector<uint8_t> one(kHeartSide * kHeartSide), two(kHeartSide * kHeartSide);
    ASSERT_TRUE(LoadHeartPicture("FONT00", one.data()));
    ASSERT_TRUE(LoadHeartPicture("FONT01", two.data()));
    std::vector<uint8_t> other(kHeartSide * kHeartSide);
    EXPECT_FALSE(LoadHeartPicture("FONT02", other.data()));
    auto at = [](const std::vector<uint8_t>& p, int x, int y) { return p[size_t(y * kHeartSide + x)]; };
    EXPECT_EQ(at(one, 44, 44), 255);
    EXPECT_EQ(at(one, 0, 0), 0);
    EXPECT_EQ(at(one, 44, 6), 0);     // the notch between the lobes
    EXPECT_EQ(at(one, 44, 80), 255);  // near the point
    EXPECT_EQ(at(one, 44, 87), 0);
    // Two hearts: both bodies lit, the corners between them dark.
    EXPECT_EQ(at(two, 27, 28), 255);
    EXPECT_EQ(at(two, 61, 60), 255);
    EXPECT_EQ(at(two, 80, 8), 0);
    EXPECT_EQ(at(two, 8, 80), 0);
    // Anti-aliased edges: some values between black and white.
    int grey = 0;
    for (uint8_t v : one) grey += v > 0 && v < 255;
    EXPECT_GT(grey, 50);
}

}  // namespace
