// Held inputs through the core's input step: one action per press however
// long it is held, mouse buttons only on the picture, the wheel consumed by
// the next frame, nothing held in the background.
#include "engine/shell/screenmode.h"
#include "input_fixture.h"

namespace {

TEST_F(InputTest, EnterHeldOverManyFramesGivesOneDecide) {
    ASSERT_TRUE(StartEngine());
    uint32_t t0 = clock.NowMs();
    Script("10 down enter\n300 up enter\n");
    RunUntil(t0 + 600);
    // One input step took the decide when the key went down and kept the
    // frames running until it was up again; no other step handled it.
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_LE(handled[0].start, t0 + 11);
    EXPECT_GE(handled[0].end, t0 + 300);
    EXPECT_GT(frames.size(), 250u);
    EXPECT_EQ(Keys().DecideHeld(), 0);

    // A second press is a second decide.
    Script("0 press lbutton\n");
    RunUntil(clock.NowMs() + 200);
    EXPECT_EQ(handled.size(), 2u);
}

TEST_F(InputTest, TheCursorHoldsStillWhileDecideIsHeld) {
    ASSERT_TRUE(StartEngine());
    uint32_t t0 = clock.NowMs();
    Script("0 move 100 100\n10 down lbutton\n50 move 900 600\n200 up lbutton\n");
    RunUntil(t0 + 300);
    // Dragging away during the press neither moved the reported cursor nor
    // ended the press: the frames in between saw it where the press began.
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_GE(handled[0].end, t0 + 200);
    int during = 0;
    for (const Frame& f : frames) {
        if (f.at < t0 + 60 || f.at >= t0 + 200) continue;
        ++during;
        EXPECT_TRUE(f.frozen) << "at " << f.at;
        EXPECT_EQ(f.clientX, 100) << "at " << f.at;
    }
    EXPECT_GT(during, 100);
    EXPECT_FALSE(Keys().CursorFrozen());
    EXPECT_EQ(Core().m_Loop.m_CursorX, 900);
}

TEST_F(InputTest, MouseButtonsCountOnlyOnThePicture) {
    ASSERT_TRUE(Start());
    struct Case {
        int desktopW, desktopH, mode, x, y;  // x, y: client position
        bool held;
    } cases[] = {
        {1920, 1080, kWindowed, 100, 100, true},
        {1920, 1080, kWindowed, -1, 100, false},
        {1920, 1080, kWindowed, 1280, 100, false},
        {1920, 1080, kWindowed, 1279, 719, true},
        // Centred: the picture at (320, 180), black bars around it.
        {1920, 1080, kFullScreenCentered, 100, 100, false},
        {1920, 1080, kFullScreenCentered, 319, 500, false},
        {1920, 1080, kFullScreenCentered, 320, 180, true},
        {1920, 1080, kFullScreenCentered, 1599, 899, true},
        {1920, 1080, kFullScreenCentered, 1600, 500, false},
        {1920, 1080, kFullScreenCentered, 900, 179, false},
        // Scaled on 1280 x 1024: 1280 x 720 at (0, 152).
        {1280, 1024, kFullScreenScaled, 640, 100, false},
        {1280, 1024, kFullScreenScaled, 640, 152, true},
        {1280, 1024, kFullScreenScaled, 640, 871, true},
        {1280, 1024, kFullScreenScaled, 640, 872, false},
        // Scaled on 2560 x 1080: 1920 x 1080 at (320, 0). One pixel left of
        // the picture still maps to logical x 0 by integer division.
        {2560, 1080, kFullScreenScaled, 319, 500, false},
        {2560, 1080, kFullScreenScaled, 320, 500, true},
        {2560, 1080, kFullScreenScaled, 2239, 500, true},
        {2560, 1080, kFullScreenScaled, 2240, 500, false},
    };
    for (const Case& c : cases) {
        SetScreenMode(*process, kWindowed);
        process->m_Display.presenterReady = false;
        window->SetDesktop(c.desktopW, c.desktopH);
        SetScreenMode(*process, c.mode);
        // Without a logical map the headless pointer takes client positions.
        window->MovePointerLogical(c.x, c.y);
        window->SetKey(plat::kButtonLeft, true);
        EXPECT_EQ(Keys().IsHeld(kInputDecide), c.held ? 1 : 0)
            << c.desktopW << "x" << c.desktopH << " mode " << c.mode << " at " << c.x << "," << c.y;
        window->SetKey(plat::kButtonLeft, false);
        window->SetKey(plat::kButtonRight, true);
        EXPECT_EQ(Keys().IsHeld(kInputCancel), c.held ? 1 : 0)
            << "cancel, " << c.desktopW << "x" << c.desktopH << " mode " << c.mode << " at " << c.x << "," << c.y;
        window->SetKey(plat::kButtonRight, false);
        Keys().IsHeld(kInputDecide);
        Keys().IsHeld(kInputCancel);
    }
}

TEST_F(InputTest, AClickOnTheBlackBarsIsNoDecide) {
    window->SetDesktop(1920, 1080);
    ASSERT_TRUE(StartEngine());
    SetScreenMode(*process, kFullScreenCentered);
    uint32_t t0 = clock.NowMs();
    Script("0 move 100 500\n10 press lbutton\n100 move 700 500\n110 press lbutton\n");
    RunUntil(t0 + 80);
    EXPECT_TRUE(handled.empty());
    RunUntil(t0 + 300);
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_GE(handled[0].start, t0 + 110);
    EXPECT_EQ(Core().m_Loop.m_CursorX, 700 - 320);  // logical
}

TEST_F(InputTest, AWheelTurnIsConsumedByTheNextFrame) {
    ASSERT_TRUE(StartEngine());
    Script("0 wheel 1\n");
    // The message arrives with a pump and waits there for the frame.
    Pump(*process);
    EXPECT_EQ(Keys().PendingWheel(), static_cast<uintptr_t>(kWheelDelta) << 16);
    EXPECT_EQ(Keys().IsHeld(kInputWheel), 1);
    EXPECT_EQ(Keys().IsHeld(kInputWheel), 1);  // holding it is no use of it
    Core().FrameStep();
    EXPECT_EQ(Keys().PendingWheel(), 0u);
    EXPECT_EQ(Keys().IsHeld(kInputWheel), 0);

    Script("0 wheel -2\n");
    Pump(*process);
    EXPECT_EQ(static_cast<int16_t>(Keys().PendingWheel() >> 16), -2 * kWheelDelta);
    Core().FrameStep();
    EXPECT_EQ(Keys().PendingWheel(), 0u);
}

TEST_F(InputTest, KeysMapToTheirInputsAndNothingIsHeldInTheBackground) {
    ASSERT_TRUE(Start());
    struct Case {
        int key;
        uint32_t mask;
    } cases[] = {
        {plat::kKeyEnter, kInputDecide}, {plat::kKeyPadEnter, kInputDecide}, {plat::kKeySpace, kInputCancel},
        {plat::kKeyUp, kInputUp},        {plat::kKeyPad8, kInputUp},         {plat::kKeyPad2, kInputDown},
        {plat::kKeyPad4, kInputLeft},    {plat::kKeyRight, kInputRight},     {plat::kKeyShiftR, kInputShift},
        {plat::kKeyCtrlR, kInputSkip},   {plat::kKeyPageDown, kInputPageDown}, {plat::kKeyEnd, kInputEnd},
        {plat::kKeyV, kInputV},
    };
    for (const Case& c : cases) {
        window->SetKey(c.key, true);
        EXPECT_EQ(Keys().IsHeld(c.mask), 1) << "key " << c.key;
        EXPECT_EQ(Keys().IsHeld(kInputZ), 0) << "key " << c.key;
        EXPECT_EQ(Keys().IsHeld(c.mask | kInputZ), 0) << "a combined mask is never held";
        EXPECT_EQ(Keys().KeyDown(static_cast<uint8_t>(c.key)), 1);
        window->SetProcessActive(false);
        EXPECT_EQ(Keys().IsHeld(c.mask), 0) << "background, key " << c.key;
        EXPECT_EQ(Keys().KeyDown(static_cast<uint8_t>(c.key)), 0);
        window->SetProcessActive(true);
        window->SetKey(c.key, false);
        EXPECT_EQ(Keys().IsHeld(c.mask), 0) << "key " << c.key;
    }
}

}  // namespace
