// Script buttons (cells by state, the wait, argument checks) and gauges
// (selectors, drawing, growth over ticks).
#include <string>
#include <vector>

#include "choice_fixture.h"

namespace {

// Colours are 0xRRGGBB. The cells are passed to CellPicture in the order normal, hover, pressed,
// so the colour read back from a pixel tells which state was drawn.
constexpr uint32_t kNormal = 0xFF0000, kHover = 0x00FF00, kPressed = 0x0000FF;

}  // namespace

TEST_F(ChoiceTest, ButtonCellsFollowTheWait) {
    CellPicture("b0.bmp", 8, 4, {kNormal, kHover, kPressed});
    CellPicture("b1.bmp", 8, 4, {kNormal, kHover, kPressed});
    // btnenable(0) opens the button wait, and Run stops stepping the script as soon as words.wait
    // is not 0, so the buttons stay live for the calls below.
    Run("btn(2,0)\nbtnset(0,\"b0\",100,100)\nbtnset(1,\"b1\",200,100)\nbtnenable(0)");
    ASSERT_EQ(words.wait, uint32_t(kWaitButton));
    CScriptButtons& b = choices.Buttons();
    ASSERT_EQ(b.Count(), 2);
    EXPECT_EQ(b.At(0).m_cState, kButtonNormal);

    // Composition draws the normal cell into the scene screen.
    choices.DrawButtons(screens[1]->View());
    // One 8 x 4 cell at (100, 100) covers x 100 to 107 and y 100 to 103. The first pixel to the
    // right and the first one below must still show the scene colour, or more than one cell was
    // copied.
    EXPECT_EQ(At(screens[1], 100, 100), kNormal);
    EXPECT_EQ(At(screens[1], 107, 103), kNormal);
    EXPECT_EQ(At(screens[1], 108, 100), 0x204060u);
    EXPECT_EQ(At(screens[1], 100, 104), 0x204060u);

    // Hover and press are drawn on the display screen over the scene.
    CopyScreen(screens[1], screens[3], 0, 0, 1280, 720, 0, 0);
    choices.FrameUpdate(103, 102);
    EXPECT_EQ(b.At(0).m_cState, kButtonHover);
    EXPECT_EQ(b.At(1).m_cState, kButtonNormal);
    EXPECT_EQ(Display(100, 100), kHover);
    // FrameUpdate has not touched button 1 yet; its normal cell got here with the copy of the
    // scene screen.
    EXPECT_EQ(Display(200, 100), kNormal);
    choices.FrameUpdate(203, 102);
    // Moving to button 1 also has to redraw button 0 as normal, otherwise two buttons would look
    // hovered.
    EXPECT_EQ(Display(100, 100), kNormal);
    EXPECT_EQ(Display(200, 100), kHover);

    // The keys glide between the usable buttons, wrapping.
    EXPECT_TRUE(choices.Key(false, 203, 102));
    // Down from button 1 wraps to button 0, and the pointer lands on the middle of its cell: 100 +
    // 8 / 2 and 100 + 4 / 2.
    EXPECT_EQ(host.pointer, std::make_pair(104, 102));
    EXPECT_TRUE(choices.Key(true, 0, 0));
    EXPECT_EQ(host.pointer, std::make_pair(104, 102));

    // A click beside both buttons is not taken and leaves the wait open.
    EXPECT_FALSE(choices.Click(150, 150));
    EXPECT_EQ(words.wait, uint32_t(kWaitButton));
    EXPECT_TRUE(choices.Click(205, 101));
    EXPECT_EQ(b.At(1).m_cState, kButtonPressed);
    EXPECT_EQ(Display(200, 100), kPressed);
    EXPECT_EQ(words.wait, 0u);
    EXPECT_EQ(Reg()->type, kTypeInt);
    // The answer in reg is the index of the clicked button, stored as an integer.
    EXPECT_EQ(Reg()->Int(), 1);
}

