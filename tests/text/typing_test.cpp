// Text statements through the whole engine: typing speeds, prompts and page
// ends, the page text, text modes, the speaker's name and voice cues.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "engine/scene/soundcue.h"
#include "engine/shell/runner.h"
#include "engine/shell/statedump.h"
#include "text_fixture.h"

namespace {

using texttest::TextTest;
using texttest::WindowScript;

class TypingTest : public TextTest {};

TEST_F(TypingTest, LinePromptAndPageEndWaitForClicks) {
    // Joined lines form one statement; the blank line after it ends the page.
    Script(WindowScript("あいうえお\nかきくけこ\n\nさしすせそ\n"));
    Boot();
    ASSERT_TRUE(RunUntilWait(kWaitPagePrompt));
    EXPECT_EQ(PageText(), "あいうえお\\nかきくけこ");
    EXPECT_EQ(Scene().DisplayMode(), kDisplayPageAtOnce);
    Press();
    // The page is emptied; the next statement ends at its line prompt.
    ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
    EXPECT_EQ(PageText(), "さしすせそ\\n");
    EXPECT_EQ(Scene().DisplayMode(), kDisplayTyping);
    Press();
    ASSERT_TRUE(RunUntilWait(kWaitTimer));
}

// A blank script line ends the page in text modes 0 and 1; in mode 2 texts
// accumulate and the blank line is a line break on the page.
TEST_F(TypingTest, BlankLineEndsThePageOnlyOutsideMode2) {
    const struct {
        int mode;
        uint32_t wait;
        const char* page;
    } cases[] = {{0, kWaitPagePrompt, "あいう"}, {1, kWaitPagePrompt, "あいう"}, {2, kWaitLinePrompt, "あいう\\n"}};
    for (const auto& c : cases) {
        Script("::START\nnop\nmode(" + std::to_string(c.mode) +
               ")\nwnd(1,NUM)\nwnd(0,SYS,0,0,0,0,4,20)\nあいう\n\nえお\nwait(100000)\n::END\n");
        Boot();
        ASSERT_TRUE(RunUntilWait(c.wait)) << "mode " << c.mode;
        EXPECT_EQ(PageText(), c.page) << "mode " << c.mode;
        if (c.mode == 2) {
            Press();
            ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
            EXPECT_EQ(PageText(), "あいう\\n\\nえお\\n");
        }
        process.reset();
    }
}

TEST_F(TypingTest, SpeedOneTakesAtLeast45MsACharacter) {
    Script(WindowScript("あいうえおかきくけこ\n"));
    Boot(1);
    ASSERT_TRUE(RunUntilWait(kWaitTyping));
    const uint32_t start = clock.NowMs();
    ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
    const uint32_t took = clock.NowMs() - start;
    EXPECT_GE(took, 450u);
    EXPECT_LE(took, 520u);
    EXPECT_EQ(PageText(), "あいうえおかきくけこ\\n");
}

TEST_F(TypingTest, SpeedThreeShowsThePageAtOnce) {
    Script(WindowScript("あいうえおかきくけこ\n"));
    Boot(3);
    // The frame that runs the text line also types all of it.
    std::vector<uint32_t> seen;
    while (Wait() != kWaitLinePrompt && clock.NowMs() < 2000 && Pump(*process)) {
        Core().InputStep();
        Core().FrameStep();
        if (seen.empty() || seen.back() != Wait()) seen.push_back(Wait());
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), kWaitTyping), 0);
    EXPECT_EQ(Wait(), kWaitLinePrompt);
}

TEST_F(TypingTest, AClickWhileTypingShowsTheRestOfThePage) {
    Script(WindowScript("あいうえおかきくけこ\n"));
    Boot(0);
    ASSERT_TRUE(RunUntilWait(kWaitTyping));
    RunFor(200);
    ASSERT_EQ(Wait(), kWaitTyping);
    Scene().Click();
    EXPECT_EQ(Scene().DisplayMode(), kDisplayPageAtOnce);
    RunFor(2);
    EXPECT_EQ(Wait(), kWaitLinePrompt);
    EXPECT_EQ(Scene().DisplayMode(), kDisplayTyping);
}

// "\p" waits inside a statement; after the click the rest is typed before
// the script goes on.
TEST_F(TypingTest, ALinePromptInsideAStatementResumesTyping) {
    Script(WindowScript("あい\\pうえ\nvar%after\n%after=1\n"));
    Boot(0);
    ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
    EXPECT_EQ(PageText(), "あい");
    Press();
    ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
    EXPECT_EQ(PageText(), "あいうえ\\n");
    EXPECT_EQ(Core().Script()->FindVariable("after"), nullptr);
    Press();
    RunFor(50);
    ASSERT_NE(Core().Script()->FindVariable("after"), nullptr);
    EXPECT_EQ(Core().Script()->FindVariable("after")->AsInt(), 1);
}

