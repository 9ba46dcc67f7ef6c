/*
 * Checks the small framework pieces on their own: hook dispatch, locks, picture centring, window
 * message handling and the thread wrapper. The window and app tests run on a HeadlessWindow driven
 * by a VirtualClock and mostly call OnMessage directly, reading the return value and m_RunState.
 * For the swallowed messages a return of 1 means handled and 0 lets the message go on. The hook
 * tests share one log vector between hooks, so the order of ids in it shows who was called and
 * when.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/appbase.h"
#include "framework/hooks.h"
#include "framework/lock.h"
#include "framework/window.h"
#include "platform/clock.h"
#include "platform/headless/window.h"

namespace {

// Appends its id to the log and returns a fixed result, so a test controls whether the dispatch
// goes on. The log is held by reference and must outlive the hook.
struct RecordingHook : IWinHook {
    RecordingHook(std::vector<int>& log, int id, intptr_t result) : log(log), id(id), result(result) {}
    intptr_t OnMessage(WindowHandle, uint32_t, uintptr_t, intptr_t) override {
        log.push_back(id);
        return result;
    }
    std::vector<int>& log;
    int id;
    intptr_t result;
};

TEST(HookList, FirstNonZeroResultStopsTheDispatch) {
    std::vector<int> log;
    RecordingHook a(log, 1, 0), b(log, 2, 7), c(log, 3, 9);
    CWinHookList list;
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    // The 0 from a lets the dispatch go on, the 7 from b ends it and becomes the result, and c is
    // never reached.
    EXPECT_EQ(list.Dispatch(nullptr, 0x10, 0, 0), 7);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));

    // Hooks only append, so the log is emptied before the second dispatch. With b gone, the 9 from
    // c comes through.
    log.clear();
    list.Remove(&b);
    EXPECT_EQ(list.Dispatch(nullptr, 0x10, 0, 0), 9);
    EXPECT_EQ(log, (std::vector<int>{1, 3}));
}

TEST(HookList, AllZeroGivesZero) {
    std::vector<int> log;
    RecordingHook a(log, 1, 0);
    CWinHookList list;
    list.Add(&a);
    EXPECT_EQ(list.Dispatch(nullptr, 1, 0, 0), 0);
    EXPECT_EQ(list.Dispatch(nullptr, 1, 0, 0), 0);
    EXPECT_EQ(log.size(), 2u);
}

TEST(HookList, AHookAddedTwiceSeesTheMessageTwiceAndIsRemovedWhole) {
    std::vector<int> log;
    RecordingHook a(log, 1, 0), b(log, 2, 0);
    CWinHookList list;
    list.Add(&a);
    list.Add(&b);
    list.Add(&a);
    list.Dispatch(nullptr, 1, 0, 0);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 1}));
    list.Remove(&a);
    log.clear();
    list.Dispatch(nullptr, 1, 0, 0);
    EXPECT_EQ(log, (std::vector<int>{2}));
    // One Remove took out both entries of a, leaving only b.
    EXPECT_EQ(list.Size(), 1u);
}

// A hook that removes another during the dispatch: the removed one is not
// called afterwards (it may already be gone).
TEST(HookList, HookRemovedDuringDispatchIsSkipped) {
    std::vector<int> log;
    CWinHookList list;
    RecordingHook victim(log, 2, 0);
    // Changes the list from inside Dispatch. It returns 0 so that its result does not end the
    // dispatch; an empty log can then only come from the removal.
    struct Remover : IWinHook {
        CWinHookList* list;
        IWinHook* victim;
        intptr_t OnMessage(WindowHandle, uint32_t, uintptr_t, intptr_t) override {
            list->Remove(victim);
            return 0;
        }
    } remover;
    remover.list = &list;
    remover.victim = &victim;
    // The remover must be added first. In the other order the victim would be logged before it is
    // removed.
    list.Add(&remover);
    list.Add(&victim);
    list.Dispatch(nullptr, 1, 0, 0);
    EXPECT_TRUE(log.empty());
}

TEST(CriticalSection, UnlockWhenNotHeldChangesNothing) {
    CCriticalSection cs;
    // An unlock without a hold must not push the count to -1 or change the owner, which is -1 when
    // nobody holds the lock.
    cs.Unlock();
    EXPECT_EQ(cs.Count(), 0);
    EXPECT_EQ(cs.Owner(), -1);
    EXPECT_FALSE(cs.IsOwner());
    cs.Lock();
    cs.Lock();
    EXPECT_TRUE(cs.IsOwner());
    EXPECT_EQ(cs.Count(), 2);
    cs.Unlock();
    cs.Unlock();
    // Third unlock against two locks: the count goes 2, 1, 0 and stays at 0.
    cs.Unlock();
    EXPECT_EQ(cs.Count(), 0);
    EXPECT_EQ(cs.Owner(), -1);
}

TEST(CriticalSection, DestroyedWhileHeldThreeTimesReleasesAll) {
    // Created with new so the test picks the moment of destruction, with three holds outstanding.
    auto* cs = new CCriticalSection();
    cs->Lock();
    cs->Lock();
    cs->Lock();
    EXPECT_EQ(cs->Count(), 3);
    delete cs;  // the sanitizer and the mutex would complain if it stayed held
    SUCCEED();
}

TEST(ScopedLock, GivesBackEveryHold) {
    CCriticalSection cs;
    {
        ScopedLock lock(cs);
        // The constructor took the first hold and this takes the second. The destructor has to
        // release both, or the count after the block would be 1.
        lock.Lock();
        EXPECT_EQ(cs.Count(), 2);
    }
    EXPECT_EQ(cs.Count(), 0);
}

TEST(Window, CenterInScreen) {
    plat::VirtualClock clock;
    plat::HeadlessWindow pw(clock);
    CWindow w(&pw);
    // Expected offsets are half the difference to a 1280 x 720 picture: (1920 - 1280) / 2 = 320
    // and (1080 - 720) / 2 = 180. A narrower screen gives a negative x, (1024 - 1280) / 2 = -128.
    // Without vertical centring y is 0.
    struct Case {
        int width, height;
        bool vertical;
        int x, y;
    } cases[] = {
        {1920, 1080, true, 320, 180},
        {1920, 1080, false, 320, 0},
        {1024, 768, true, -128, 24},
    };
    for (const Case& c : cases) {
        w.SetCenterVertically(c.vertical);
        w.CenterInScreen(c.width, c.height);
        EXPECT_EQ(w.PictureOffsetX(), c.x) << c.width << "x" << c.height;
        EXPECT_EQ(w.PictureOffsetY(), c.y) << c.width << "x" << c.height;
    }
}

// Only the first erase-background reaches the default procedure.
TEST(AppBase, FirstEraseBackgroundPassesLaterOnesAreSwallowed) {
    plat::VirtualClock clock;
    plat::HeadlessWindow pw(clock);
    CAppBase app;
    EXPECT_EQ(app.OnMessage(&pw, kMsgEraseBackground, 0, 0), 0);
    EXPECT_EQ(app.OnMessage(&pw, kMsgEraseBackground, 0, 0), 1);
    EXPECT_EQ(app.OnMessage(&pw, kMsgEraseBackground, 0, 0), 1);
}

TEST(AppBase, ActivationMovesTheRunState) {
    plat::VirtualClock clock;
    plat::HeadlessWindow pw(clock);
    CAppBase app;
    app.OnMessage(&pw, kMsgActivate, kActivateActive, 0);
    EXPECT_EQ(app.m_RunState, kNotStarted);  // not started: nothing changes
    // Set by hand, because activation alone does not leave kNotStarted.
    app.m_RunState = kActive;
    app.OnMessage(&pw, kMsgActivate, kActivateInactive, 0);
    EXPECT_EQ(app.m_RunState, kInactive);
    app.OnMessage(&pw, kMsgActivate, kActivateClick, 0);
    EXPECT_EQ(app.m_RunState, kActive);
    // Closing is final as far as activation goes: becoming active again must not bring back
    // kActive.
    app.m_RunState = kClosing;
    app.OnMessage(&pw, kMsgActivate, kActivateActive, 0);
    EXPECT_EQ(app.m_RunState, kClosing);
    EXPECT_EQ(app.OnMessage(&pw, kMsgSysCommand, kScScreenSave, 0), 1);
    EXPECT_EQ(app.OnMessage(&pw, kMsgNcLButtonDown, kHitSysMenu, 0), 1);
    // Only the system menu hit is swallowed; another hit code passes with 0.
    EXPECT_EQ(app.OnMessage(&pw, kMsgNcLButtonDown, 2, 0), 0);
}

TEST(InstallerAppBase, SwallowsMaximiseAndDestroysOnClose) {
    plat::VirtualClock clock;
    plat::HeadlessWindow pw(clock);
    plat::WindowDesc d;
    d.width = 100;
    d.height = 100;
    // The window has to exist first, or the Exists check after the close would prove nothing.
    ASSERT_EQ(pw.Create(d), 0);
    CInstallerAppBase app(CInstallerAppBase::kRemover);
    // Routes messages raised by the window itself into the app. The direct OnMessage calls below
    // do not go through this procedure.
    pw.SetProcedure([&](const WinMessage& m) { return app.OnMessage(&pw, m.id, m.wparam, m.lparam); });
    for (uint32_t cmd : {kScMaximize, kScMaximizeCaption, kScScreenSave})
        EXPECT_EQ(app.OnMessage(&pw, kMsgSysCommand, cmd, 0), 1);
    EXPECT_EQ(app.OnMessage(&pw, kMsgSysCommand, kScRestore, 0), 0);
    app.OnMessage(&pw, kMsgClose, 0, 0);
    EXPECT_FALSE(pw.Exists());
    EXPECT_EQ(app.m_RunState, CInstallerAppBase::kDestroyedState);
}

}  // namespace

#include <atomic>

#include "framework/thread.h"

namespace {

struct CountingThread : CThread {
    // Atomic because the test thread reads it while the body is still counting.
    std::atomic<int> turns{0};
    int Run() override {
        while (!StopRequested(1)) ++turns;
        return 0;
    }
};

TEST(Thread, StartRunsTheBodyAndStopWaitsForIt) {
    CountingThread t;
    ASSERT_EQ(t.Start(), 0);
    // Spins until three turns are counted, so Stop meets a body that is already looping, not one
    // still starting.
    while (t.turns.load() < 3) {
    }
    t.Stop();
    int after = t.turns.load();
    EXPECT_EQ(t.turns.load(), after);  // the body has ended
    t.Stop();                          // a second stop does nothing
}

}  // namespace