// The composer keys each button with its rectangle (cut to the screen) and
// may draw the buttons into a view of a rectangle of the scene screen.
TEST_F(ChoiceTest, ButtonKeysHoldTheirRectangleAndDrawFromAnOrigin) {
    CellPicture("b0.bmp", 8, 4, {kNormal, kHover, kPressed});
    Run("btn(2,0)\nbtnset(0,\"b0\",100,100)\nbtnset(1,\"b0\",-3,718)");
    CLayerKeys keys;
    ASSERT_TRUE(choices.CompositionKeys(keys));
    ASSERT_EQ(keys.Count(), 2);
    const ScreenRect& a = keys.At(0).area;
    const ScreenRect& b = keys.At(1).area;
    EXPECT_EQ((std::vector<int>{a.left, a.top, a.right, a.bottom}), (std::vector<int>{100, 100, 108, 104}));
    EXPECT_EQ((std::vector<int>{b.left, b.top, b.right, b.bottom}), (std::vector<int>{0, 718, 5, 720}));

    PixelView cut = screens[1]->View();
    cut.pixels += 98 * cut.pitch + 104 * 4;
    cut.width = 10;
    cut.height = 10;
    choices.SetDrawOrigin(104, 98);
    choices.DrawButtons(cut);
    choices.SetDrawOrigin(0, 0);
    EXPECT_EQ(At(screens[1], 103, 100), 0x204060u);
    EXPECT_EQ(At(screens[1], 104, 100), kNormal);
    EXPECT_EQ(At(screens[1], 107, 103), kNormal);
    EXPECT_EQ(At(screens[1], 108, 100), 0x204060u);
}

TEST_F(ChoiceTest, RightClickValueOfTheButtonWait) {
    CellPicture("b0.bmp", 8, 4, {kNormal, kHover, kPressed});
    Run("btn(1,0)\nbtnset(0,\"b0\",10,10)\nrbtn(-1)\nbtnenable(0)");
    // With a right click value of -1 the click is refused: the wait stays open and reg keeps the
    // string type it had before.
    EXPECT_FALSE(choices.RightClick());
    EXPECT_EQ(words.wait, uint32_t(kWaitButton));
    EXPECT_EQ(Reg()->type, kTypeString);
    // The script is held in the button wait and cannot issue rbtn itself, so the command goes
    // straight to the table. The new value counts for the wait that is already open.
    scriptHost.table.Run(choicecmd::kRbtn, *script);  // rbtn with no argument: 0
    EXPECT_TRUE(choices.RightClick());
    EXPECT_EQ(words.wait, 0u);
    EXPECT_EQ(Reg()->Int(), 0);
}

TEST_F(ChoiceTest, ButtonCommandsStatesAndCaption) {
    CellPicture("b0.bmp", 8, 4, {kNormal, kHover, kPressed});
    // btn(3,0) makes three buttons, and the four-argument form then places button 2 at (5, 6).
    Run("btn(3,0)\nbtn(-1,2,5,6)\nbtnset(0,\"b0\",10,10,\"OK\",2,3)\nbtnon(1)\nbtnoff(0)");
    CScriptButtons& b = choices.Buttons();
    EXPECT_EQ(b.At(2).m_nX, 5);
    EXPECT_EQ(b.At(2).m_nY, 6);
    // btnon leaves a button without a picture off; btnoff clears one.
    EXPECT_EQ(b.At(1).m_cState, kButtonOff);
    EXPECT_EQ(b.At(0).m_cState, kButtonOff);
    EXPECT_FALSE(b.At(0).HasPicture());
    EXPECT_EQ(b.At(0).m_szCaption[0], 0);
    EXPECT_EQ(host.sceneRedraws, 1);

    Run("btn(1,0)\nbtnset(0,\"b0\",10,10,\"OK\",2,3)\nbtnreset(ALL)\nbtnon(0)");
    // After btnreset(ALL), btnon no longer switches the button on, although btnset had given it a
    // picture.
    EXPECT_EQ(b.At(0).m_cState, kButtonOff);
    Run("btn(1,0)\nbtnset(0,\"b0\",10,10,\"OK\",2,3)\nrbtn(4)\nbtnoff(ALL)");
    // btnoff(ALL) leaves the right click value alone, while btnreset puts it back to -1, the value
    // that refuses right clicks.
    EXPECT_EQ(b.RightValue(), 4);
    Run("btnreset(-1)");
    EXPECT_EQ(b.RightValue(), -1);

    // A skip mode falls back to typing; any argument but 0 does nothing.
    words.displayMode = kDisplaySkipToggled;
    Run("btnenable(1)");
    EXPECT_EQ(words.wait, 0u);
    Run("btnenable(0)");
    EXPECT_EQ(words.wait, uint32_t(kWaitButton));
    EXPECT_EQ(words.displayMode, kDisplayTyping);
    // The script is waiting here as well, so the command runs through the table. It has to end the
    // wait that btnenable opened.
    scriptHost.table.Run(choicecmd::kBtnDisable, *script);
    EXPECT_EQ(words.wait, 0u);
}

