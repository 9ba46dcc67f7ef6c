// Viewing the log: opening and closing, paging, Home and End, the log
// buttons, voice replay by clicking an entry, the highlight and the page
// drawing with its darkened area.
#include <cstdlib>
#include <string>

#include "engine/graphics/font/screenfont.h"
#include "platform/encoding.h"
#include "textlog_fixture.h"

namespace logtest {
namespace {

// Seven one-line entries: pages [0-2], [3-5], [6].
class PagedLog : public TextLogTest {
protected:
    void SetUp() override {
        TextLogTest::SetUp();
        Configure();
        for (int i = 0; i < 7; ++i) Record("あいう", 0, i % 2 == 0 ? "v" + std::to_string(i) : "");
    }
};

TEST_F(PagedLog, WheelUpOpensAtTheNewestPageAndPagesBackDownToTheOldest) {
    words.wait = kWaitLinePrompt;
    log.PageBack();
    ASSERT_TRUE(log.IsOpen());
    EXPECT_EQ(words.wait, uint32_t(kWaitTextLog));
    EXPECT_FALSE(host.titleReturn);
    EXPECT_EQ(log.ShownPage(), 6);
    const int expected[] = {3, 0, 0};
    for (int page : expected) {
        log.PageBack();
        EXPECT_EQ(log.ShownPage(), page);
    }
    EXPECT_TRUE(log.IsOpen());
}

TEST_F(PagedLog, WheelDownPagesForwardAndClosesPastTheNewestPage) {
    words.wait = kWaitPagePrompt;
    log.Oldest();
    log.PageForward();
    EXPECT_EQ(log.ShownPage(), 3);
    log.PageForward();
    EXPECT_EQ(log.ShownPage(), 6);
    EXPECT_EQ(host.sceneRedraws, 0);
    log.PageForward();
    EXPECT_FALSE(log.IsOpen());
    EXPECT_EQ(words.wait, uint32_t(kWaitPagePrompt));
    EXPECT_TRUE(host.titleReturn);
    EXPECT_EQ(host.sceneRedraws, 1);
    // Closed: wheel-down and Close do nothing.
    log.PageForward();
    log.Close();
    EXPECT_FALSE(log.IsOpen());
    EXPECT_EQ(host.sceneRedraws, 1);
}

TEST_F(PagedLog, HomeAndEndWithTheLogClosedOrOpen) {
    words.wait = kWaitSelection;
    log.Oldest();  // Home while closed: open at the page of the oldest entry
    ASSERT_TRUE(log.IsOpen());
    EXPECT_EQ(log.ShownPage(), 0);
    EXPECT_EQ(words.wait, uint32_t(kWaitTextLog));
    log.Newest();
    EXPECT_EQ(log.ShownPage(), 6);
    log.Oldest();
    EXPECT_EQ(log.ShownPage(), 0);
    // The newest entry ended the last page only for the search.
    EXPECT_EQ(Text(6), "あいう");
    log.Close();
    EXPECT_EQ(words.wait, uint32_t(kWaitSelection));
    log.Newest();  // End while closed
    EXPECT_TRUE(log.IsOpen());
    EXPECT_EQ(log.ShownPage(), 6);
    // Opening again while open changes nothing.
    log.Open();
    EXPECT_EQ(log.ShownPage(), 6);
    log.Close();
    EXPECT_EQ(words.wait, uint32_t(kWaitSelection));
}

TEST_F(TextLogTest, AnEmptyLogOpensAndClosesAgain) {
    Configure();
    log.Open();
    EXPECT_TRUE(log.IsOpen());
    log.PageBack();
    EXPECT_EQ(log.ShownPage(), 0);
    EXPECT_TRUE(log.Click(kTextLeft + 5, kTextTop + 5));
    log.FrameUpdate(kTextLeft + 5, kTextTop + 5);
    log.PageForward();
    EXPECT_FALSE(log.IsOpen());
    EXPECT_TRUE(host.voices.empty());
}

TEST_F(PagedLog, AClickStrictlyInsideAVoicedEntryReplaysItsVoice) {
    log.Newest();
    log.PageBack();  // page [3-5], where only entry 4 is voiced
    ASSERT_EQ(log.ShownPage(), 3);
    const ScreenRect r = log.Entry(4).m_Rect;
    struct Case {
        int x, y;
        bool replays;
    };
    const Case cases[] = {
        {r.left + 1, r.top + 1, true},
        {r.right - 1, r.bottom - 1, true},
        {r.left, r.top + 5, false},
        {r.left + 5, r.top, false},
        {r.right, r.top + 5, false},
        {r.left + 5, r.bottom, false},
    };
    for (const Case& c : cases) {
        host.voices.clear();
        EXPECT_TRUE(log.Click(c.x, c.y));
        EXPECT_EQ(host.voices.size(), c.replays ? 1u : 0u) << c.x << "," << c.y;
        if (c.replays && !host.voices.empty()) {
            EXPECT_EQ(host.voices[0], "v4");
        }
    }
    // An unvoiced entry replays nothing, though the voiced entry 6 has the
    // same place on its own page.
    host.voices.clear();
    const ScreenRect u = log.Entry(3).m_Rect;
    ASSERT_EQ(log.Entry(6).m_Rect.top, u.top);
    log.Click(u.left + 2, u.top + 2);
    EXPECT_TRUE(host.voices.empty());
    EXPECT_TRUE(log.IsOpen());
    // Closed, a click is not the log's.
    log.Close();
    EXPECT_FALSE(log.Click(r.left + 1, r.top + 1));
    EXPECT_TRUE(host.voices.empty());
}

// Log buttons at (700 + 70 i, 600), 60 x 20 cells: normal, hover, pressed.
constexpr uint32_t kNormal = 0x0000C0, kHover = 0x00C000, kPressed = 0xC00000;
constexpr int kButtonY = 600;
int ButtonX(int slot) { return 700 + 70 * slot; }

bool Near(uint32_t a, uint32_t b) {
    for (int k = 0; k < 24; k += 8)
        if (std::abs(int(a >> k & 0xFF) - int(b >> k & 0xFF)) > 1) return false;
    return true;
}

class LogButtons : public PagedLog {
protected:
    void SetUp() override {
        PagedLog::SetUp();
        CellPicture("lb.bmp", 60, 20, {kNormal, kHover, kPressed});
        // Slot 4 stays without a picture: hidden.
        Run("wbl(9,\"lb.bmp\",0,700,600)\nwbl(9,\"lb.bmp\",1,770,600)\nwbl(9,\"lb.bmp\",2,840,600)\n"
            "wbl(9,\"lb.bmp\",3,910,600)");
        ASSERT_TRUE(boxLog.Take().empty());
        host.probe = [this] { return Display(ButtonX(0) + 30, kButtonY + 10); };
    }
};

TEST_F(LogButtons, EachButtonRunsItsAction) {
    struct Case {
        int slot;
        int from;     // the page shown before
        int page;     // after; -1: the log closed
    };
    const Case cases[] = {
        {0, 6, 3}, {0, 0, 0}, {1, 0, 3}, {1, 6, -1}, {2, 6, 0}, {3, 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        if (c.from == 0) log.Oldest();
        else log.Newest();
        ASSERT_EQ(log.ShownPage(), c.from);
        EXPECT_TRUE(log.Click(ButtonX(c.slot) + 59, kButtonY + 19));
        if (c.page < 0) {
            EXPECT_FALSE(log.IsOpen());
        } else {
            EXPECT_TRUE(log.IsOpen());
            EXPECT_EQ(log.ShownPage(), c.page);
        }
        log.Close();
    }
    // Just outside a button, and on the hidden slot 4: nothing.
    log.Newest();
    log.Click(ButtonX(0) + 60, kButtonY + 5);
    log.Click(ButtonX(0) + 5, kButtonY + 20);
    log.Click(ButtonX(4) + 5, kButtonY + 5);
    EXPECT_TRUE(log.IsOpen());
    EXPECT_EQ(log.ShownPage(), 6);
    // With a picture, slot 4 closes the log.
    log.Close();
    Run("wbl(9,\"lb.bmp\",4,980,600)");
    log.Newest();
    log.Click(ButtonX(4) + 5, kButtonY + 5);
    EXPECT_FALSE(log.IsOpen());
}

TEST_F(LogButtons, PressedAndHoverCells) {
    log.Newest();
    ASSERT_FALSE(host.probed.empty());
    EXPECT_TRUE(Near(host.probed.back(), kNormal));
    const int x = ButtonX(0) + 30, y = kButtonY + 10;
    log.FrameUpdate(x, y);
    EXPECT_TRUE(Near(Display(x, y), kHover));
    const size_t presents = host.presents.size();
    log.FrameUpdate(x, y);  // nothing changed: nothing drawn
    EXPECT_EQ(host.presents.size(), presents);
    // The press draws it pressed and it stays so while held there.
    EXPECT_TRUE(log.Press(x, y));
    EXPECT_TRUE(Near(Display(x, y), kPressed));
    log.FrameUpdate(x, y);
    EXPECT_TRUE(Near(Display(x, y), kPressed));
    // The click shows the pressed cell, then the earlier page with the
    // button back to normal.
    host.probed.clear();
    log.Click(x, y);
    ASSERT_EQ(host.probed.size(), 2u);
    EXPECT_TRUE(Near(host.probed[0], kPressed));
    EXPECT_TRUE(Near(host.probed[1], kNormal));
    EXPECT_EQ(log.ShownPage(), 3);
    // The hover cell comes back on the next frame, and goes when the
    // pointer leaves.
    log.FrameUpdate(x, y);
    EXPECT_TRUE(Near(Display(x, y), kHover));
    log.FrameUpdate(10, 700);
    EXPECT_TRUE(Near(Display(x, y), kNormal));
}

TEST_F(PagedLog, TheVoicedEntryUnderThePointerIsHighlighted) {
    SetScreenFont(screens[3], plat::Cp932("ＭＳ ゴシック").c_str(), 24);
    // A black area behind the text, so only glyphs are bright.
    Run("wbl(5,0,0,600,190,0,100)");
    auto has = [&](int entry, uint32_t rgb) {
        const ScreenRect& r = log.Entry(entry).m_Rect;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (Display(x, y) == rgb) return true;
        return false;
    };
    // Colour references 0x00BBGGRR as 0x00RRGGBB pixels.
    const uint32_t plain = 0x00FFFF, voiced = 0x00FF00, highlight = 0xFFFF00;
    const ScreenRect r0 = log.Entry(0).m_Rect;
    Point(r0.left + 3, r0.top + 3);
    log.Oldest();
    EXPECT_EQ(log.Highlighted(), 0);
    EXPECT_TRUE(has(0, highlight));
    EXPECT_FALSE(has(0, voiced));
    EXPECT_TRUE(has(1, plain));
    EXPECT_TRUE(has(2, voiced));
    // The pointer moves onto entry 2: drawn again once.
    const ScreenRect r2 = log.Entry(2).m_Rect;
    size_t presents = host.presents.size();
    log.FrameUpdate(r2.left + 3, r2.top + 3);
    EXPECT_EQ(host.presents.size(), presents + 1);
    EXPECT_EQ(log.Highlighted(), 2);
    EXPECT_TRUE(has(0, voiced));
    EXPECT_TRUE(has(2, highlight));
    presents = host.presents.size();
    log.FrameUpdate(r2.left + 4, r2.top + 4);
    EXPECT_EQ(host.presents.size(), presents);
    // Over an unvoiced entry nothing is highlighted.
    const ScreenRect r1 = log.Entry(1).m_Rect;
    log.FrameUpdate(r1.left + 3, r1.top + 3);
    EXPECT_EQ(log.Highlighted(), -1);
    EXPECT_FALSE(has(2, highlight));
}

TEST_F(TextLogTest, TheAreaIsTheSceneDarkenedByTheAreaColourAndOpacity) {
    Configure();
    struct Case {
        uint32_t rgb;
        int opacity;
        uint32_t expected;  // from the scene's 0x204060
    };
    const Case cases[] = {
        {0xFFFFFF, 100, 0x204060},  // white leaves the picture
        {0x000000, 100, 0x000000},  // black at 100 gives black
        {0x000000, 10, 0x072747},   // each down by trunc(255 x 10 / 100) = 25
        {0x808080, 50, 0x000121},   // each down by trunc(127 x 50 / 100) = 63, at least 0
        {0xFF0000, 100, 0x200000},  // only red kept
        {0x00FF80, 40, 0x00402E},   // red down by 102, green kept, blue down by 50
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rgb);
        FillScreen(screens[3], kDisplayColour);
        Run("wbl(5,10,10,100,50," + std::to_string(c.rgb) + "," + std::to_string(c.opacity) + ")");
        log.Open();
        EXPECT_EQ(Display(kLogX + 10, kLogY + 10), c.expected);
        EXPECT_EQ(Display(kLogX + 109, kLogY + 59), c.expected);
        // Outside the area the display is left as it was.
        EXPECT_EQ(Display(kLogX + 110, kLogY + 30), 0x302010u);
        EXPECT_EQ(Display(kLogX + 9, kLogY + 30), 0x302010u);
        log.Close();
    }
    // The page's window rectangle is what is shown.
    ASSERT_FALSE(host.presents.empty());
    const ScreenRect& shown = host.presents.back();
    EXPECT_EQ(shown.left, kLogX);
    EXPECT_EQ(shown.top, kLogY);
    EXPECT_EQ(shown.right, kLogX + 600);
    EXPECT_EQ(shown.bottom, kLogY + 190);
}

TEST_F(TextLogTest, TheFrameIsDrawnOverTheAreaAndPagesMayHangOffTheScreen) {
    CellPicture("frame.bmp", 100, 40, {0x3366CC});
    Run("wbl(1,600,190)\nwbl(2,1200,700)\nwbl(4,20,10,6,0,0,10)\nwbl(5,-20,-20,400,400,0,100)\n"
        "wbl(6,\"frame.bmp\",10,5)");
    Record("あいう", 0, "v");
    log.Open();
    EXPECT_TRUE(Near(Display(1215, 710), 0x3366CC));
    EXPECT_EQ(Display(1185, 690), 0u);          // darkened, left of the window
    EXPECT_EQ(Display(1179, 690), 0x302010u);   // left of the area
    // The area is shown with the window, both cut to the screen.
    const ScreenRect& shown = host.presents.back();
    EXPECT_EQ(shown.left, 1180);
    EXPECT_EQ(shown.top, 680);
    EXPECT_EQ(shown.right, 1280);
    EXPECT_EQ(shown.bottom, 720);
}

}  // namespace
}  // namespace logtest
