/*
 * Covers the life of the engine from start-up to shutdown: window placement, the single-instance
 * lock, the reported start-up failures, the sleep in Pump and the ways to quit. Desktop size, lock
 * and faults are set up before Start, as they decide how it ends. Closing runs through window
 * messages: a close request raises a question box, and once it is accepted Pump returns false. The
 * headless window, virtual clock and recorded boxes make each result exact.
 */
#include <unistd.h>

#include <csignal>

#include "engine/core/cpu.h"
#include "engine/shell/keymanager.h"
#include "engine/shell/pointermap.h"
#include "engine/shell/screenmode.h"
#include "engine_fixture.h"
#include "framework/window.h"
#include "platform/instance.h"

namespace {

TEST_F(EngineTest, StartsWithTheWindowCentredAndHooksInOrder) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(process->m_App.m_RunState, kActive);
    EXPECT_TRUE(window->IsVisible());
    EXPECT_EQ(window->Caption(), "LanternTide");
    plat::Rect r = window->WindowRect();
    EXPECT_EQ(r.Width(), 1280);
    // The menu bar is added to the picture's 720 lines, and the vertical centring below counts it
    // too.
    EXPECT_EQ(r.Height(), 720 + plat::HeadlessWindow::kMenuHeight);
    EXPECT_EQ(r.left, (1920 - 1280) / 2);
    EXPECT_EQ(r.top, (1080 - r.Height()) / 2);
    EXPECT_TRUE(boxes.Records().empty());
    EXPECT_EQ(process->m_MmxAvailable, MmxFromLevel(CpuLevel()));
}

TEST_F(EngineTest, AnOversizedWindowLandsAtTheOrigin) {
    // Centring 1280 on 1024 would put the left edge at (1024 - 1280) / 2 = -128, so the position
    // is held at 0 to keep the title bar reachable.
    window->SetDesktop(1024, 600);
    ASSERT_TRUE(Start());
    EXPECT_EQ(window->WindowRect().left, 0);
    EXPECT_EQ(window->WindowRect().top, 0);
}

TEST_F(EngineTest, ASecondInstanceEndsWithoutAWord) {
    // The lock is held by the test, so Start must give up before it creates a window or shows a
    // box.
    intptr_t other = plat::AcquireInstanceLock(CProcess::kMutexName);
    ASSERT_GE(other, 0);
    EXPECT_FALSE(Start());
    EXPECT_TRUE(boxes.Records().empty());
    EXPECT_FALSE(window->Exists());
    plat::ReleaseInstanceLock(other);
}

TEST_F(EngineTest, StartupFailuresAreReportedThroughTheWarningBox) {
    struct Case {
        StartupFault fault;
        const char* text;
    } cases[] = {
        {StartupFault::Window, "Window Class の作成に失敗しました"},
        {StartupFault::WindowCreate, "ウィンドウの作成に失敗しました。"},
        {StartupFault::Display, "DirectDrawクラスの作成に失敗しました。"},
        {StartupFault::KeyManager, "キーマネージャークラスの初期化に失敗しました。"},
        {StartupFault::Core, "TAVクラスの作成に失敗しました。"},
    };
    for (const Case& c : cases) {
        // Each fault gets a new window, so nothing a failed start left behind reaches the next
        // case.
        window = std::make_unique<plat::HeadlessWindow>(clock);
        size_t before = boxes.Records().size();
        EXPECT_FALSE(Start(c.fault));
        ShutdownApplication(*process);
        // Records pile up over the cases, hence the count relative to before. Taken after the
        // shutdown, it also shows that cleaning up a half-finished start adds no second box.
        ASSERT_EQ(boxes.Records().size(), before + 1);
        EXPECT_EQ(boxes.Records().back().title, "TAV");
        EXPECT_EQ(boxes.Records().back().text, c.text);
        // The process holds a plain pointer to the window, so it must go before the next round
        // replaces that window.
        process.reset();
    }
}

TEST_F(EngineTest, ShutdownSkipsWhatWasNeverCreated) {
    process = std::make_unique<CProcess>(window.get());
    ShutdownApplication(*process);
    // The second call checks that shutdown may be repeated.
    ShutdownApplication(*process);
    EXPECT_EQ(process->m_pCore, nullptr);
    // The lock was never taken, so a new engine can start.
    process.reset();
    EXPECT_TRUE(Start());
}

TEST_F(EngineTest, AnEightBitDesktopEndsStartUp) {
    // The third argument is the colour depth in bits.
    window->SetDesktop(1920, 1080, 8);
    EXPECT_FALSE(Start());
    ASSERT_EQ(boxes.Records().size(), 1u);
    EXPECT_EQ(boxes.Records()[0].title, "中止");
}