TEST_F(ChoiceTest, ButtonArgumentMessages) {
    CellPicture("b0.bmp", 8, 4, {kNormal, kHover, kPressed});
    struct Case {
        std::string line;
        std::vector<std::string> texts;
    };
    // Every line runs after btn(2,0), so the valid button numbers are 0 and 1 and btnset(2, ...)
    // is one too high. btnset(0,5,1,2) gives two boxes: the number is refused as a name, then the
    // picture is reported as 0.
    const Case cases[] = {
        {"btnset(\"a\",\"b0\",1,2)", {"btnsetコマンドの第1引数に不正な値が渡されました。"}},
        {"btnset(0,5,1,2)",
         {"btnsetコマンドの第2引数に不正な値が渡されました。", "不正なグラフィック指定：0"}},
        {"btnset(0,\"b0\",\"x\",2)", {"btnsetコマンドの第3引数に不正な値が渡されました。"}},
        {"btnset(0,\"b0\",1,2,3,4,5)", {"btnsetコマンドの第4引数に不正な値が渡されました。"}},
        {"btnset(0,\"b0\",1,2,\"c\",\"x\",5)", {"btnsetコマンドの第5引数に不正な値が渡されました。"}},
        {"btnset(0,\"b0\",1,2,\"c\",4,\"y\")", {"btnsetコマンドの第6引数に不正な値が渡されました。"}},
        {"btnset(2,\"b0\",1,2)", {"btnset コマンドのボタン番号指定が間違っています。"}},
        {"btnreset(\"a\")", {"btnresetコマンドに不正な値が渡されました。"}},
        {"btn(5,2,1,1)", {"btn コマンドのボタン番号指定が間違っています。"}},
        {"btnon(-2)", {"btnon コマンドのボタン番号指定が間違っています。"}},
    };
    for (const Case& c : cases) {
        Run("btn(2,0)\n" + c.line);
        const auto boxes = boxLog.Take();
        // This has to stop the test on a mismatch, because the loop below indexes c.texts by the
        // number of recorded boxes.
        ASSERT_EQ(boxes.size(), c.texts.size()) << c.line;
        for (size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(boxes[i].text, c.texts[i]) << c.line;
    }
    // The index stands in for a bad x.
    Run("btn(2,0)\nbtnset(1,\"b0\",\"x\",7)");
    boxLog.Take();
    EXPECT_EQ(choices.Buttons().At(1).m_nX, 1);
    EXPECT_EQ(choices.Buttons().At(1).m_nY, 7);
}

TEST_F(ChoiceTest, GaugeSelectorsAndChecks) {
    Run("gg(2,0)\ngg(0,MAX,200)\ngg(0,PER,50)\ngg(ALL,POS,10,20)\ngg(1,SIZE,30,4)\ngg(1,COLOR,0x123456)\n"
        "gg(1,TRANS,-40)\ngg(1,DIR,2)\ngg(1,VALUE,9)");
    CGauges& g = choices.Gauges();
    ASSERT_EQ(g.Count(), 2);
    // PER sets the value as a percentage of MAX: 200 * 50 / 100 = 100.
    EXPECT_EQ(g.At(0).m_nValue, 100);
    EXPECT_EQ(g.At(0).m_nX, 10);
    EXPECT_EQ(g.At(1).m_nY, 20);
    EXPECT_EQ(g.At(1).m_nWidth, 30);
    EXPECT_EQ(g.At(1).m_cRed, 0x12);
    EXPECT_EQ(g.At(1).m_cBlue, 0x56);
    // TRANS keeps its sign, since a negative value darkens the scene where a positive one adds the
    // colour to it.
    EXPECT_EQ(g.At(1).m_cOpacity, -40);
    EXPECT_EQ(g.At(1).m_nValue, 9);
    EXPECT_TRUE(boxLog.Take().empty());

    // Direction 2 is accepted but draws nothing; 7 is reported.
    const uint32_t before = Display(10, 20);
    Run("gg(1,0)\ngg(0,SIZE,30,4)\ngg(0,MAX,10)\ngg(0,VALUE,10)\ngg(0,DIR,2)\nggon(0,0)");
    // The gauge is full, 10 of 10, so a direction that draws would have coloured both of these
    // pixels in a 30 x 4 gauge at (0, 0).
    EXPECT_EQ(Display(10, 0), before);
    EXPECT_EQ(Display(0, 0), before);
    EXPECT_TRUE(boxLog.Take().empty());
    Run("gg(1,0)\ngg(0,DIR,7)\nggon(0,0)\ngg(3,VALUE,1)\nggoff(1)\nggon(-1,0)");
    const auto boxes = boxLog.Take();
    // With one gauge only number 0 is valid. ggon reports -1, whereas ggoff accepts it in the next
    // test.
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].text, "ゲージ番号0のゲージに設定された方向が不正です。");
    EXPECT_EQ(boxes[0].title, "デバッグ");
    EXPECT_EQ(boxes[1].text, "gg コマンドのゲージ番号指定が間違っています。");
    EXPECT_EQ(boxes[2].text, "ggoff コマンドのゲージ番号指定が間違っています。");
    EXPECT_EQ(boxes[3].text, "ggon コマンドのゲージ番号指定が間違っています。");
}

