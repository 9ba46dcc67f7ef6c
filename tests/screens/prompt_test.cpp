// The yes/no prompt: its answers by pointer and keys, the panel over the
// scene and the scene again after it, the kinds and the fallback box.
#include "engine/screens/msgmode.h"
#include "engine/shell/tavbase.h"
#include "engine/sound/channelformat.h"
#include "screens/screen_fixture.h"
#include "support/wav_file.h"

namespace screentest {
namespace {

// Blending an opaque picture leaves each byte within one step of it.
bool NearlyEqual(Rgb a, Rgb b) { return std::abs(a.b - b.b) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.r - b.r) <= 1; }

class PromptTest : public ScreenTest {
protected:
    // Every speaker's clip `clip`, silent, `ms` long, in the effects' format.
    void Clip(int clip, uint32_t ms) {
        for (int speaker = 0; speaker < 7; ++speaker)
            testsupport::WriteFile(game / "se" / (IProgMode::ClipName(speaker, clip) + ".wav"),
                                   testsupport::SilentWav(22050, 2, ms));
    }
    ChannelView ClipChannel() { return Core().Sound().View(kFirstEffectChannel); }
};

TEST_F(PromptTest, AnswersByPointerAndKeys) {
    const struct {
        const char* input;
        int answer;
    } cases[] = {
        {"200 press lbutton\n", 1},                       // opened with the pointer on yes
        {"200 move 727 394\n300 press lbutton\n", 2},     // no
        {"200 press rbutton\n", 2},                       // cancel is no
        {"200 press right\n400 press enter\n", 2},        // right moves to no
        {"200 press right\n400 press left\n600 press enter\n", 1},
        {"200 move 10 10\n300 press lbutton\n400 move 548 394\n500 press enter\n", 1},  // a click beside both does nothing
        {"200 move 727 394\n300 down lbutton\n300 up lbutton\n", 2},  // a click over before the next pass
    };
    PromptPictures();
    BootGame();
    for (const auto& c : cases) {
        Input(c.input);
        EXPECT_EQ(Prompt(kPromptTitle), c.answer) << c.input;
        EXPECT_FALSE(Core().ActiveScreen());
        EXPECT_EQ(Core().m_Flags.m_PromptOpen, 0);
        EXPECT_EQ(Core().m_Flags.m_ScreenActive, 0);
    }
}

TEST_F(PromptTest, ThePanelStandsOverTheSceneAndTheSceneComesBack) {
    PromptPictures();
    BootGame();
    const Rgb scene = Colour(640, 260);
    Rgb during{};
    Seen seen;
    At(150, [&] {
        during = Colour(640, 260);
        seen = Showing();
    });
    Input("150 move 600 600\n300 press rbutton\n");
    EXPECT_EQ(Prompt(kPromptReset), 2);
    EXPECT_TRUE(NearlyEqual(during, kPromptPanel)) << int(during.g);
    EXPECT_EQ(seen.kind, "prompt");
    EXPECT_EQ(seen.page, kPromptReset);
    EXPECT_EQ(Colour(640, 260), scene);
}

TEST_F(PromptTest, EachKindSpeaksItsClipAndTheAnswerEndsIt) {
    const struct {
        int kind;
        const char* input;
        const char* opening;  // the clip heard while the prompt asks; "" none
        bool playsOn;         // still speaking after the answer
    } cases[] = {
        {kPromptQuickLoad, "300 move 727 394\n400 press lbutton\n", "_sys07", false},  // no stops it
        {kPromptTitle, "300 press lbutton\n", "_sys04", false},                       // so does yes
        {kPromptTitle, "300 press rbutton\n", "_sys04", true},                        // cancel lets it speak
        {kPromptReset, "300 press lbutton\n", "", false},
        {kPromptQuickLoad, "0 down ctrl\n250 up ctrl\n300 press lbutton\n", "", false},  // Ctrl: no clip
    };
    for (int clip : {4, 7}) Clip(clip, 5000);
    PromptPictures();
    BootGame();
    ASSERT_TRUE(Core().Sound().Available());
    for (const auto& c : cases) {
        ChannelView asking;
        At(200, [&] { asking = ClipChannel(); });
        Input(c.input);
        // Ctrl goes down before the prompt opens.
        if (std::string(c.input).rfind("0 down", 0) == 0) RunFor(100);
        Prompt(c.kind);
        if (*c.opening) {
            EXPECT_TRUE(asking.playing) << c.kind << " " << c.input;
            EXPECT_NE(asking.file.find(c.opening), std::string::npos) << asking.file;
        } else {
            EXPECT_FALSE(asking.playing) << c.kind << " " << c.input << " " << asking.file;
        }
        EXPECT_EQ(ClipChannel().playing, c.playsOn) << c.kind << " " << c.input;
        Core().Sound().StopEffect(kFirstEffectChannel);
    }
}

TEST_F(PromptTest, AYesToQuittingSaysGoodbyeBeforeTheAnswerReturns) {
    Clip(3, 1000);
    PromptPictures();
    BootGame();
    ChannelView farewell;
    At(400, [&] { farewell = ClipChannel(); });
    Input("200 press lbutton\n");
    const uint32_t start = clock.NowMs();
    EXPECT_EQ(Prompt(kPromptQuit), 1);
    EXPECT_TRUE(farewell.playing);
    EXPECT_NE(farewell.file.find("_sys03"), std::string::npos) << farewell.file;
    // The clip's second and the pause after it.
    EXPECT_GE(clock.NowMs() - start, 200u + 1000u + 100u);
    EXPECT_FALSE(ClipChannel().playing);

    // Right click cuts the farewell short.
    Input("200 press lbutton\n500 press rbutton\n");
    const uint32_t again = clock.NowMs();
    EXPECT_EQ(Prompt(kPromptQuit), 1);
    EXPECT_LT(clock.NowMs() - again, 1000u);
}

TEST_F(PromptTest, KindsAreClampedAndAMissingPictureFallsBackToTheBox) {
    CMsgMode prompt;
    for (auto [kind, clamped] : {std::pair{7, 3}, {-1, 0}, {2, 2}}) {
        prompt.SetKind(kind);
        EXPECT_EQ(prompt.Kind(), clamped);
    }
    BootGame();  // no prompt pictures
    EXPECT_EQ(Prompt(kPromptTitle), -1);
    boxes.QueueAnswer(plat::kMsgCancel);
    EXPECT_FALSE(Core().Confirm(kPromptTitle));
    ASSERT_EQ(boxes.Records().size(), 1u);
    EXPECT_EQ(boxes.Records()[0].title, "確認");
    EXPECT_EQ(boxes.Records()[0].text, "タイトルに戻ります。よろしいですか？");
}

TEST_F(PromptTest, ClosingTheWindowAsksWithThePromptAndNoKeepsTheGame) {
    PromptPictures();
    BootGame();
    Input("100 move 727 394\n200 press lbutton\n");
    window->PostMessage(kMsgClose, 0, 0);
    Pump(*process);
    EXPECT_TRUE(boxes.Records().empty());
    EXPECT_EQ(process->m_App.m_RunState, kActive);

    Input("200 press lbutton\n");  // yes
    window->PostMessage(kMsgClose, 0, 0);
    EXPECT_FALSE(Pump(*process));
    EXPECT_EQ(Core().m_Loop.m_QuitFlag, 1);
}

TEST_F(PromptTest, TheMenuTitleReturnAsksWithThePrompt) {
    PromptPictures();
    BootGame();
    Input("200 press rbutton\n");
    Core().MenuCommand(kCmdTitleReturn);
    EXPECT_TRUE(boxes.Records().empty());
    EXPECT_EQ(Core().StepProcedure(), CTavBase::kStepExecute);  // no: the game goes on
}

}  // namespace
}  // namespace screentest
