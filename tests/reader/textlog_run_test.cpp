// The text log through the reader's input: the wheel, Page Up and Down,
// Home and End, the log's close button, the right click, the highlighted
// voiced entry with its replay, the window's "calllog" button and the
// log in the state dump.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

#include "engine/shell/keymanager.h"
#include "engine/shell/statedump.h"
#include "reader_fixture.h"

namespace readertest {
namespace {

constexpr Rgb kCloseButton{0x10, 0x90, 0x10};

class TextLogRun : public ReaderTest {
protected:
    // Seven one-line entries, the even ones voiced ("v_0" + i); the log
    // page holds three: pages start at entries 0, 3 and 6. The reader waits
    // at the last text.
    void PlaySeven() {
        Bitmap("lclose.bmp", 32, 32, {kCloseButton, kCloseButton, kCloseButton});
        std::string body;
        for (int i = 0; i < 7; ++i) body += (i % 2 == 0 ? "\\c0" + std::to_string(i) : "") + "あいう\nnop\n";
        Script(Game(body, "wbl(9,\"lclose\",4,1000,100)\n"));
        BootWithSound();
        for (int i = 0; i < 7; ++i) {
            ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
            if (i < 6) Press();
        }
        ASSERT_EQ(Log().Count(), 7);
    }
};

TEST_F(TextLogRun, TheWheelOpensPagesBackAndForwardAndClosesTheLog) {
    PlaySeven();
    WheelTurn(1);  // the next frame takes the turn
    EXPECT_EQ(Core().Keys()->PendingWheel(), 0u);
    ASSERT_TRUE(Log().IsOpen());
    EXPECT_EQ(Wait(), kWaitTextLog);
    EXPECT_EQ(Log().ShownPage(), 6);
    for (int page : {3, 0, 0}) {
        WheelTurn(1);
        EXPECT_EQ(Log().ShownPage(), page);
    }
    for (int page : {3, 6}) {
        WheelTurn(-1);
        EXPECT_EQ(Log().ShownPage(), page);
    }
    RunFor(50);  // the log holds the script
    EXPECT_EQ(Wait(), kWaitTextLog);
    WheelTurn(-1);
    EXPECT_FALSE(Log().IsOpen());
    EXPECT_EQ(Wait(), kWaitLinePrompt);
    // A wheel-down with the log closed does nothing.
    WheelTurn(-1);
    EXPECT_FALSE(Log().IsOpen());
}

TEST_F(TextLogRun, HomeEndPageKeysTheCloseButtonAndTheRightClick) {
    PlaySeven();
    Tap(plat::kKeyHome);  // closed: opens at the page of the oldest entry
    ASSERT_TRUE(Log().IsOpen());
    EXPECT_EQ(Log().ShownPage(), 0);
    Tap(plat::kKeyEnd);
    EXPECT_EQ(Log().ShownPage(), 6);
    Tap(plat::kKeyPageUp);
    EXPECT_EQ(Log().ShownPage(), 3);
    Tap(plat::kKeyPageDown);
    Tap(plat::kKeyPageDown);
    EXPECT_FALSE(Log().IsOpen());
    EXPECT_EQ(Wait(), kWaitLinePrompt);

    Tap(plat::kKeyEnd);
    ASSERT_TRUE(Log().IsOpen());
    EXPECT_TRUE(Near(Colour(1016, 116), kCloseButton));
    ClickAt(1016, 116);
    EXPECT_FALSE(Log().IsOpen());
    EXPECT_EQ(Wait(), kWaitLinePrompt);

    Tap(plat::kKeyHome);
    Tap(plat::kButtonRight);
    EXPECT_FALSE(Log().IsOpen());
    EXPECT_EQ(Wait(), kWaitLinePrompt);
    EXPECT_EQ(Window().m_cShow, kWindowShown);  // the right click only closed the log
}

TEST_F(TextLogRun, TheVoicedEntryUnderThePointerIsHighlightedAndReplayedByAClick) {
    PlaySeven();
    EXPECT_EQ(Log().Entry(0).m_szVoice, std::string("v_00"));
    EXPECT_EQ(Log().Entry(1).m_szVoice, std::string(""));
    Tap(plat::kKeyHome);
    const ScreenRect voiced = Log().Entry(0).m_Rect, plain = Log().Entry(1).m_Rect;
    ASSERT_LT(voiced.left, voiced.right);
    // Voiced entries are green, the highlighted one yellow.
    auto redIn = [&](const ScreenRect& r) {
        int red = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) red = std::max<int>(red, Colour(x, y).r);
        return red;
    };
    EXPECT_LT(redIn(voiced), 100);
    Point((voiced.left + voiced.right) / 2, (voiced.top + voiced.bottom) / 2);
    Turn();
    EXPECT_EQ(Log().Highlighted(), 0);
    EXPECT_GT(redIn(voiced), 200);
    ClickAt((voiced.left + voiced.right) / 2, (voiced.top + voiced.bottom) / 2);
    ClickAt((plain.left + plain.right) / 2, (plain.top + plain.bottom) / 2);
    EXPECT_EQ(Log().Highlighted(), -1);
    EXPECT_LT(redIn(voiced), 100);
    EXPECT_EQ(sound.replayed, std::vector<std::string>{"v_00"});
    EXPECT_TRUE(Log().IsOpen());
}

TEST_F(TextLogRun, TheCalllogButtonOpensTheLogAndTheDumpCarriesIt) {
    Script(Game("\\c01あいう\nnop\n[太郎]かきく\n/はい/いいえ//\nvar%after\n%after=1\n"));
    Boot();
    ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
    ClickAt(ButtonX(0), kButtonY);
    ASSERT_TRUE(Log().IsOpen());
    EXPECT_EQ(Log().ShownPage(), 0);
    Tap(plat::kButtonRight);
    ASSERT_FALSE(Log().IsOpen());
    Point(50, 50);  // decide clicks where the pointer is: off the button
    Turn();
    Press();
    ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
    Press();
    ASSERT_TRUE(RunUntilWait(kWaitSelection));
    ScreenRect r;
    ASSERT_TRUE(Scene().Choices().Selection().ChoiceRect(1, r));
    ClickAt(r.left + 4, r.top + 4);
    ASSERT_NE(Core().Script()->FindVariable("after"), nullptr);

    const std::string path = (runtime / "state.json").string();
    ASSERT_TRUE(DumpState(path, *process, boxes, clock.NowMs()));
    const nlohmann::json log = nlohmann::json::parse(std::ifstream(path))["text_log"];
    const nlohmann::json expected = nlohmann::json::array({
        {{"text", "\\c01あいう"}, {"voice", "v_01"}},
        {{"text", "[太郎]かきく"}, {"voice", ""}},
        {{"text", "いいえ"}, {"voice", ""}},
    });
    EXPECT_EQ(log, expected);
}

}  // namespace
}  // namespace readertest
