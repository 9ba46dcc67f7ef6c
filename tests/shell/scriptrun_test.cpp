/*
 * Runs small scripts through the real engine in virtual time and looks at their variables, waits
 * and message boxes. Each test writes its script files first, then calls Start and PreLoop, and
 * then steps frames with RunUntil or by hand. Menu commands are posted to the window and handled
 * by the Pump call inside RunUntil.
 */
#include <fstream>

#include "engine/script/scriptengine.h"
#include "engine_fixture.h"

namespace {

class ScriptRunTest : public EngineTest {
protected:
    // Lets tests write plain line feeds: "a\nb" is stored as "a\r\nb". Binary mode keeps the
    // stream from changing the line ends again.
    void Script(const std::string& name, const std::string& lf) {
        std::string crlf;
        for (char c : lf) {
            if (c == '\n') crlf += '\r';
            crlf += c;
        }
        std::ofstream(game / "txt" / (name + ".TXT"), std::ios::binary) << crlf;
    }
    // Runs whole frames (input step and frame step) until `ms` of virtual time.
    void RunUntil(uint32_t ms) {
        // The limit is a point on the clock, not a duration, so successive calls continue from one
        // another. Pump moves the clock by its sleep, and returns false once the game has quit.
        while (clock.NowMs() < ms && Pump(*process)) {
            Core().InputStep();
            Core().FrameStep();
        }
    }
    int32_t Var(const char* name) {
        // -999 marks a variable that does not exist, as opposed to 0, which a declared but unset
        // one holds.
        NamedItem* item = Core().Script()->FindVariable(name);
        return item ? item->AsInt() : -999;
    }
};

TEST_F(ScriptRunTest, ATimedWaitHoldsTheScriptInVirtualTime) {
    Script("START", "::START\nnop\nvar%c\nwait(500)\n%c=1\nwait(100000)\n::END\n");
    ASSERT_TRUE(Start());
    Core().PreLoop();
    RunUntil(300);
    EXPECT_EQ(Var("c"), 0);
    EXPECT_EQ(Core().Scene()->SceneWait(), kWaitTimer);
    RunUntil(700);
    EXPECT_EQ(Var("c"), 1);
}

TEST_F(ScriptRunTest, ExitAsksBeforeClosing) {
    Script("START", "::START\nnop\nexit\nwait(100000)\n::END\n");
    ASSERT_TRUE(Start());
    Core().PreLoop();
    RunUntil(200);
    ASSERT_EQ(boxes.Records().size(), 1u);
    EXPECT_EQ(boxes.Records()[0].text, "終了してもよろしいですか？");
    EXPECT_EQ(Core().m_Loop.m_QuitFlag, 1);
}

TEST_F(ScriptRunTest, MenuTitleReturnLoadsTheTitleScript) {
    Script("START", "::START\nnop\nvar%n\n:l\n%n+=1\nwait(10)\n^jp(l)\n::END\n");
    Script("TITLE", "::START\nnop\nvar%t\n%t=7\nwait(100000)\n::END\n");
    ASSERT_TRUE(Start());
    Core().PreLoop();
    RunUntil(100);
    EXPECT_GT(Var("n"), 0);
    window->PostMessage(kMsgCommand, kCmdTitleReturn, 0);
    RunUntil(300);
    ASSERT_EQ(boxes.Records().size(), 1u);
    EXPECT_EQ(boxes.Records()[0].text, "タイトルに戻ります。よろしいですか？");
    EXPECT_EQ(Core().Script()->CurrentFile(), "TITLE");
    EXPECT_EQ(Var("t"), 7);
}

// Answering no to the title question leaves the story running.
TEST_F(ScriptRunTest, TitleReturnDeclinedChangesNothing) {
    Script("START", "::START\nnop\nvar%n\n:l\n%n+=1\nwait(10)\n^jp(l)\n::END\n");
    ASSERT_TRUE(Start());
    Core().PreLoop();
    RunUntil(100);
    // Queued before the command is pumped, since otherwise the box would give its default answer,
    // OK.
    boxes.QueueAnswer(plat::kMsgCancel);
    window->PostMessage(kMsgCommand, kCmdTitleReturn, 0);
    int before = Var("n");
    RunUntil(300);
    EXPECT_EQ(Core().Script()->CurrentFile(), "START");
    EXPECT_GT(Var("n"), before);
}

// A frame whose script gate is closed runs no line; the next frame does.
TEST_F(ScriptRunTest, TheScriptGateAlternatesWithoutAWait) {
    Script("START", "::START\nnop\nvar%n\n:l\n%n+=1\nwait(1)\n^jp(l)\n::END\n");
    ASSERT_TRUE(Start());
    Core().PreLoop();
    // Brings the script into its loop. Without Pump nothing moves the clock, so it is advanced by
    // hand, and 5 ms outlasts the wait(1) of the loop.
    for (int i = 0; i < 6; ++i) {
        clock.Advance(5);
        Core().FrameStep();
    }
    clock.Advance(5);
    int before = Var("n");
    ASSERT_GE(before, 0);
    Core().m_Loop.m_RunScript = 0;
    Core().FrameStep();  // gate closed: opens it, runs nothing
    EXPECT_EQ(Var("n"), before);
    Core().FrameStep();
    EXPECT_EQ(Var("n"), before + 1);
}

}  // namespace
