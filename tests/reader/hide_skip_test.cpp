// The right click's hiding of the windows, skipping while the skip input
// is held or after the skip button or the V key, and skipping only text
// that has been read.
#include <algorithm>

#include "reader_fixture.h"

namespace readertest {
namespace {

using HideSkip = ReaderTest;

TEST_F(HideSkip, RightClickHidesTheWindowAndASecondShowsItWithoutAdvancing) {
    Script(Game("あいう\nvar%after\n%after=1\n"));
    Boot();
    ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
    Point(640, 300);
    Turn();
    const uint64_t shown = WindowArea();
    Tap(plat::kButtonRight);
    EXPECT_EQ(Window().m_cShow, kWindowHiddenByReader);
    EXPECT_NE(WindowArea(), shown);
    EXPECT_EQ(Colour(kWindowX + 300, kWindowY + 75), Colour(50, 50));  // the scene where the window was
    // Hidden, neither the skip toggle nor the held skip input goes on.
    Tap(plat::kKeyV);
    Tap(plat::kKeyCtrl, 100);
    EXPECT_EQ(Scene().DisplayMode(), kDisplayTyping);
    RunFor(100);
    EXPECT_EQ(Wait(), kWaitLinePrompt);
    // The cancel key is a right click too.
    Tap(plat::kKeySpace);
    EXPECT_EQ(Window().m_cShow, kWindowShown);
    EXPECT_EQ(WindowArea(), shown);
    EXPECT_EQ(Wait(), kWaitLinePrompt);
    EXPECT_EQ(Core().Script()->FindVariable("after"), nullptr);
    EXPECT_EQ(PageText(), "あいう\\n");
}

// From a page prompt (the blank line) over line prompts to the end.
TEST_F(HideSkip, HoldingSkipSkipsWhileHeldAndTypesAgainOnRelease) {
    Script(Game("あ\n\nい\nnop\nう\nnop\nえ\nvar%done\n%done=1\n"));
    BootWithSound();
    Core().Settings().Current().skipReadOnly = 0;
    ASSERT_TRUE(RunUntilWait(kWaitPagePrompt));
    std::vector<int32_t> modes;
    Core().m_AfterFrame = [&] { modes.push_back(Scene().DisplayMode()); };
    Tap(plat::kKeyCtrl, 200);
    Core().m_AfterFrame = nullptr;
    EXPECT_NE(Core().Script()->FindVariable("done"), nullptr);
    EXPECT_EQ(PageText(), "い\\nう\\nえ\\n");  // the page ended by the skip was emptied
    EXPECT_GT(sound.stops, 0);
    ASSERT_GE(modes.size(), 150u);
    EXPECT_TRUE(std::all_of(modes.begin(), modes.begin() + 150, [](int32_t m) { return m == kDisplaySkipHeld; }));
    EXPECT_EQ(modes.back(), kDisplayTyping);
}

// The first pass reads the two texts; on the second the held skip runs
// through them and stops at the text after them, which is unread.
TEST_F(HideSkip, HeldSkipStopsAtUnreadTextWhenOnlyReadTextIsSkipped) {
    Script(Game("var%pass\n:again\nあいう\nnop\nかきく\n%pass+=1\n^if(%pass==1)\n^jp(again)\n^endi\nさしす\n"
                "var%done\n%done=1\n"));
    Boot();
    Core().Settings().Current().skipReadOnly = 1;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
        Press();
    }
    ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
    ASSERT_TRUE(Messages().StatementRead());
    Tap(plat::kKeyCtrl, 300);
    EXPECT_EQ(Wait(), kWaitLinePrompt);
    EXPECT_TRUE(PageText().ends_with("かきく\\nさしす\\n"));
    EXPECT_FALSE(Messages().StatementRead());
    EXPECT_EQ(Scene().DisplayMode(), kDisplayTyping);
    EXPECT_EQ(Core().Script()->FindVariable("done"), nullptr);
}

TEST_F(HideSkip, TheSkipButtonAndTheVKeyToggleSkipping) {
    Script(Game("あいう\nnop\nかきく\n/はい/いいえ//\n"));
    Boot();
    Core().Settings().Current().skipReadOnly = 0;
    ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
    ClickAt(ButtonX(1), kButtonY);  // "startskip": the prompt ends at once
    // Skipping runs to the selection without a click, which ends it.
    ASSERT_TRUE(RunUntilWait(kWaitSelection, 20));
    EXPECT_NE(PageText().find("かきく"), std::string::npos);
    EXPECT_EQ(Scene().DisplayMode(), kDisplayTyping);
    Tap(plat::kKeyV);
    EXPECT_EQ(Scene().DisplayMode(), kDisplaySkipToggled);
    EXPECT_EQ(Wait(), kWaitSelection);  // a selection is not skipped
    Tap(plat::kKeyV);
    EXPECT_EQ(Scene().DisplayMode(), kDisplayTyping);
    // A right click while skipping ends the skip and leaves the window.
    Tap(plat::kKeyV);
    Tap(plat::kButtonRight);
    EXPECT_EQ(Scene().DisplayMode(), kDisplayTyping);
    EXPECT_EQ(Window().m_cShow, kWindowShown);
}

TEST_F(HideSkip, WhereSkippingIsNotAllowedTheSkipInputsDoNothing) {
    Script(Game("あいう\nnop\nかきく\n"));
    Boot();
    ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
    Scene().SetDisplayMode(kDisplayNoSkip);  // as "skipdisable" leaves it
    Tap(plat::kKeyCtrl, 200);
    Tap(plat::kKeyV);
    ClickAt(ButtonX(1), kButtonY);
    EXPECT_EQ(Scene().DisplayMode(), kDisplayNoSkip);
    EXPECT_EQ(Wait(), kWaitLinePrompt);
    EXPECT_EQ(PageText(), "あいう\\n");
}

}  // namespace
}  // namespace readertest