TEST_F(EngineTest, PumpSleepsOneMillisecondAYieldAfterALongTurnAndThirtyInTheBackground) {
    ASSERT_TRUE(Start());
    // Makes the turn zero milliseconds long, so the first Pump takes the ordinary path and sleeps
    // 1 ms.
    Core().m_Loop.m_LastPumpTime = clock.NowMs();
    uint32_t t0 = clock.NowMs();
    EXPECT_TRUE(Pump(*process));
    EXPECT_EQ(clock.NowMs() - t0, 1u);

    clock.Advance(40);  // a turn longer than 33 ms: only a yield
    t0 = clock.NowMs();
    EXPECT_TRUE(Pump(*process));
    EXPECT_EQ(clock.NowMs() - t0, 0u);

    clock.Advance(33);  // exactly 33 ms still sleeps
    t0 = clock.NowMs();
    Pump(*process);
    EXPECT_EQ(clock.NowMs() - t0, 1u);

    // In the background the sleep is 30 ms, although this turn too is short.
    window->SetProcessActive(false);
    t0 = clock.NowMs();
    Pump(*process);
    EXPECT_EQ(clock.NowMs() - t0, 30u);
}

TEST_F(EngineTest, ClosingAsksAndNoLeavesTheGameAsItWas) {
    ASSERT_TRUE(Start());
    // The queued answer serves one box only; the second close below falls back to the default.
    boxes.QueueAnswer(plat::kMsgCancel);
    window->PostMessage(kMsgClose, 0, 0);
    EXPECT_TRUE(Pump(*process));
    ASSERT_EQ(boxes.Records().size(), 1u);
    EXPECT_EQ(boxes.Records()[0].title, "確認");
    EXPECT_EQ(boxes.Records()[0].text, "終了してもよろしいですか？");
    EXPECT_EQ(process->m_App.m_RunState, kActive);
    EXPECT_TRUE(window->Exists());

    window->PostMessage(kMsgClose, 0, 0);  // default answer: OK
    EXPECT_FALSE(Pump(*process));
    EXPECT_EQ(Core().m_Loop.m_QuitFlag, 1);
    EXPECT_EQ(process->m_App.m_RunState, kDestroyed);
}

// A desktop logout or a service manager sends SIGTERM and kills soon
// after: the game ends at once through its shutdown, without the question.
TEST_F(EngineTest, SigtermEndsTheGameInOrderWithoutAsking) {
    ASSERT_TRUE(Start());
    bool shutdownRan = false;
    Core().m_AfterFrame = [this] {
        // The hook runs after a frame, so the signal arrives during frame 20 and at most one more
        // frame may follow.
        if (Core().m_Loop.m_FrameCount == 20) std::raise(SIGTERM);
    };
    RunMainLoop(*process, [&] { shutdownRan = true; });
    EXPECT_TRUE(shutdownRan);
    EXPECT_LE(Core().m_Loop.m_FrameCount, 21u);
    EXPECT_TRUE(boxes.Records().empty());
    EXPECT_EQ(process->m_App.m_RunState, kDestroyed);
    EXPECT_FALSE(window->Exists());
}

// While the question is open a second close request is refused.
TEST_F(EngineTest, ASecondCloseWhileTheQuestionIsOpenIsRefused) {
    ASSERT_TRUE(Start());
    // Stands in for a box that is still open when another close arrives: SendMessage delivers at
    // once, inside the first Show. Sending only on the first call keeps the test from recursing
    // without end if the second request were let through.
    struct ReentrantBoxes : plat::IMessageBoxes {
        plat::IWindow* w;
        int shown = 0;
        int Show(std::string_view, std::string_view, plat::MsgButtons, plat::MsgIcon) override {
            ++shown;
            if (shown == 1) w->SendMessage(kMsgClose, 0, 0);
            return plat::kMsgCancel;
        }
    } reentrant;
    reentrant.w = window.get();
    plat::SetMessageBoxes(&reentrant);
    window->PostMessage(kMsgClose, 0, 0);
    Pump(*process);
    EXPECT_EQ(reentrant.shown, 1);
    EXPECT_TRUE(window->Exists());
}

TEST_F(EngineTest, MenuQuitPostsACloseRequest) {
    ASSERT_TRUE(Start());
    window->PostMessage(kMsgCommand, kCmdQuit, 0);
    EXPECT_TRUE(Pump(*process));   // the command posts the close request
    EXPECT_FALSE(Pump(*process));  // which asks and, answered OK, quits
    EXPECT_EQ(boxes.Records().size(), 1u);
}

TEST_F(EngineTest, ContentSwitchToggledTwiceIsRestored) {
    ASSERT_TRUE(Start());
    int before = Core().m_Flags.m_ContentSwitch;
    Core().MenuCommand(kCmdContentSwitch);
    // The switch holds 0 or 1, so 1 - before is the other value.
    EXPECT_EQ(Core().m_Flags.m_ContentSwitch, 1 - before);
    Core().MenuCommand(kCmdContentSwitch);
    EXPECT_EQ(Core().m_Flags.m_ContentSwitch, before);
}

TEST_F(EngineTest, AboutBoxShowsTheVersion) {
    ASSERT_TRUE(Start());
    Core().MenuCommand(kCmdAbout);
    ASSERT_EQ(boxes.Records().size(), 1u);
    EXPECT_EQ(boxes.Records()[0].title, "バージョン情報");
    EXPECT_NE(boxes.Records()[0].text.find("Ver.1.00"), std::string::npos);
}

}  // namespace
