// Auto mode in virtual time: the advance comes the set time after the
// prompt was reached, waits for a playing voice, and is not the reader's
// click on a window button.
#include "reader_fixture.h"

namespace readertest {
namespace {

std::string Characters(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "あ";
    return s;
}

class AutoModeRun : public ReaderTest {
protected:
    void Setup(const std::string& body, int speed = 3) {
        Script(Game(body));
        BootWithSound(speed);
        SettingsRecord& s = Core().Settings().Current();
        s.autoDelayPerChar = 50;
        s.autoBaseWait = 1;
        s.autoMinimumWait = 3;
        Scene().SetAutoMode(true);
    }
    // Milliseconds from now until the script went on from this line prompt.
    uint32_t PromptTime() {
        const uint32_t start = clock.NowMs();
        const int line = Core().Script()->LineNumber();
        while (Wait() == kWaitLinePrompt && Core().Script()->LineNumber() == line && clock.NowMs() - start < 10000)
            Turn();
        return clock.NowMs() - start;
    }
};

struct TimingCase {
    int characters, speed;
    uint32_t delay;
};

class AutoModeTiming : public AutoModeRun, public testing::WithParamInterface<TimingCase> {};

// 50 x 20 + 1000 is below the 3 s minimum; 50 x 60 + 1000 is 4 s. At speed
// 1 the 20 characters take 900 ms to type, which does not count.
INSTANTIATE_TEST_SUITE_P(Cases, AutoModeTiming,
                         testing::Values(TimingCase{20, 3, 3000}, TimingCase{60, 3, 4000}, TimingCase{20, 1, 3000}));

TEST_P(AutoModeTiming, AdvancesTheSetTimeAfterTypingEnds) {
    const TimingCase& c = GetParam();
    Setup(Characters(c.characters) + "\nvar%after\n%after=1\n", c.speed);
    ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
    const uint32_t t = PromptTime();
    EXPECT_GE(t, c.delay);
    EXPECT_LE(t, c.delay + 3);
    RunFor(5);
    EXPECT_NE(Core().Script()->FindVariable("after"), nullptr);
}

TEST_F(AutoModeRun, WaitsForTheVoiceToEnd) {
    Setup("\\c01" + Characters(20) + "\n");
    sound.voicePlaying = true;
    ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
    EXPECT_EQ(sound.played, std::vector<std::string>{"v_01"});
    RunFor(5000);
    EXPECT_EQ(Wait(), kWaitLinePrompt);
    sound.voicePlaying = false;
    EXPECT_GE(PromptTime(), 3000u);
}

TEST_F(AutoModeRun, TheAutomodeButtonSwitchesItAndItsAdvanceLeavesTheButtonAlone) {
    Setup(Characters(20) + "\nnop\n" + Characters(10) + "\n");
    Scene().SetAutoMode(false);
    ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
    ClickAt(ButtonX(2), kButtonY);
    EXPECT_TRUE(Scene().AutoModeOn());
    EXPECT_EQ(Core().Settings().Current().autoMode, 1);
    EXPECT_EQ(Wait(), kWaitLinePrompt);  // the button's click does not advance
    // The pointer stays on the button: the automatic advance is no click
    // on it, so auto mode stays on.
    EXPECT_GE(PromptTime(), 2990u);
    ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
    EXPECT_EQ(PageText(), Characters(20) + "\\n" + Characters(10) + "\\n");
    EXPECT_TRUE(Scene().AutoModeOn());
    // Away from it, the button shows its pressed cell while auto mode is on.
    Point(50, 50);
    RunFor(4);
    EXPECT_TRUE(Near(Colour(ButtonX(2), kButtonY), kButtonPressed));
    ClickAt(ButtonX(2), kButtonY);
    EXPECT_FALSE(Scene().AutoModeOn());
    EXPECT_EQ(Core().Settings().Current().autoMode, 0);
    Point(50, 50);
    RunFor(4);
    EXPECT_TRUE(Near(Colour(ButtonX(2), kButtonY), kButtonNormal));
    RunFor(5000);
    EXPECT_EQ(Wait(), kWaitLinePrompt);
}

}  // namespace
}  // namespace readertest