// "\i" stops without a prompt; the next statement starts on an empty page.
TEST_F(TypingTest, StopWithoutPromptEmptiesTheNextPage) {
    Script(WindowScript("あいう\\i\nwait(1)\nえお\n"));
    Boot();
    ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
    EXPECT_EQ(PageText(), "えお\\n");
    MessageWindow* w = Messages().CurrentWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_nLine, 1);  // "えお" on the first line, the cursor below it
}

// A speaker's quote that runs over a page end keeps the name until the
// closing bracket is typed.
TEST_F(TypingTest, NameStaysWhileTheQuoteIsOpen) {
    Script(WindowScript("[太郎]「あいう\n\nえおか」\n\nきく\n"));
    Boot(0);
    ASSERT_TRUE(RunUntilWait(kWaitPagePrompt));
    EXPECT_EQ(Name(), "太郎");
    EXPECT_EQ(Messages().QuoteDepth(), 1);
    Press();
    EXPECT_EQ(Name(), "太郎");
    ASSERT_TRUE(RunUntilWait(kWaitTyping));
    RunFor(100);
    EXPECT_EQ(Name(), "太郎");  // "え" typed, the quote still open
    ASSERT_TRUE(RunUntilWait(kWaitPagePrompt));
    EXPECT_EQ(Name(), "");
    EXPECT_EQ(Messages().QuoteDepth(), 0);
    Press();
    ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
    EXPECT_EQ(Name(), "");
}

class RecordingCue : public ISoundCue {
public:
    void PlayVoiceCue(std::string_view name) override { played.emplace_back(name); }
    std::vector<std::string> played;
};

TEST_F(TypingTest, VoiceCuePlaysTheCvPrefixAndTheCue) {
    Script(WindowScript("\\c001あい@Cx2う\n", "var$cv\n$cv=\"ka_\"\n"));
    Boot();
    RecordingCue cue;
    SceneContext context = Scene().Context();
    context.sound = &cue;
    Scene().Attach(context);
    ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
    EXPECT_EQ(cue.played, (std::vector<std::string>{"ka_001", "ka_x2"}));
    EXPECT_EQ(Messages().VoiceName(), "ka_x2");
    EXPECT_EQ(PageText(), "\\c001あい@Cx2う\\n");
}

TEST_F(TypingTest, VoiceCueWithoutCvStopsTheText) {
    Script(WindowScript("あい\\c001うえ\n"));
    Boot();
    ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
    ASSERT_FALSE(boxes.Records().empty());
    EXPECT_EQ(boxes.Records().back().title, "デバッグ");
    EXPECT_EQ(boxes.Records().back().text, "cvコマンドが未使用です。");
    EXPECT_EQ(PageText(), "あい\\c001\\n");
}

// Skipping runs through page ends without stopping.
TEST_F(TypingTest, SkipModeRunsThroughPrompts) {
    Script(WindowScript("あい\\fうえ\nwait(1)\nかき\n\nくけ\nvar%done\n%done=1\n"));
    Boot();
    RunFor(5);
    Scene().SetDisplayMode(kDisplaySkipToggled);
    Core().Settings().Current().skipReadOnly = 0;
    RunFor(200);
    ASSERT_NE(Core().Script()->FindVariable("done"), nullptr);
    EXPECT_EQ(Scene().DisplayMode(), kDisplaySkipToggled);
    EXPECT_EQ(PageText(), "くけ\\n");
}

// Reaching unread text ends the skip when only read text may be skipped.
TEST_F(TypingTest, SkipEndsAtUnreadText) {
    Script(WindowScript("あいう\n"));
    Boot();
    RunFor(5);
    Scene().SetDisplayMode(kDisplaySkipToggled);
    ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
    EXPECT_EQ(Scene().DisplayMode(), kDisplayTyping);
}

TEST_F(TypingTest, TheStateDumpCarriesPageTextAndName) {
    Script(WindowScript("[太郎]「あいう\n"));
    Boot();
    ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
    const std::string path = (runtime / "state.json").string();
    ASSERT_TRUE(DumpState(path, *process, boxes, clock.NowMs()));
    std::ifstream in(path);
    const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(json.find("\"page_text\": \"[太郎]「あいう\\\\n\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"name\": \"太郎\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"scene_wait\": 8"), std::string::npos);
}

}  // namespace

namespace {

// The headless runner's automatic clicks answer the line and page prompts,
// and the state dump shows the last page.
class AutoClickTest : public texttest::TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        // The runner installs its own clock and boxes.
        plat::SetMessageBoxes(nullptr);
        SetEngineClock(nullptr);
    }
};