TEST_F(ChoiceTest, GaugeFillsSolidOrTintedFromTheScene) {
    // Scene bytes are blue 0x60, green 0x40, red 0x20.
    Run("gg(3,0)\ngg(ALL,MAX,100)\ngg(ALL,VALUE,50)\ngg(ALL,SIZE,20,2)\ngg(0,POS,0,0)\ngg(1,POS,0,10)\n"
        "gg(2,POS,1270,20)\ngg(ALL,COLOR,0xFF8000)\ngg(1,TRANS,50)\ngg(2,TRANS,-50)\n"
        "ggon(0,0)\nggon(1,0)\nggon(2,0)");
    // A value of 50 out of 100 fills 10 of the 20 pixels, x 0 to 9 on rows 0 and 1, and the rest
    // keeps the scene. Gauge 2 starts at x = 1270, so its filled half ends on the last column.
    EXPECT_EQ(Display(0, 0), 0xFF8000u);
    EXPECT_EQ(Display(9, 1), 0xFF8000u);
    EXPECT_EQ(Display(10, 0), 0x204060u);
    EXPECT_EQ(Display(0, 2), 0x204060u);
    // red 0x20 + 255/2 = 0x9F, green 0x40 + 128/2 = 0x80, blue 0x60 + 0.
    EXPECT_EQ(Display(5, 10), 0x9F8060u);
    // Darkened: red 0x20 - 0, green 0x40 - 127*50/100 = 0x01, blue 0x60 - 127 -> 0.
    EXPECT_EQ(Display(1275, 21), 0x200100u);
    EXPECT_EQ(choices.Gauges().At(2).m_cShown, 1);
    Run("ggoff(-1)");
    EXPECT_EQ(choices.Gauges().At(0).m_cShown, 0);
    EXPECT_EQ(Display(0, 0), 0xFF8000u);  // stays until redrawn
}

