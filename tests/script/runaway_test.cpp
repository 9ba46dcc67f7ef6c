// Scripts that never end a frame by themselves, and subroutines that call
// themselves: the frame still ends, the call stack stays bounded.
#include "engine/core/clock.h"
#include "platform/clock.h"
#include "scriptfixture.h"

namespace {

constexpr int kUnbounded = 1000000;

// Frames as the frame step runs them: each opens the budget first. The
// clock is virtual so that only the count of lines decides.
class RunawayTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        SetEngineClock(&m_Clock);
    }
    void TearDown() override {
        SetEngineClock(nullptr);
        ScriptTest::TearDown();
    }
    int Frame() {
        Engine().BeginFrame();
        return RunFrame(kUnbounded);
    }
    int FramesToIdle(int maxFrames) {
        int frames = 0;
        for (; frames < maxFrames && !Engine().IsIdle(); ++frames) {
            host.sceneWait = 0;
            Frame();
        }
        return frames;
    }
    plat::VirtualClock m_Clock;
};

}  // namespace

TEST_F(RunawayTest, EndlessLoopsEndEveryFrameAndGoOnInTheNext) {
    const char* loops[] = {
        "::START\nnop\n:again\n^jp(again)\n::END\n",
        "::START\nnop\n^wh(1==1)\nnop\n^endw\n::END\n",
        "::START\nnop\n::LOOP\nnop\n^go(.LOOP)\n::END\n",
        "::START\nnop\nnop\n^go(START)\n::END\n",  // reloads the file on every pass
    };
    for (const char* source : loops) {
        engine.reset();
        StartWith(source);
        for (int frame = 0; frame < 3; ++frame) {
            int lines = Frame();
            EXPECT_LE(lines, int(CLineBudget::kLinesPerFrame)) << source;
            EXPECT_GT(lines, 1) << source;
            EXPECT_FALSE(Engine().IsIdle()) << source;
        }
    }
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(RunawayTest, AFrameThatHasTakenItsTimeEndsAfterTheNextLine) {
    StartWith("::START\nnop\n:again\n^jp(again)\n::END\n");
    Engine().BeginFrame();
    m_Clock.Advance(CLineBudget::kMsPerFrame);
    EXPECT_EQ(RunFrame(kUnbounded), 1);
}

TEST_F(RunawayTest, ABusyScriptGivesTheSameResultOverSeveralFrames) {
    StartWith(
        "::START\nnop\nvar%i,%sum\n"
        "^wh(%i<20000)\n%i+=1\n%sum+=%i\n^endw\n"
        "%done=1\n::END\n");
    int frames = FramesToIdle(1000);
    EXPECT_GT(frames, 1);
    EXPECT_EQ(Int("i"), 20000);
    EXPECT_EQ(Int("sum"), 200010000);
}

TEST_F(RunawayTest, RecursiveSubroutinesStopAtTheDepthCap) {
    struct Case {
        const char* source;
        const char* target;
    } cases[] = {
        {"::START\nnop\n:down\n^jsb(down)\n::END\n", "down"},
        {"::START\nnop\n::DEEP\nnop\n^gsb(.DEEP)\n::END\n", ".DEEP"},
        {"::START\nnop\nnop\n^gsb(START)\n::END\n", "START"},
    };
    for (const Case& c : cases) {
        engine.reset();
        boxes.boxes.clear();
        StartWith(c.source);
        FramesToIdle(100000);
        EXPECT_TRUE(Engine().IsIdle()) << c.source;
        EXPECT_LE(Engine().CallStack().Count(), 4096u) << c.source;
        EXPECT_GE(Engine().CallStack().Count(), 1000u) << c.source;
        ASSERT_EQ(boxes.boxes.size(), 1u) << c.source;
        EXPECT_EQ(boxes.boxes[0].title, "デバッグ");
        EXPECT_NE(boxes.boxes[0].text.find(std::string("「 ") + c.target + " 」"), std::string::npos)
            << boxes.boxes[0].text;
        // Stopped as after a ^ret without a frame: no further line runs.
        int line = Engine().LineNumber();
        Frame();
        EXPECT_EQ(Engine().LineNumber(), line);
    }
}