TEST_F(AutoClickTest, TheRunnerClicksThroughPromptsToTheEnd) {
    PlatePictures();
    Script("::START\nnop\nwnd(1,NUM)\nwnd(0,SYS,0,0,0,0,4,20)\n[太郎]「あいう\n\nえお」\\pかき\nくけ\n");
    const std::string state = (runtime / "state.json").string();
    std::vector<std::string> args{"tav28", "--headless", "--game", game.string(), "--auto-click", "--until-idle",
                                  "--dump-state", state};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ASSERT_EQ(RunTav28(static_cast<int>(argv.size()), argv.data()), 0);
    std::ifstream in(state);
    const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // "\\p" does not wait while the page shows at once; the run ends at the
    // last statement, its script having no line left.
    EXPECT_NE(json.find("\"page_text\": \"えお」\\\\pかき\\\\nくけ\\\\n\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"name\": \"\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"scene_wait\": 8"), std::string::npos) << json;
}

}  // namespace

namespace {

using texttest::TextTest;
using texttest::WindowScript;

class LayoutTest : public TextTest {};

// Where the line prompt lands shows where the line-break rule left the
// text: 20 characters a line, origin (20, 20).
TEST_F(LayoutTest, BracketsAndHangingMarksInAWindow) {
    const struct {
        const char* text;
        int line;     // line of the prompt icon
        int column;   // its place on that line, in advances
    } cases[] = {
        {"あいうえおかきくけこさしすせそたちつて「と」", 1, 3},  // the bracket starts line 2
        {"あいうえおかきくけこさしすせそたちつてと。", 1, 0},    // 。 hangs; the full line sends the icon down
        {"あいうえおかきくけこさしすせそたちつてとー。", 1, 2},  // ー moves down with the 。 after it
        {"あいうえおかきくけこさしすせそたちつてとーあ", 1, 1},  // ー hangs, あ breaks
    };
    for (const auto& c : cases) {
        Script(WindowScript(std::string(c.text) + "\n"));
        Boot();
        ASSERT_TRUE(RunUntilWait(kWaitLinePrompt)) << c.text;
        const MessageWindow& w = *Messages().CurrentWindow();
        const int advance = Messages().Attributes().advance;
        const int lineHeight = Messages().Attributes().fontSize + 4;
        EXPECT_EQ(w.m_LinePrompt.m_nX, 20 + c.column * advance) << c.text;
        EXPECT_EQ(w.m_LinePrompt.m_nY, 20 + c.line * lineHeight) << c.text;
        process.reset();
    }
}

TEST_F(LayoutTest, ClsEmptiesTheWindowText) {
    Script(WindowScript("あいう\ncls(0)\nwait(1)\nえ\n"));
    Boot();
    ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
    Press();
    ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
    EXPECT_EQ(PageText(), "え\\n");
    const MessageWindow& w = *Messages().CurrentWindow();
    EXPECT_EQ(w.m_LinePrompt.m_nY, 20);  // "え" back on the first line
    EXPECT_EQ(w.m_LinePrompt.m_nX, 20 + Messages().Attributes().advance);
}

TEST_F(LayoutTest, TitleReturnClearsThePageAndTheName) {
    Script(WindowScript("readal(0)\n[太郎]「あいう\n"));
    std::ofstream(game / "txt" / "TITLE.TXT") << "::START\r\nnop\r\nwait(100000)\r\n::END\r\n";
    Boot();
    ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
    ASSERT_EQ(Name(), "太郎");
    window->PostMessage(kMsgCommand, kCmdTitleReturn, 0);
    RunFor(50);
    EXPECT_EQ(PageText(), "");
    EXPECT_EQ(Name(), "");
    EXPECT_EQ(Messages().Attributes().readMarking, 1);
    EXPECT_FALSE(Messages().AnyWindowVisible());
    EXPECT_EQ(Core().Script()->CurrentFile(), "TITLE");
}

TEST(Settings, DefaultsAreThoseOfAFirstStart) {
    CSettings settings;
    const SettingsRecord& s = settings.Current();
    EXPECT_EQ(s.messageSpeed, 3);
    EXPECT_EQ(s.smoothText, 1);
    EXPECT_EQ(s.fontSize, 20);
    EXPECT_EQ(s.windowOpacity, 70);
    EXPECT_EQ(s.skipReadOnly, 1);
    EXPECT_EQ(s.musicLevel, 60);
    EXPECT_EQ(s.effectLevel, 48);
    EXPECT_EQ(s.voiceGroups, 3);
    EXPECT_EQ(s.autoDelayPerChar, 50);
    EXPECT_EQ(s.contentSwitch, 1);
    EXPECT_EQ(plat::Cp932ToUtf8(s.fontFace), "ＭＳ ゴシック");
    EXPECT_EQ(s.characterVoiceLevel[1], 20);
    EXPECT_EQ(s.characterVoiceLevel[2], 28);
    EXPECT_EQ(s.characterVoiceLevel[15], 20);
    EXPECT_EQ(s.characterVoiceLevel[16], 28);
    EXPECT_EQ(s.characterVoiceLevel[47], 20);
    EXPECT_EQ(s.characterVoiceOn[127], 1);
    EXPECT_EQ(std::memcmp(&settings.Current(), &settings.Defaults(), sizeof(SettingsRecord)), 0);
}

}  // namespace
