// The edge cases of the blit family: negative offsets, opacity limits, the
// path switch, overlapping copies and views the routines must refuse.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/graphics/blit/blit.h"
#include "engine/graphics/transform/add.h"
#include "reference.h"

namespace {

using namespace blittest;

std::vector<PixelPath> RunnablePaths() {
    std::vector<PixelPath> paths{PixelPath::Plain};
    if (UsablePath(PixelPath::Sse2) == PixelPath::Sse2) paths.push_back(PixelPath::Sse2);
    if (UsablePath(PixelPath::Avx2) == PixelPath::Avx2) paths.push_back(PixelPath::Avx2);
    if (UsablePath(PixelPath::Avx512) == PixelPath::Avx512) paths.push_back(PixelPath::Avx512);
    return paths;
}

// Pixel (x, y) holds x, y, 7, 255 so a copied pixel tells where it came
// from.
Image CodedImage(int w, int h) {
    // A fixed seed makes a failure repeatable. The loop below overwrites all four bytes of each
    // pixel anyway.
    std::mt19937 rng(1);
    Image img(w, h, 0, rng);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.At(x, y);
            // One byte holds the column, so the code is unambiguous only for images up to 256
            // pixels wide and high.
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = 7;
            p[3] = 255;
        }
    }
    return img;
}

// A 100-pixel image at x = -30 loses its first 30 columns: destination columns 0 to 69 show source
// columns 30 to 99. At y = 4 its 50 rows cover rows 4 to 53.
TEST(BlitEdges, ImageAtMinusThirtyShowsColumnsThirtyOn) {
    Image src = CodedImage(100, 50);
    std::mt19937 rng(2);
    for (PixelPath path : RunnablePaths()) {
        Image dst(200, 60, 0, rng);
        const Image before = dst;
        // BlendTint with weight 0 in copy form is a copy on every path.
        BlendTint(path, dst.View(), src.View(), -30, 4, 100, 50, 0, 0, 0, kTintCopy);
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 200; ++x) {
                const bool drawn = x < 70 && y >= 4 && y < 54;
                if (drawn) {
                    ASSERT_EQ(dst.At(x, y)[0], x + 30) << x << "," << y;
                    ASSERT_EQ(dst.At(x, y)[1], y - 4) << x << "," << y;
                } else {
                    // All four bytes are compared, so a stray write to the alpha byte outside the
                    // rectangle counts as well.
                    ASSERT_EQ(0, std::memcmp(dst.At(x, y), before.At(x, y), 4)) << x << "," << y;
                }
            }
        }
        // CopyRect has no path argument, but it must clip in the same way. The two corners of the
        // drawn area are enough to show the shift.
        Image copy(200, 60, 0, rng);
        CopyRect(copy.View(), src.View(), -30, 4, 100, 50, 0, 0);
        EXPECT_EQ(copy.At(0, 4)[0], 30);
        EXPECT_EQ(copy.At(69, 53)[0], 99);
    }
}

// Opacity is limited to 0 to 255: 300 must act as 255 and -5 as 0. An even and an odd width are
// both tried, since the width can decide which arithmetic a path uses.
TEST(BlitEdges, BlendConstClampsOpacity) {
    std::mt19937 rng(3);
    Image src(33, 5, 0, rng);
    for (PixelPath path : RunnablePaths()) {
        for (int w : {32, 33}) {
            Image a(40, 5, 0, rng);
            Image b = a, unchanged = a;
            BlendConst(path, a.View(), src.View(), 2, 0, w, 5, 0, 0, 300);
            BlendConst(path, b.View(), src.View(), 2, 0, w, 5, 0, 0, 255);
            EXPECT_EQ(a.bytes, b.bytes);
            BlendConst(path, unchanged.View(), src.View(), 2, 0, w, 5, 0, 0, -5);
            // The reference starts from the result of the -5 blend and is blended again with 0;
            // the two stay equal only if opacity 0 changes nothing.
            Image reference = unchanged;
            BlendConst(path, reference.View(), src.View(), 2, 0, w, 5, 0, 0, 0);
            EXPECT_EQ(unchanged.bytes, reference.bytes);
            // Opacity 0 leaves the destination as it was, alpha included.
            Image fresh(40, 5, 0, rng);
            const Image kept = fresh;
            BlendConst(path, fresh.View(), src.View(), 2, 0, w, 5, 0, 0, -5);
            EXPECT_EQ(fresh.bytes, kept.bytes);
        }
    }
}

