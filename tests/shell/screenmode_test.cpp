/*
 * Checks where the 1280 x 720 picture lands on a desktop and how the window moves between
 * windowed, scaled and centred full screen. The PointerMap tests are plain arithmetic on a
 * DisplayContext; the others start the engine on a headless window and switch modes by calling
 * SetScreenMode or by posting window messages. A posted message takes effect only when PumpAll
 * handles it, so the expectations follow that call. Mode and offsets are read from the process's
 * display context, menu and size from the window.
 */
#include "engine/shell/keymanager.h"
#include "engine/shell/pointermap.h"
#include "engine/shell/screenmode.h"
#include "engine_fixture.h"
#include "framework/window.h"

namespace {

TEST(PointerMap, ScaledPictureGeometry) {
    // The picture is the largest 16:9 area that fits, centred in the space left over. On 1280 x
    // 1024 the width limits it: 1280 * 9 / 16 = 720 high, with (1024 - 720) / 2 = 152 above. On
    // 2560 x 1080 the height limits it: 1920 wide, with (2560 - 1920) / 2 = 320 at the left.
    struct Case {
        int sw, sh, x, y, w, h;
    } cases[] = {
        {1920, 1080, 0, 0, 1920, 1080},
        {1280, 1024, 0, 152, 1280, 720},
        {2560, 1080, 320, 0, 1920, 1080},
        {1280, 720, 0, 0, 1280, 720},
    };
    for (const Case& c : cases) {
        PictureRect r = ScaledPicture(c.sw, c.sh);
        EXPECT_EQ(r.x, c.x) << c.sw << "x" << c.sh;
        EXPECT_EQ(r.y, c.y) << c.sw << "x" << c.sh;
        EXPECT_EQ(r.width, c.w) << c.sw << "x" << c.sh;
        EXPECT_EQ(r.height, c.h) << c.sw << "x" << c.sh;
    }
}

TEST(PointerMap, MappingInTheThreeModes) {
    DisplayContext d;
    d.scaled = ScaledPicture(2560, 1080);  // 1920 x 1080 at (320, 0)
    // These offsets are used by the centred mode alone. They fit a 1920 x 1080 screen, unlike the
    // scaled rectangle above, which does no harm because each mode reads its own fields.
    d.pictureOffsetX = 320;
    d.pictureOffsetY = 180;
    struct Case {
        int mode, cx, cy, lx, ly;
    } cases[] = {
        {kWindowed, 100, 200, 100, 200},
        {kFullScreenScaled, 320, 0, 0, 0},
        {kFullScreenScaled, 320 + 960, 540, 640, 360},
        {kFullScreenScaled, 2240, 1080, 1280, 720},
        {kFullScreenCentered, 320, 180, 0, 0},
        {kFullScreenCentered, 1000, 500, 680, 320},
    };
    for (const Case& c : cases) {
        d.screenMode = c.mode;
        // Scaled example: client (1280, 540) gives (1280 - 320) * 1280 / 1920 = 640 and 540 * 720
        // / 1080 = 360. Centred example: (1000, 500) gives 1000 - 320 = 680 and 500 - 180 = 320.
        LogicalPoint l = ClientToLogical(d, c.cx, c.cy);
        EXPECT_EQ(l.x, c.lx) << "mode " << c.mode;
        EXPECT_EQ(l.y, c.ly) << "mode " << c.mode;
        // The way back must return the very same pixel; the cases are chosen so that the scaling
        // divides evenly.
        LogicalPoint back = LogicalToClient(d, c.lx, c.ly);
        EXPECT_EQ(back.x, c.cx) << "mode " << c.mode;
        EXPECT_EQ(back.y, c.cy) << "mode " << c.mode;
    }
    // A point in the black bar of the centred mode maps outside the picture.
    d.screenMode = kFullScreenCentered;
    // 100 - 320 = -220: the result is not clamped, so a caller can tell that the point missed the
    // picture.
    EXPECT_LT(ClientToLogical(d, 100, 100).x, 0);
}

TEST_F(EngineTest, AScreenExactly1280WideStartsScaled) {
    // Has to precede Start, because the first mode is chosen from the desktop size during
    // start-up.
    window->SetDesktop(1280, 1024);
    ASSERT_TRUE(Start());
    EXPECT_EQ(process->m_Display.screenMode, kFullScreenScaled);
    EXPECT_TRUE(process->m_Display.presenterReady);
    EXPECT_EQ(process->m_Display.scaled.y, 152);
    EXPECT_EQ(window->GetMenu(), nullptr);
    EXPECT_EQ(window->WindowRect().Width(), 1280);
    EXPECT_EQ(window->WindowRect().Height(), 1024);
}

TEST_F(EngineTest, ModeSwitchesLayTheWindowOut) {
    ASSERT_TRUE(Start());
    DisplayContext& d = process->m_Display;

    SetScreenMode(*process, kWindowed);  // the current mode: nothing happens
    EXPECT_EQ(d.screenMode, kWindowed);

    SetScreenMode(*process, kFullScreenScaled);
    EXPECT_EQ(d.screenMode, kFullScreenScaled);
    // Of the bits under the mask only the topmost may remain set.
    EXPECT_EQ(window->Style() & 0x80CB0000, 0x80000000u);
    EXPECT_TRUE(window->TopMost());
    EXPECT_EQ(window->WindowRect().Width(), 1920);
    EXPECT_EQ(window->GetMenu(), nullptr);

    // Scaled to centred goes through windowed: two style changes of 500 ms
    // each and the 100 ms pause between them.
    uint32_t t0 = clock.NowMs();
    SetScreenMode(*process, kFullScreenCentered);
    EXPECT_EQ(d.screenMode, kFullScreenCentered);
    // The clock is virtual, so the sum can be tested exactly. The start time is read after the
    // first switch, whose own delay is thus left out.
    EXPECT_EQ(clock.NowMs() - t0, 500u + 100u + 500u);
    EXPECT_EQ(d.pictureOffsetX, 320);
    EXPECT_EQ(d.pictureOffsetY, 180);
    EXPECT_EQ(window->WindowRect().Width(), 1920);
    EXPECT_EQ(window->WindowRect().Height(), 1080);

    // Escape released: back to the window with its menu.
    window->PostMessage(kMsgKeyUp, kVkEscape, 0);
    PumpAll();
    EXPECT_EQ(d.screenMode, kWindowed);
    EXPECT_EQ(window->GetMenu(), &Core().MainMenu());
    EXPECT_FALSE(window->TopMost());
    EXPECT_EQ(window->WindowRect().Width(), 1280);
}

TEST_F(EngineTest, MaximiseSwitchesToScaledFullScreenInstead) {
    ASSERT_TRUE(Start());
    window->PostMessage(kMsgSysCommand, kScMaximize, 0);
    PumpAll();
    EXPECT_EQ(process->m_Display.screenMode, kFullScreenScaled);
    // Alt in full screen attaches the menu once.
    window->PostMessage(kMsgSysKeyUp, kVkMenu, 0);
    PumpAll();
    EXPECT_EQ(window->GetMenu(), &Core().MainMenu());
}

// The full-screen key toggles, and the window comes back exactly as it was
// whichever way full screen is left.
TEST_F(EngineTest, TheFullScreenKeyTogglesAndTheWindowComesBackToItsSize) {
    ASSERT_TRUE(Start());
    // Taken before the first switch, as the reference for both rounds.
    const plat::Rect before = window->WindowRect();
    ASSERT_EQ(window->ClientRect().Height(), 720);
    struct Case {
        const char* name;
        uint32_t leave, leaveParam;
    } cases[] = {
        {"the full-screen key again", kMsgSysCommand, kScFullScreenToggle},
        {"Escape", kMsgKeyUp, kVkEscape},
    };
    // The second round starts from the window the first one left, so a size or position that
    // creeps with each switch would show up.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->PostMessage(kMsgSysCommand, kScFullScreenToggle, 0);
        PumpAll();
        EXPECT_EQ(process->m_Display.screenMode, kFullScreenScaled);
        window->PostMessage(c.leave, c.leaveParam, 0);
        PumpAll();
        EXPECT_EQ(process->m_Display.screenMode, kWindowed);
        EXPECT_EQ(window->GetMenu(), &Core().MainMenu());
        EXPECT_EQ(window->WindowRect().left, before.left);
        EXPECT_EQ(window->WindowRect().top, before.top);
        EXPECT_EQ(window->WindowRect().Width(), before.Width());
        EXPECT_EQ(window->WindowRect().Height(), before.Height());
        EXPECT_EQ(window->ClientRect().Height(), 720);
    }
}

TEST_F(EngineTest, LosingActivationInFullScreenMinimisesAndComingBackRestores) {
    ASSERT_TRUE(Start());
    // Centred on purpose: the full-screen key and maximise lead to scaled, so only a remembered
    // mode can bring this one back.
    SetScreenMode(*process, kFullScreenCentered);
    window->PostMessage(kMsgActivateApp, 0, 0);
    PumpAll();
    // Full screen is left before the window is minimised, so the mode reads windowed meanwhile and
    // the flag records that there is something to restore.
    EXPECT_EQ(process->m_Display.screenMode, kWindowed);
    EXPECT_TRUE(window->IsMinimized());
    EXPECT_TRUE(process->m_App.m_bMinimisedFromFullScreen);
    window->PostMessage(kMsgActivate, kActivateActive, 0);
    PumpAll();
    EXPECT_EQ(process->m_Display.screenMode, kFullScreenCentered);
    EXPECT_FALSE(process->m_App.m_bMinimisedFromFullScreen);
}

}  // namespace
