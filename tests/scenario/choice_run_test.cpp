// Selections and button waits answered through the runner's input, and a
// small composed scene checked in the dumped frame.
#include "scenario/scenario_fixture.h"

namespace scenario {
namespace {

class ChoiceRun : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        PlatePictures();
    }
    // Three buttons of 50 x 50 (three cells of 50 rows each) at
    // (300, 100 + 100 i), and a button wait.
    std::string Buttons() {
        Picture("button.abm", texttest::Cells(50, {{200, 0, 0}, {0, 200, 0}, {0, 0, 200}}));
        std::string s = "btn(3,0)\n";
        for (int i = 0; i < 3; ++i)
            s += "btnset(" + std::to_string(i) + ",\"button\",300," + std::to_string(100 + 100 * i) + ")\n";
        return s;
    }
};

TEST_F(ChoiceRun, ChooseAnswersEachSelectionByPointingAndClicking) {
    Story("var%first,%second\n" + Window() + "/はい/いいえ/たぶん//\n%first=%reg\n/あか/あお//\n%second=%reg\nwait(10)\n");
    const nlohmann::json s = Run({"--choose", "3,1"});
    EXPECT_TRUE(s["message_boxes"].empty()) << s["message_boxes"];
    EXPECT_EQ(Integer(s["variables"], "first"), 2);
    EXPECT_EQ(Integer(s["variables"], "second"), 0);
    EXPECT_EQ(s["scene_wait"], 0);
}

TEST_F(ChoiceRun, AnAnswerPastTheChoicesLeavesTheSelectionWaiting) {
    Story("var%first\n" + Window() + "/はい/いいえ//\n%first=%reg\nwait(10)\n");
    const nlohmann::json s = Run({"--choose", "3"});
    EXPECT_EQ(s["scene_wait"], 32);
    EXPECT_EQ(Integer(s["variables"], "first"), 0);  // never assigned
}

// The click counts where the pointer is when it comes, also when the
// pointer moved there within the same frame (as `xdotool mousemove X Y
// click 1` or a quick flick and tap gives it) from over another button.
TEST_F(ChoiceRun, AButtonWaitTakesTheClickedButton) {
    const struct {
        const char* input;
        int answer;
    } cases[] = {
        {"300 move 325 225\n320 press lbutton\n", 1},
        {"300 move 325 125\n400 move 325 325\n400 press lbutton\n", 2},
        {"300 move 325 125\n400 move 325 225\n400 down lbutton\n400 up lbutton\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        Story("var%answer\n" + Buttons() + "ud(OL_CUTIN)\nbtnenable(0)\n%answer=%reg\nwait(10)\n");
        InputScript(c.input);
        const nlohmann::json s = Run({"--input", InputPath()});
        EXPECT_TRUE(s["message_boxes"].empty()) << s["message_boxes"];
        EXPECT_EQ(Integer(s["variables"], "answer"), c.answer);
    }
}

TEST_F(ChoiceRun, ARightClickGivesTheRightClickValue) {
    Story("var%answer\n" + Buttons() + "rbtn(7)\nud(OL_CUTIN)\nbtnenable(0)\n%answer=%reg\nwait(10)\n");
    InputScript("300 move 50 50\n320 press rbutton\n");
    const nlohmann::json s = Run({"--input", InputPath()});
    EXPECT_EQ(Integer(s["variables"], "answer"), 7);
}

// The buttons are composed in their normal cell; a half-transparent white
// sprite at CENTER lies over a red background colour.
TEST_F(ChoiceRun, TheComposedSceneShowsSpritesAndButtons) {
    Picture("half.abm", Solid(100, 100, {255, 255, 255}, 128));
    Story(Buttons() + "fill(0,0,255)\nchon(1,\"half\",CENTER,400,0,0)\nud(OL_CUTIN)\nwait(300)\n");
    const nlohmann::json s = Run({"--dump-frame", FramePath(0)});
    EXPECT_TRUE(s["message_boxes"].empty()) << s["message_boxes"];
    const Frame f = FrameAt(0);
    EXPECT_TRUE(Near(f.At(10, 10), Rgb{0, 0, 255}, 0)) << f.At(10, 10);           // the fill colour
    EXPECT_TRUE(Near(f.At(690, 450), Rgb{128, 128, 255}, 2)) << f.At(690, 450);     // white at half over red
    EXPECT_TRUE(Near(f.At(639, 450), Rgb{0, 0, 255}, 0)) << f.At(639, 450);         // left of the sprite
    EXPECT_TRUE(Near(f.At(325, 125), Rgb{200, 0, 0}, 3)) << f.At(325, 125);         // button 0, normal cell
    EXPECT_TRUE(Near(f.At(325, 325), Rgb{200, 0, 0}, 3)) << f.At(325, 325);         // button 1
}

}  // namespace
}  // namespace scenario