// From 255 upwards the constant must drop out completely, without a rounding difference from plain
// BlendAlpha. 256 and 1000 check that larger values are limited and do not wrap.
TEST(BlitEdges, BlendAlphaConstAtFullOpacityIsBlendAlpha) {
    std::mt19937 rng(4);
    Image src(33, 6, 4, rng);
    for (PixelPath path : RunnablePaths()) {
        for (int w : {32, 33}) {
            for (int f : {255, 256, 1000}) {
                Image a(36, 6, 0, rng);
                Image b = a;
                BlendAlphaConst(path, a.View(), src.View(), 1, 0, w, 6, 0, 0, f);
                BlendAlpha(path, b.View(), src.View(), 1, 0, w, 6, 0, 0);
                EXPECT_EQ(a.bytes, b.bytes) << "width " << w << " opacity " << f;
            }
        }
    }
}

// Without an explicit path, the flag behind the destination view decides: 0 gives the plain path
// and 1 the best packed one. Where no packed path exists both would be the same, so the test is
// skipped.
TEST(BlitEdges, FlagChoosesThePath) {
    if (BestPackedPath() == PixelPath::Plain) GTEST_SKIP() << "no packed path here";
    std::mt19937 rng(5);
    Image src(16, 4, 0, rng);
    const int off = 0, on = 1;
    Image base(16, 4, 0, rng);
    Image viaOff = base, viaOn = base, plain = base, packed = base;
    BlendAlpha(viaOff.View(&off), src.View(), 0, 0, 16, 4, 0, 0);
    BlendAlpha(viaOn.View(&on), src.View(), 0, 0, 16, 4, 0, 0);
    BlendAlpha(PixelPath::Plain, plain.View(), src.View(), 0, 0, 16, 4, 0, 0);
    BlendAlpha(BestPackedPath(), packed.View(), src.View(), 0, 0, 16, 4, 0, 0);
    EXPECT_EQ(viaOff.bytes, plain.bytes);
    EXPECT_EQ(viaOn.bytes, packed.bytes);
    // If both paths gave equal bytes, the two checks above would pass whichever path the flag
    // chose.
    EXPECT_NE(plain.bytes, packed.bytes);  // the alpha bytes at least differ
}

// The width that counts is the one left after clipping. The request is for an even 10, but 7
// columns remain, and the packed paths must then match the plain result to the byte.
TEST(BlitEdges, OddClippedWidthKeepsThePlainLaw) {
    std::mt19937 rng(6);
    Image src(20, 3, 0, rng);
    for (PixelPath path : RunnablePaths()) {
        // Width 10 at x = -3 clips to 7 columns.
        Image a(30, 3, 0, rng);
        Image b = a;
        BlendAlpha(path, a.View(), src.View(), -3, 0, 10, 3, 0, 0);
        BlendAlpha(PixelPath::Plain, b.View(), src.View(), -3, 0, 10, 3, 0, 0);
        EXPECT_EQ(a.bytes, b.bytes);
    }
}

