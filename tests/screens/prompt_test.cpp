// The yes/no prompt: its answers by pointer and keys, the panel over the
// scene and the scene again after it, the kinds and the fallback box.
#include "engine/screens/msgmode.h"
#include "engine/shell/tavbase.h"
#include "screens/screen_fixture.h"

namespace screentest {
namespace {

// Blending an opaque picture leaves each byte within one step of it.
bool NearlyEqual(Rgb a, Rgb b) { return std::abs(a.b - b.b) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.r - b.r) <= 1; }

class PromptTest : public ScreenTest {};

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
