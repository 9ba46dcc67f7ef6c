// The input manager's set-up and release, and its pointer positions in the
// three screen modes.
#include "engine/shell/screenmode.h"
#include "input_fixture.h"

namespace {

// Each pass makes one device fail and expects two boxes in order: the key manager names the device
// that failed, then the start reports that the key manager could not be set up.
TEST_F(InputTest, DeviceFailuresAreReportedAndStopTheStart) {
    struct Case {
        plat::InputDevice device;
        const char* text;
    } cases[] = {
        {plat::InputDevice::System, "Direct Input Class の作成に失敗しました。"},
        {plat::InputDevice::Keyboard, "キーボードデバイスの作成に失敗しました。"},
        {plat::InputDevice::Mouse, "マウスデバイスの作成に失敗しました。"},
    };
    for (const Case& c : cases) {
        boxes = plat::HeadlessMessageBoxes();
        boxes.SetEcho(false);
        // A fresh window for each case starts without the failure set in the previous pass and
        // with opening counts of its own. The previous pass has already reset the process, so no
        // engine is left using the old window.
        window = std::make_unique<plat::HeadlessWindow>(clock);
        window->SetFailInputDevice(c.device, true);
        EXPECT_FALSE(Start()) << c.text;
        ASSERT_EQ(boxes.Records().size(), 2u) << c.text;
        EXPECT_EQ(boxes.Records()[0].title, "CKeyManagerクラス");
        EXPECT_EQ(boxes.Records()[0].text, c.text);
        EXPECT_EQ(boxes.Records()[1].title, "TAV");
        EXPECT_EQ(boxes.Records()[1].text, "キーマネージャークラスの初期化に失敗しました。");
        // The process goes before the counts are read, so they also cover what its destruction
        // closes.
        process.reset();
        // Whatever was opened before the failure is closed again.
        for (auto d : {plat::InputDevice::System, plat::InputDevice::Keyboard, plat::InputDevice::Mouse})
            EXPECT_EQ(window->InputDeviceOpenings(d), 0) << c.text;
    }
}

TEST_F(InputTest, ReleaseClosesTheDevicesAndHoldsNothingAfterwards) {
    ASSERT_TRUE(Start());
    for (auto d : {plat::InputDevice::System, plat::InputDevice::Keyboard, plat::InputDevice::Mouse})
        EXPECT_EQ(window->InputDeviceOpenings(d), 1);
    // The key stays down for the rest of the test. The 0 after Release therefore comes from the
    // released manager and not from a key that went up.
    window->SetKey(plat::kKeyEnter, true);
    EXPECT_EQ(Keys().IsHeld(kInputDecide), 1);
    Keys().Release();
    for (auto d : {plat::InputDevice::System, plat::InputDevice::Keyboard, plat::InputDevice::Mouse})
        EXPECT_EQ(window->InputDeviceOpenings(d), 0);
    EXPECT_EQ(Keys().IsHeld(kInputDecide), 0);
}

// The picture's place for the screens of the presentation rules: logical
// positions and the client positions they map to and from.
TEST_F(InputTest, PointerPositionsInTheThreeModes) {
    ASSERT_TRUE(Start());
    struct Case {
        int desktopW, desktopH, mode;
        int lx, ly, cx, cy;  // logical, and the client position it maps to
        int bx, by;          // that client position mapped back
    } cases[] = {
        {1920, 1080, kWindowed, 640, 360, 640, 360, 640, 360},
        {1920, 1080, kFullScreenScaled, 0, 0, 0, 0, 0, 0},
        {1920, 1080, kFullScreenScaled, 640, 360, 960, 540, 640, 360},
        {1280, 1024, kFullScreenScaled, 0, 0, 0, 152, 0, 0},
        {1280, 1024, kFullScreenScaled, 1280, 720, 1280, 872, 1280, 720},
        {2560, 1080, kFullScreenScaled, 0, 0, 320, 0, 0, 0},
        {2560, 1080, kFullScreenScaled, 640, 360, 1280, 540, 640, 360},
        // Integer arithmetic both ways: the way back may lose a pixel.
        {2560, 1080, kFullScreenScaled, 1279, 719, 2238, 1078, 1278, 718},
        {1920, 1080, kFullScreenCentered, 0, 0, 320, 180, 0, 0},
        {1920, 1080, kFullScreenCentered, 1279, 719, 1599, 899, 1279, 719},
        {1280, 1024, kFullScreenCentered, 100, 100, 100, 252, 100, 100},
    };
    // The desktop size changes while the mode is windowed, so the mode under test is entered with
    // the new size already in place. Scaled example: 2560 x 1080 gives a factor of 1.5 and a
    // picture 1920 wide, so the left bar is (2560 - 1920) / 2 = 320 and logical 640 maps to 640 *
    // 1.5 + 320 = 1280.
    for (const Case& c : cases) {
        SetScreenMode(*process, kWindowed);
        process->m_Display.presenterReady = false;
        window->SetDesktop(c.desktopW, c.desktopH);
        SetScreenMode(*process, c.mode);
        std::string what = std::to_string(c.desktopW) + "x" + std::to_string(c.desktopH) + " mode " +
                           std::to_string(c.mode) + " logical " + std::to_string(c.lx) + "," + std::to_string(c.ly);

        // Emptied so that the count of one below proves that a single set moves the system cursor
        // exactly once.
        window->warps.clear();
        Keys().SetCursorLogical(c.lx, c.ly);
        ASSERT_EQ(window->warps.size(), 1u) << what;
        EXPECT_EQ(window->warps[0].x, c.cx) << what;
        EXPECT_EQ(window->warps[0].y, c.cy) << what;
        EXPECT_EQ(Keys().LastSetCursor().x, c.cx) << what;
        EXPECT_EQ(Keys().LastSetCursor().y, c.cy) << what;

        // Nothing moves the cursor in between, so this maps the warped position back. For 1279 at
        // factor 1.5 the way out cuts 1918.5 to 1918, and 1918 / 1.5 is cut to 1278.
        LogicalPoint back = Keys().CursorLogical();
        EXPECT_EQ(back.x, c.bx) << what;
        EXPECT_EQ(back.y, c.by) << what;
    }
}

TEST_F(InputTest, TheFrameReadsTheCursorInLogicalCoordinates) {
    window->SetDesktop(1280, 1024);  // starts scaled: 1280 x 720 at (0, 152)
    ASSERT_TRUE(StartEngine());
    ASSERT_EQ(process->m_Display.screenMode, kFullScreenScaled);
    Script("0 move 640 512\n");
    // The script line is due at once, but the event is only taken in while the loop turns, so a
    // few milliseconds must pass.
    RunUntil(clock.NowMs() + 5);
    EXPECT_EQ(Core().m_Loop.m_CursorX, 640);
    // Client y 512 less the bar of 152 gives 360; x has no bar and a factor of 1, so it stays 640.
    EXPECT_EQ(Core().m_Loop.m_CursorY, 360);
    plat::Point client;
    // The optional point receives client coordinates, unlike the loop's cursor fields, so the bar
    // is still in its y.
    Keys().IsHeld(kInputDecide, &client);
    EXPECT_EQ(client.x, 640);
    EXPECT_EQ(client.y, 512);
}

}  // namespace