// A view cut from some columns of a wider surface (a rectangle the
// composer draws again) gives, in its columns, the bytes the blit gives on
// the whole surface, though the cut may leave the blit a width of the other
// parity, and leaves every other column alone.
TEST(BlitEdges, ACutViewBlendsAsTheWholeSurface) {
    using Blit = std::function<void(PixelPath, const PixelView&, const PixelView&, int, int, int)>;
    const std::pair<const char*, Blit> blits[] = {
        {"BlendAlpha", [](PixelPath p, const PixelView& d, const PixelView& s, int x, int w,
                          int sx) { BlendAlpha(p, d, s, x, 0, w, 3, sx, 0); }},
        {"BlendConst", [](PixelPath p, const PixelView& d, const PixelView& s, int x, int w,
                          int sx) { BlendConst(p, d, s, x, 0, w, 3, sx, 0, 101); }},
        {"BlendAlphaConst", [](PixelPath p, const PixelView& d, const PixelView& s, int x, int w,
                               int sx) { BlendAlphaConst(p, d, s, x, 0, w, 3, sx, 0, 77); }},
        {"BlendAdd", [](PixelPath, const PixelView& d, const PixelView& s, int x, int w,
                        int sx) { BlendAdd(d, s, x, 0, w, 3, sx, 0); }},
    };
    constexpr int kWidth = 40;
    const int on = 1;
    std::mt19937 rng(8);
    auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (PixelPath path : RunnablePaths()) {
        for (const auto& [name, blit] : blits) {
            for (int c = 0; c < 200; ++c) {
                Image base(kWidth, 3, 0, rng), src(in(1, kWidth), 3, 0, rng);
                const int x = in(-10, kWidth), w = in(1, kWidth + 10), sx = in(0, 3);
                const int left = in(0, kWidth - 1), right = in(left + 1, kWidth);
                Image whole = base, cut = base;
                blit(path, whole.View(&on), src.View(), x, w, sx);
                PixelView view = cut.View(&on);
                view.pixels += left * 4;
                view.width = right - left;
                view.surfaceLeft = left;
                view.surfaceWidth = kWidth;
                blit(path, view, src.View(), x - left, w, sx);
                for (int row = 0; row < 3; ++row)
                    for (int col = 0; col < kWidth; ++col) {
                        const Image& want = col >= left && col < right ? whole : base;
                        ASSERT_EQ(0, std::memcmp(cut.At(col, row), want.At(col, row), 4))
                            << name << " case " << c << ": request x " << x << " w " << w << " from " << sx
                            << ", cut [" << left << ", " << right << "), pixel (" << col << ", " << row << ")";
                    }
            }
        }
    }
}

// The moves go down and right, up and left, right, left, and down by one row. Copying from the top
// in the last case would overwrite row 1 before it is read and repeat row 0 all the way down, so
// the order of copying has to follow the direction of the move.
TEST(BlitEdges, CopyRectOntoItselfOverlapping) {
    const struct {
        int x, y, sx, sy;
    } moves[] = {{2, 3, 0, 0}, {0, 0, 2, 3}, {5, 0, 0, 0}, {0, 0, 5, 0}, {0, 1, 0, 0}};
    for (const auto& m : moves) {
        Image img = CodedImage(40, 20);
        Image expected = img;
        Image copy = img;
        // The expected picture is copied from a separate image, where source and destination
        // cannot overlap.
        CopyRect(expected.View(), copy.View(), m.x, m.y, 30, 15, m.sx, m.sy);
        CopyRect(img.View(), img.View(), m.x, m.y, 30, 15, m.sx, m.sy);
        EXPECT_EQ(img.bytes, expected.bytes) << m.x << "," << m.y << " from " << m.sx << "," << m.sy;
    }
}

TEST(BlitEdges, FillWritesColourReferenceAsBgrWithAlphaZero) {
    std::mt19937 rng(7);
    for (PixelPath path : RunnablePaths()) {
        Image img(20, 2, 0, rng);
        const Image before = img;
        // Clipping leaves columns 0 to 19 of row 0 only: y = -1 with height 2 ends before row 1,
        // which must stay as it was.
        FillRect(path, img.View(), -5, -1, 100, 2, 0x00112233);
        // The red byte 0x33 and the blue byte 0x11 change places; stored little-endian, the word
        // gives the bytes 11 22 33 00.
        EXPECT_EQ(ColourToPixel(0x00112233), 0x00332211u);
        for (int x = 0; x < 20; ++x) {
            const uint8_t* p = img.At(x, 0);
            EXPECT_EQ(p[0], 0x11);
            EXPECT_EQ(p[1], 0x22);
            EXPECT_EQ(p[2], 0x33);
            EXPECT_EQ(p[3], 0);
        }
        EXPECT_EQ(0, std::memcmp(img.At(0, 1), before.At(0, 1), 20 * 4));
    }
}