TEST_F(ChoiceTest, GaugeGrowsOverTicks) {
    Run("gg(1,0)\ngg(0,MAX,10)\ngg(0,VALUE,10)\ngg(0,SIZE,100,1)\ngg(0,POS,0,0)\ngg(0,COLOR,0xFFFFFF)\n"
        "ggon(0,1000)");
    // A duration other than 0 asks the host for an effect instead of drawing at once. The host
    // double keeps the request and sets the wait to 1 itself.
    ASSERT_EQ(host.request.kind, kEffectGauge);
    EXPECT_EQ(words.wait, 1u);
    // Counts white pixels from the left edge of row 0 up to the first other colour, at most 100.
    auto filled = [&] {
        int n = 0;
        while (n < 100 && Display(n, 0) == 0xFFFFFFu) ++n;
        return n;
    };
    EXPECT_EQ(filled(), 0);
    // Growth is timed from the first Service call, whatever the time passed to it, so 5000 gives
    // width 0.
    const uint32_t start = 5000;
    struct Tick {
        uint32_t at;
        int width;
    };
    // The width is 100 * elapsed / 1000 rounded down, so 999 ms gives 99 and the effect is still
    // running.
    for (const Tick& t : {Tick{0, 0}, Tick{250, 25}, Tick{500, 50}, Tick{999, 99}}) {
        EXPECT_TRUE(choices.Service(host.request, start + t.at, false));
        EXPECT_EQ(filled(), t.width) << t.at;
        EXPECT_EQ(host.effectEnds, 0);
    }
    EXPECT_TRUE(choices.Service(host.request, start + 1000, false));
    EXPECT_EQ(filled(), 100);
    EXPECT_EQ(host.effectEnds, 1);
    EXPECT_EQ(words.wait, 0u);

    // A skip ends the growth at once.
    Run("gg(1,0)\ngg(0,MAX,10)\ngg(0,VALUE,5)\ngg(0,SIZE,100,1)\ngg(0,POS,0,0)\ngg(0,COLOR,0xFFFFFF)\n"
        "ggon(0,1000)");
    // The bar of the first run is still on the display and would be counted by filled(), so it is
    // painted over first.
    FillScreen(screens[3], kSceneColour);
    EXPECT_TRUE(choices.Service(host.request, 10, true));
    // The skip goes straight to the final width, 100 * 5 / 10. The count of ended effects includes
    // the first run.
    EXPECT_EQ(filled(), 50);
    EXPECT_EQ(host.effectEnds, 2);
}

TEST_F(ChoiceTest, ItemsPartlyOffTheScreenAreCut) {
    CellPicture("b0.bmp", 8, 4, {kNormal, kHover, kPressed});
    Run("btn(2,0)\nbtnset(0,\"b0\",-4,-2)\nbtnset(1,\"b0\",1276,718)\nbtnenable(0)\n");
    choices.DrawButtons(screens[1]->View());
    // Button 0 starts at (-4, -2), leaving 4 x 2 pixels visible; button 1 has the same amount left
    // in the opposite corner.
    EXPECT_EQ(At(screens[1], 0, 0), kNormal);
    EXPECT_EQ(At(screens[1], 1279, 719), kNormal);
    choices.FrameUpdate(1, 0);
    EXPECT_EQ(Display(0, 0), kHover);
    choices.FrameUpdate(1279, 719);
    EXPECT_EQ(Display(1279, 719), kHover);
    // Run would not execute a single line while the button wait is still set.
    words.wait = 0;
    Run("gg(2,0)\ngg(ALL,MAX,1)\ngg(ALL,VALUE,1)\ngg(ALL,SIZE,30,6)\ngg(0,POS,-10,-3)\ngg(1,POS,1270,717)\n"
        "gg(ALL,COLOR,0x0000FF)\ngg(1,TRANS,30)\nggon(0,0)\nggon(1,0)");
    // In the other corner the display shows the green hover cell, yet the expected red comes from
    // the normal cell in the scene, so the tint is mixed from the scene and not from the display.
    EXPECT_EQ(Display(0, 0), 0x0000FFu);
    // Over the button drawn into the scene: blue 0 + 255 * 30 / 100.
    EXPECT_EQ(Display(1279, 719), 0xFF004Cu);
}
