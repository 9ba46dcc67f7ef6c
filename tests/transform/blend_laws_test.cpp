// The pixel laws of the cross-fade, the edge mixes, the rule wipe and the
// dither dissolve, checked at every pixel for a table of progress values,
// on pictures of odd and unequal sizes (the law works on the area they
// share; nothing else may change).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/graphics/transition/dither.h"
#include "engine/graphics/transition/edgemix.h"
#include "engine/graphics/transition/fade.h"
#include "engine/graphics/transition/rulewipe.h"
#include "pictures.h"

namespace {

using namespace xftest;

// Fixture for the blend tests. The three pictures differ in size so that the shared area is
// bounded by the width of one (35) and the height of another (21), and fresh reaches past it both
// ways. Each test draws into a copy of fresh, which leaves known pixels wherever a blend must not
// write.
class BlendLaws : public ::testing::Test {
protected:
    // Shared area 35 x 21.
    Image from{35, 25, 51}, to{39, 21, 52};
    Image fresh{37, 23, 53};
    static constexpr int kW = 35, kH = 21;

    // Runs one blend for each progress value on a new copy of fresh and compares it with the law.
    // The run gets the raw p and the law the clamped one, so a blend given a value outside 0 to 1
    // has to clamp it itself to agree.
    template <class Run, class Law>
    void Check(Run run, Law law, const char* what) {
        for (double p : Progresses()) {
            Image dst = fresh;
            run(dst, p);
            ExpectColours(
                dst, fresh,
                [&](int X, int Y) {
                    // Outside the shared area the old destination pixel is expected, which catches
                    // writes beyond the smaller picture.
                    if (X >= kW || Y >= kH) return fresh.Px(X, Y);
                    return law(X, Y, Clamp01(p));
                },
                (std::string(what) + " p=" + std::to_string(p)).c_str());
        }
    }
};

TEST_F(BlendLaws, FadeBlend) {
    Check([&](Image& d, double p) { FadeBlend(d.View(), from.View(), to.View(), p); },
          [&](int X, int Y, double p) {
              // Progress 1 would give 256, so the weight is held at 255; 0.5 gives 128, the case
              // worked out by hand in the next test.
              const int g = std::min(255, int(p * 256));
              return BlendPx(from.Px(X, Y), to.Px(X, Y), g);
          },
          "fade");
}

TEST_F(BlendLaws, FadeBlendAtHalfIsTheMidpoint) {
    Image dst = fresh;
    FadeBlend(dst.View(), from.View(), to.View(), 0.5);
    for (int c = 0; c < 3; ++c) {
        const int f = from.Ch(7, 9, c), t = to.Ch(7, 9, c);
        // The shift rounds down for negative differences too: from 10 to 13 gives 10 + 1 = 11, and
        // from 13 to 10 gives 13 - 2 = 11.
        EXPECT_EQ(dst.Ch(7, 9, c), f + ((t - f) * 128 >> 8));
    }
}

TEST_F(BlendLaws, EdgeMixVertical) {
    Check([&](Image& d, double p) { EdgeMixVertical(d.View(), from.View(), to.View(), p); },
          [&](int X, int Y, double p) {
              // The half-mixed bands grow from top and bottom until they nearly meet, then shrink
              // again over the new picture. With 21 rows, p = 0.5 gives c = 10, so only row 10 is
              // still pure old picture; p = 0.75 gives 15, turned into 20 - 15 = 5 mixed rows at
              // each end. At 1 the count is -1 and no row is mixed.
              int c = int(kH * p);
              const bool early = c <= kH / 2;
              const Image& base = early ? from : to;
              const Image& other = early ? to : from;
              if (!early) c = 2 * (kH / 2) - c;
              const bool edge = Y < c || Y >= kH - c;
              return edge ? BlendPx(base.Px(X, Y), other.Px(X, Y), 128) : base.Px(X, Y);
          },
          "edge-v");
}

TEST_F(BlendLaws, EdgeMixHorizontal) {
    Check([&](Image& d, double p) { EdgeMixHorizontal(d.View(), from.View(), to.View(), p); },
          [&](int X, int Y, double p) {
              // Unlike the vertical mix, the band width is rounded up to an even number before the
              // halves are told apart. At p = 0.5 the 17 becomes 18, which is past 35 / 2 = 17, so
              // the new picture is already the base, with 34 - 18 = 16 mixed columns on each side.
              int c = int(kW * p);
              if (c % 2) ++c;
              const bool early = c <= kW / 2;
              const Image& base = early ? from : to;
              const Image& other = early ? to : from;
              if (!early) c = std::max(0, 2 * (kW / 2) - c);
              const bool edge = X < c || X >= kW - c;
              return edge ? BlendPx(base.Px(X, Y), other.Px(X, Y), 128) : base.Px(X, Y);
          },
          "edge-h");
}

TEST_F(BlendLaws, RuleWipe) {
    // Every rule value occurs: 256 spread over the shared area.
    Image rule(36, 22, 54, 1, 5);
    // The values fill rows 0 to 6 and the first 11 pixels of row 7; the rest of the rule keeps the
    // contents it was built with.
    for (int i = 0; i < 256; ++i) rule.At(i % kW, i / kW)[0] = uint8_t(i);
    Check([&](Image& d, double p) { RuleWipe(d.View(), from.View(), to.View(), rule.View(), p); },
          [&](int X, int Y, double p) {
              // h is the old picture's share out of 128. Low rule values change first: at p =
              // 0.25, f is 128, so rule 0 has h = 64 and is half way, while rule 255 is still at
              // 128. The range of 512 is twice the rule's, which lets the last value finish by p =
              // 1.
              const int f = int(p * 512), w = rule.At(X, Y)[0] - f + 256;
              const int h = w < 0 ? 0 : std::min(w / 2, 128);
              uint32_t r = 0;
              for (int c = 0; c < 3; ++c) {
                  const int t = to.Ch(X, Y, c), fr = from.Ch(X, Y, c);
                  // floor matters when the new colour is the brighter one: a share of 64 with a
                  // difference of -3 gives -2, where integer division would give -1.
                  r |= uint32_t(t + int(std::floor(h * (fr - t) / 128.0))) << (8 * c);
              }
              return r;
          },
          "rule");
}

TEST_F(BlendLaws, RuleWipeEndsShowOnePictureForEveryRuleValue) {
    Image rule(kW, kH, 55, 1, 0);
    // The cast wraps at 256, so the 735 pixels run through the whole range of rule values more
    // than twice.
    for (int i = 0; i < kW * kH; ++i) rule.bytes[size_t(i)] = uint8_t(i);
    for (double p : {0.0, 1.0}) {
        Image dst = fresh;
        RuleWipe(dst.View(), from.View(), to.View(), rule.View(), p);
        const Image& shown = p == 0 ? from : to;
        ExpectColours(
            dst, fresh, [&](int X, int Y) { return X < kW && Y < kH ? shown.Px(X, Y) : fresh.Px(X, Y); }, "rule ends");
    }
}

// The dither levels as the table of the law prints them: per level the four
// block columns, each listing block rows 0-3.
const char* const kLevels[16] = {
    "1111 1111 1111 1111", "1111 0111 1111 1111", "1111 0111 1111 1101", "1111 0101 1111 1101",
    "1111 0101 1111 0101", "1111 0101 1011 0101", "1110 0101 1011 0101", "1010 0111 1010 0101",
    "1010 0101 0010 0101", "1000 0101 0010 0101", "0000 0101 0010 0101", "0000 0101 0000 0101",
    "0000 0101 0000 0001", "0000 0100 0000 0001", "0000 0100 0000 0000", "0000 0000 0000 0000",
};
// Each column takes five characters, four rows and a space. Level 1 has its single 0 at index 5,
// which is column 1, row 0.
bool TakesFrom(int level, int blockRow, int blockColumn) { return kLevels[level][blockColumn * 5 + blockRow] == '1'; }

TEST_F(BlendLaws, DitherDissolve) {
    Check([&](Image& d, double p) { DitherDissolve(d.View(), from.View(), to.View(), p); },
          [&](int X, int Y, double p) {
              // Cells are 4 x 4 pixels and the pattern repeats after 16. The limit of 15 keeps p =
              // 1 inside the table; that level, with no old pixels left, is reached from p =
              // 0.9375.
              const int level = std::min(15, int(p * 16));
              return TakesFrom(level, (Y / 4) % 4, (X / 4) % 4) ? from.Px(X, Y) : to.Px(X, Y);
          },
          "dither");
}

TEST_F(BlendLaws, DitherAtOneShowsTheNewPicture) {
    Image dst = fresh;
    DitherDissolve(dst.View(), from.View(), to.View(), 1.0);
    ExpectColours(
        dst, fresh, [&](int X, int Y) { return X < kW && Y < kH ? to.Px(X, Y) : fresh.Px(X, Y); }, "dither 1");
}

// Runs each blend twice from equal destinations, once reading the destination's own view as a
// source and once reading a separate picture. Whole byte arrays are compared, so alpha and the
// pixels outside the shared area must agree as well.
TEST_F(BlendLaws, DestinationMayBeOneOfThePictures) {
    Image rule(kW, kH, 56, 1, 0);
    Image a = from, b = from;
    FadeBlend(a.View(), a.View(), to.View(), 0.4);
    FadeBlend(b.View(), from.View(), to.View(), 0.4);
    EXPECT_EQ(a.bytes, b.bytes);
    a = to;
    b = to;
    RuleWipe(a.View(), from.View(), a.View(), rule.View(), 0.3);
    RuleWipe(b.View(), from.View(), to.View(), rule.View(), 0.3);
    EXPECT_EQ(a.bytes, b.bytes);
}

// The four calls share one destination, which must come out byte for byte unchanged: an empty
// source, a source claiming one byte per pixel, a rule with the wrong depth and an empty
// destination.
TEST_F(BlendLaws, UnusableViewsDrawNothing) {
    Image dst = fresh;
    PixelView none{};
    PixelView bytes = from.View();
    bytes.bytesPerPixel = 1;
    FadeBlend(dst.View(), none, to.View(), 0.5);
    EdgeMixVertical(dst.View(), bytes, to.View(), 0.5);
    RuleWipe(dst.View(), from.View(), to.View(), from.View(), 0.5);  // a 32-bit rule
    DitherDissolve(none, from.View(), to.View(), 0.5);
    EXPECT_EQ(dst.bytes, fresh.bytes);
}

}  // namespace
