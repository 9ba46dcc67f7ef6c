// Up and down over choices and script buttons, the window buttons that
// open game screens, and the pressed cell of decide's press feedback.
#include <utility>

#include "engine/shell/keymanager.h"
#include "reader_fixture.h"

namespace readertest {
namespace {

class KeysButtons : public ReaderTest {
protected:
    void BootAt(const std::string& body, uint32_t wait) {
        Script(Game(body));
        Boot();
        Core().Keys()->SetGlideEnabled(0);  // the pointer jumps
        ASSERT_TRUE(RunUntilWait(wait));
        Point(50, 50);
        Turn();
    }
    // The last pointer move the engine asked for.
    std::pair<int, int> LastWarp() {
        if (window->warps.empty()) return {-1, -1};
        return {window->warps.back().x, window->warps.back().y};
    }
    CSelection& Selection() { return Scene().Choices().Selection(); }
};

TEST_F(KeysButtons, UpAndDownMoveTheChoiceHighlightAndThePointer) {
    BootAt("/はい/いいえ/たぶん//\n", kWaitSelection);
    struct Step {
        int key, highlight;
    };
    // The first press takes the first choice; nothing moves past the last.
    const Step steps[] = {{plat::kKeyDown, 0}, {plat::kKeyDown, 1}, {plat::kKeyDown, 2},
                          {plat::kKeyDown, 2}, {plat::kKeyUp, 1},   {plat::kKeyPad8, 0}};
    for (const Step& s : steps) {
        Tap(s.key);
        EXPECT_EQ(Selection().Highlight(), s.highlight);
        ScreenRect r;
        ASSERT_TRUE(Selection().ChoiceRect(s.highlight, r));
        EXPECT_EQ(LastWarp(), std::make_pair(r.left + 4, r.bottom - 4));
    }
    // With the window hidden by the reader the keys do nothing; shown
    // again, the choices are back in it.
    ScreenRect choices;
    ASSERT_TRUE(Selection().ChoiceRect(0, choices));
    auto brightest = [&] { return Brightest(choices.left, choices.top, 40, choices.bottom - choices.top); };
    EXPECT_GT(brightest(), 150);
    Tap(plat::kButtonRight);
    EXPECT_LT(brightest(), 10);
    const size_t warps = window->warps.size();
    Tap(plat::kKeyDown);
    EXPECT_EQ(window->warps.size(), warps);
    EXPECT_EQ(Wait(), kWaitSelection);
    Tap(plat::kButtonRight);
    EXPECT_GT(brightest(), 150);
    EXPECT_EQ(Wait(), kWaitSelection);
}

TEST_F(KeysButtons, UpAndDownMoveThePointerOverScriptButtonsWrappingAround) {
    BootAt("btn(3,0)\nbtnset(0,\"wbutton\",300,100)\nbtnset(2,\"wbutton\",300,300)\nbtnenable(0)\n", kWaitButton);
    // Button 1 has no picture and is passed over.
    const std::pair<int, int> first{316, 116}, last{316, 316};
    Tap(plat::kKeyDown);  // over no button: the first
    EXPECT_EQ(LastWarp(), first);
    Tap(plat::kKeyDown);
    EXPECT_EQ(LastWarp(), last);
    Tap(plat::kKeyDown);
    EXPECT_EQ(LastWarp(), first);
    Tap(plat::kKeyUp);
    EXPECT_EQ(LastWarp(), last);
}

TEST_F(KeysButtons, ScreenButtonsOpenTheirScreenAndSaveReturnsThePointerToTheSelection) {
    CountingScreen save;
    BootAt("/はい/いいえ//\n", kWaitSelection);
    Core().SetScreen(kScreenSave, &save);
    Core().m_Flags.m_SaveEnabled = 1;
    ClickAt(ButtonX(3), kButtonY);  // "savemenu"
    EXPECT_EQ(save.runs, 1);
    ScreenRect r;
    ASSERT_TRUE(Selection().ChoiceRect(0, r));
    EXPECT_EQ(LastWarp(), std::make_pair(r.left + 4, r.bottom - 5));
    EXPECT_EQ(Wait(), kWaitSelection);
    // No quick-load screen is installed: nothing happens.
    const size_t warps = window->warps.size();
    ClickAt(ButtonX(4), kButtonY);
    EXPECT_EQ(Wait(), kWaitSelection);
    EXPECT_EQ(window->warps.size(), warps);
    EXPECT_TRUE(boxes.Records().empty());
}

// In TextMode 1 the press of decide draws the window button under the
// pointer pressed while it is held, though the pointer is over it and a
// living scene redraws the window every tick; its action runs on the
// release.
TEST_F(KeysButtons, DecideHeldOnAWindowButtonShowsItPressedUntilTheRelease) {
    for (const char* scene : {"", "raster(1)\n"}) {
        SCOPED_TRACE(scene[0] ? "a living scene" : "a still scene");
        BootAt(std::string("mode(1)\n") + scene + "あいう\n", kWaitLinePrompt);
        Point(ButtonX(0), kButtonY);
        RunFor(4);
        EXPECT_TRUE(Near(Colour(ButtonX(0), kButtonY), kButtonHover));
        std::vector<Rgb> cells;
        std::vector<bool> open;
        Core().m_AfterFrame = [&] {
            cells.push_back(Colour(ButtonX(0), kButtonY));
            open.push_back(Log().IsOpen());
        };
        Tap(plat::kButtonLeft, 200);
        Core().m_AfterFrame = nullptr;
        // The frames while it was held, then the release's click.
        ASSERT_GE(cells.size(), 190u);
        for (size_t i = 0; i < 190; ++i) {
            EXPECT_TRUE(Near(cells[i], kButtonPressed)) << i;
            EXPECT_FALSE(open[i]) << i;
        }
        EXPECT_TRUE(Log().IsOpen());  // "calllog"
        process.reset();
    }
}

}  // namespace
}  // namespace readertest
