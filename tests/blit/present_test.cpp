// Dirty areas, the region presents of each screen mode, the scaled present
// and the borders.
#include <gtest/gtest.h>

#include "engine/graphics/screen/drawrect.h"
#include "engine/graphics/screen/present.h"
#include "fake_output.h"

namespace {

using namespace blittest;

// Right and bottom are the first column and row outside the area, as the sums in the tests show:
// left 100 and width 20 give right 120.
bool Same(const ScreenRect& r, int l, int t, int rt, int b) {
    return r.left == l && r.top == t && r.right == rt && r.bottom == b;
}

TEST(DrawRect, UnitesUntilTakenAndIgnoresEmptyAreas) {
    CDrawRect c;
    ScreenRect dest, src;
    EXPECT_EQ(c.TakeRects(&dest, &src), 0);
    // The arguments are the destination corner, the source corner and the size. The two real areas
    // cover (100,50)-(120,60) and (90,70)-(95,75) in the destination, (10,5)-(30,15) and
    // (0,25)-(5,30) in the source; each side is united by itself.
    c.AddRect(100, 50, 10, 5, 20, 10);
    c.AddRect(90, 70, 0, 25, 5, 5);
    c.AddRect(0, 0, 0, 0, 0, 30);    // empty: no effect on the union
    c.AddRect(500, 500, 500, 500, 10, -1);
    ASSERT_TRUE(c.IsValid());
    EXPECT_EQ(c.TakeRects(&dest, &src), 1);
    EXPECT_TRUE(Same(dest, 90, 50, 120, 75));
    EXPECT_TRUE(Same(src, 0, 5, 30, 30));
    EXPECT_FALSE(c.IsValid());
    // After taking, the next area starts afresh instead of joining.
    c.AddRect(7, 8, 9, 10, 1, 1);
    c.TakeRects(&dest, &src);
    EXPECT_TRUE(Same(dest, 7, 8, 8, 9));
    EXPECT_TRUE(Same(src, 9, 10, 10, 11));
}

using Present = DisplayFixture;

TEST_F(Present, WindowedRegionTransfersTheDisplayScreen) {
    PresentRegion(10, 20, 30, 40, 50, 60);
    ASSERT_EQ(output.transfers.size(), 1u);
    // PresentRegion names the destination first, the window call the source first, so the pairs
    // change places. The pitch of 5120 is 1280 pixels of 4 bytes.
    EXPECT_EQ(output.transfers[0], (Transfer{Pixels(), 5120, 50, 60, 30, 40, 10, 20}));
    // An output passed in replaces the context's own for that call, which therefore records
    // nothing more.
    FakeOutput other;
    PresentRegion(0, 0, 5, 5, 0, 0, &other);
    EXPECT_EQ(other.transfers.size(), 1u);
    EXPECT_EQ(output.transfers.size(), 1u);
}

TEST_F(Present, CentredRegionIsOffsetByThePicturePosition) {
    context.screenMode = kFullScreenCentered;
    context.pictureOffsetX = 320;
    context.pictureOffsetY = 180;
    // Only the destination moves: 1000 + 320 = 1320 and 700 + 180 = 880. The source corner stays
    // in screen coordinates.
    PresentRegion(1000, 700, 280, 20, 1000, 700);
    ASSERT_EQ(output.transfers.size(), 1u);
    // The right part of the screen lands right of x = 1280 in the window.
    EXPECT_EQ(output.transfers[0], (Transfer{Pixels(), 5120, 1000, 700, 280, 20, 1320, 880}));
}

TEST_F(Present, ScaledRegionOnlyCollects) {
    context.screenMode = kFullScreenScaled;
    PresentRegion(0, 0, 10, 10, 100, 100);
    PresentRegion(0, 0, 10, 10, 300, 50);
    EXPECT_TRUE(output.transfers.empty());
    ScreenRect dest, src;
    ASSERT_EQ(collector.TakeRects(&dest, &src), 1);
    // The source areas (100,100)-(110,110) and (300,50)-(310,60) unite across the gap between
    // them.
    EXPECT_TRUE(Same(src, 100, 50, 310, 110));
}

TEST_F(Present, PresentRectClamps) {
    // Here r and b are the last column and row drawn, so the width is r - l + 1. A negative
    // destination is moved to 0 without shortening the picture: dx = -40 still shows all 200
    // columns. The far edges do cut: dy = 650 leaves 720 - 650 = 70 rows.
    const struct {
        int l, t, r, b, dx, dy;
        bool shown;
        Transfer expected;
    } cases[] = {
        // Source cut to the screen; the whole screen at the origin.
        {-10, -5, 1400, 800, 0, 0, true, {nullptr, 5120, 0, 0, 1280, 720, 0, 0}},
        // Inclusive edges: one pixel.
        {5, 6, 5, 6, 7, 8, true, {nullptr, 5120, 5, 6, 1, 1, 7, 8}},
        // The destination clamped to 0 and the size cut to the window.
        {0, 0, 199, 99, -40, 1200, false, {}},
        {0, 0, 199, 99, -40, 650, true, {nullptr, 5120, 0, 0, 200, 70, 0, 650}},
        {0, 0, 199, 99, 1200, 700, true, {nullptr, 5120, 0, 0, 80, 20, 1200, 700}},
        // Entirely off the screen, or inverted: nothing.
        {1300, 0, 1400, 10, 0, 0, false, {}},
        {-50, 0, -1, 10, 0, 0, false, {}},
        {100, 100, 99, 200, 0, 0, false, {}},
    };
    for (const auto& c : cases) {
        output.transfers.clear();
        PresentRect(c.l, c.t, c.r, c.b, c.dx, c.dy);
        if (!c.shown) {
            EXPECT_TRUE(output.transfers.empty()) << c.l << "," << c.t << "," << c.r << "," << c.b;
            continue;
        }
        ASSERT_EQ(output.transfers.size(), 1u) << c.l << "," << c.t << "," << c.r << "," << c.b;
        Transfer want = c.expected;
        // The table holds null for the source, because the address of the pixels is known only
        // once the fixture has made the screen.
        want.src = Pixels();
        EXPECT_EQ(output.transfers[0], want) << c.l << "," << c.t << "," << c.r << "," << c.b;
    }
}

TEST_F(Present, UBitBltPresentsItsUnionOnce) {
    {
        // The areas are sent when the object is destroyed, so the inner braces decide the moment.
        // (10,10)-(15,15) and (30,40)-(40,50) unite to (10,10)-(40,50), 30 by 40.
        CUBitBlt blt;
        blt.AddRect(10, 10, 10, 10, 5, 5);
        blt.AddRect(30, 40, 30, 40, 10, 10);
        EXPECT_TRUE(output.transfers.empty());
    }
    ASSERT_EQ(output.transfers.size(), 1u);
    EXPECT_EQ(output.transfers[0], (Transfer{Pixels(), 5120, 10, 10, 30, 40, 10, 10}));
    { CUBitBlt empty; }
    // Still the one transfer from above: an object that collected nothing presents nothing.
    EXPECT_EQ(output.transfers.size(), 1u);
}

TEST_F(Present, ScaledPresentUploadsTheCollectedRectangle) {
    context.screenMode = kFullScreenScaled;
    context.presenterReady = true;
    context.scaled = PictureRect{0, 152, 1280, 720};
    // The upload follows the destination area, cut to the screen: -20 to 80 becomes 0 to 80, and
    // 650 to 750 becomes 650 to 720.
    PresentRegion(0, 0, 100, 100, -20, 650);
    EXPECT_TRUE(ScaledPresent());
    ASSERT_EQ(output.scaled.size(), 1u);
    EXPECT_EQ(output.scaled[0], (Scaled{Pixels(), 5120, 0, 650, 80, 720, 0, 152, 1280, 720}));
    EXPECT_FALSE(collector.IsValid());
    // Nothing collected: the frame is shown again with nothing uploaded.
    EXPECT_TRUE(ScaledPresent());
    EXPECT_EQ(output.scaled[1], (Scaled{Pixels(), 5120, 0, 0, 0, 0, 0, 152, 1280, 720}));
    // A given rectangle wins over the collector, which keeps its area.
    PresentRegion(0, 0, 5, 5, 0, 0);
    const ScreenRect given{10, 20, 30, 40};
    EXPECT_TRUE(ScaledPresent(&given));
    EXPECT_EQ(output.scaled[2], (Scaled{Pixels(), 5120, 10, 20, 30, 40, 0, 152, 1280, 720}));
    EXPECT_TRUE(collector.IsValid());
    // A failing window is still called, which makes the fourth record. With the presenter not
    // ready the window is not reached, so the count stays at four.
    output.presentSucceeds = false;
    EXPECT_FALSE(ScaledPresent());
    context.presenterReady = false;
    EXPECT_FALSE(ScaledPresent());
    EXPECT_EQ(output.scaled.size(), 4u);
}

TEST_F(Present, BordersAroundTheFullScreenPicture) {
    // A fresh context is in neither full-screen mode, and no border is drawn.
    FillBorders(1280, 720);
    EXPECT_TRUE(output.fills.empty());

    context.screenMode = kFullScreenCentered;
    context.pictureOffsetX = 320;
    context.pictureOffsetY = 180;
    FillBorders(1920, 1080);
    // The right bar starts at 320 + 1280 = 1600 and takes the 320 columns left of 1920.
    EXPECT_EQ(output.fills, (std::vector<Fill>{{0, 0, 320, 1080}, {1600, 0, 320, 1080}}));

    output.fills.clear();
    context.screenMode = kFullScreenScaled;
    context.scaled = PictureRect{0, 152, 1280, 720};
    FillBorders(1280, 1024);
    // The picture ends at row 152 + 720 = 872, leaving 1024 - 872 = 152 rows below it. No side
    // bars appear, since the picture is as wide as the window.
    EXPECT_EQ(output.fills, (std::vector<Fill>{{0, 0, 1280, 152}, {0, 872, 1280, 152}}));

    output.fills.clear();
    context.scaled = PictureRect{0, 0, 1920, 1080};
    FillBorders(1920, 1080);
    EXPECT_TRUE(output.fills.empty());
}

}  // namespace