// dst is compared only once after all the calls, so any one of them that draws fails the test.
TEST(BlitEdges, RefusedViewsAndAbsurdRequestsDrawNothing) {
    std::mt19937 rng(8);
    Image dst(8, 8, 0, rng), src(8, 8, 0, rng), indexed(8, 8, 0, rng, 1);
    const Image before = dst;
    CopyRect(dst.View(), indexed.View(), 0, 0, 8, 8, 0, 0);            // 8-bit source
    BlendAlpha(dst.View(), PixelView{}, 0, 0, 8, 8, 0, 0);             // no pixels
    // INT_MIN + INT_MAX is -1, so the rectangle ends left of the screen. In the next call INT_MAX
    // + INT_MAX does not fit in an int, so the limits cannot be worked out with plain int sums.
    CopyRect(dst.View(), src.View(), INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX, 0);
    CopyRect(dst.View(), src.View(), INT_MAX, 0, INT_MAX, 8, 0, 0);
    BlendConst(dst.View(), src.View(), -2, 0, 1, 8, 0, 0, 128);        // width left is negative
    BlendConst(dst.View(), src.View(), 0, 0, 8, 8, 8, 0, 128);         // source origin at its edge
    FillRect(dst.View(), 0, 0, 0, 8, 0xFFFFFF);
    MixIndexed(dst.View(), src.View(), indexed.View(), 0, 0, 8, 8, 0, 0, nullptr);
    EXPECT_EQ(dst.bytes, before.bytes);

    BlitArea a{INT_MIN, 0, INT_MAX, 5, INT_MAX, 0};
    EXPECT_FALSE(ClipBlit(10, 10, 10, 10, a));
    // Cutting 3 columns at the left edge turns the source origin -5 into -2 and the width 10 into
    // 7. The 2 columns still missing from the source move x to 2 and leave a width of 5.
    // Vertically, y = -2 costs 2 rows, so sy becomes 2 and h becomes 8.
    BlitArea b{-3, -2, 10, 10, -5, 0};
    ASSERT_TRUE(ClipBlit(10, 10, 12, 12, b));
    EXPECT_EQ(b.x, 2);  // the source origin, still negative, moved the destination along
    EXPECT_EQ(b.sx, 0);
    EXPECT_EQ(b.w, 5);
    EXPECT_EQ(b.y, 0);
    EXPECT_EQ(b.sy, 2);
    EXPECT_EQ(b.h, 8);
}

// The packed kernels share one law: every width (their whole steps and the
// ends of rows) and every weight gives the same bytes on each path, with
// the row padding left alone.
TEST(BlitEdges, PackedPathsAgreeAtEveryWidth) {
    std::mt19937 rng(9);
    Image src(80, 3, 0, rng);
    PaintAlphaRuns(src, rng);
    const Image start(90, 3, 12, rng);
    const std::vector<PixelPath> paths = RunnablePaths();
    for (int w = 2; w <= 80; w += 2) {
        for (int op = 0; op < 5; ++op) {
            std::vector<Image> results;
            for (size_t k = 1; k < paths.size(); ++k) {
                Image d = start;
                const PixelPath p = paths[k];
                if (op == 0) BlendAlpha(p, d.View(), src.View(), 3, 0, w, 3, 0, 0);
                if (op == 1) BlendConst(p, d.View(), src.View(), 3, 0, w, 3, 0, 0, 77);
                if (op == 2) BlendAlphaConst(p, d.View(), src.View(), 3, 0, w, 3, 0, 0, 200);
                if (op == 3) BlendTint(p, d.View(), src.View(), 3, 0, w, 3, 0, 0, 0x90C08040u, kTintBlend);
                if (op == 4) BlendTint(p, d.View(), src.View(), 3, 0, w, 3, 0, 0, 0x90C08040u, kTintCopy);
                results.push_back(d);
            }
            for (size_t k = 1; k < results.size(); ++k)
                ASSERT_EQ(results[k].bytes, results[0].bytes) << "width " << w << ", operation " << op << ", path "
                                                              << static_cast<int>(paths[k + 1]);
        }
    }
}

}  // namespace
