// Message windows through the whole engine: the window commands, window
// drawing at the window opacity, the name plate, both prompt icons and
// their cells, the cross-fades, read-text grey, outlines, buttons and the
// messages for a missing window.
#include <cstdlib>
#include <string>
#include <vector>

#include "text_fixture.h"

namespace {

using texttest::Cells;
using texttest::kBackground;
using texttest::Rgb;
using texttest::Solid;
using texttest::TextTest;
using texttest::WindowScript;

const Rgb kBg{0x60, 0x40, 0x20};  // kBackground's pixel bytes
const Rgb kFrame{0x10, 0x80, 0x10};
const Rgb kPlate{0x00, 0x00, 0xC0};
const std::vector<Rgb> kLineCells{{0, 0, 0xFF}, {0, 0xFF, 0}, {0xFF, 0, 0}, {0xFF, 0xFF, 0}};
const std::vector<Rgb> kPageCells{{0xFF, 0, 0xFF}, {0, 0xFF, 0xFF}, {0x80, 0x80, 0x80}};

// The window opacity of 70 % as a blend weight: BlendAlphaConst's
// (178 x 255) >> 8 for an opaque picture.
constexpr int kWeight = 177;

Rgb Blend(Rgb d, Rgb s, int u) {
    auto mix = [u](int dd, int ss) { return static_cast<uint8_t>(dd + ((ss - dd) * u >> 8)); };
    return {mix(d.b, s.b), mix(d.g, s.g), mix(d.r, s.r)};
}

// The packed blend may land one step below the plain law.
bool Near(Rgb a, Rgb b, int tolerance = 1) {
    return std::abs(a.b - b.b) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.r - b.r) <= tolerance;
}

std::string Show(Rgb c) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "(%02X %02X %02X)", c.b, c.g, c.r);
    return buf;
}

class WindowTest : public TextTest {
protected:
    // The frame is the window's size; its top 40 rows (the plate's band)
    // are transparent.
    void WindowPictures() {
        BgraPicture frame = Solid(600, 150, kFrame);
        for (int i = 0; i < 600 * 40; ++i) frame.pixels[i * 4 + 3] = 0;
        Picture("frame.abm", frame);
        Picture("line.abm", Cells(16, kLineCells));
        Picture("page.abm", Cells(16, kPageCells));
        PlatePictures();
    }
    std::string Setup(const std::string& page = "\"page\",-1,-1") {
        return "wnd(0,FRM,\"frame\",0,0)\nwnd(0,PP,\"line\")\nwnd(0,FP," + page + ")\n";
    }
    // The index of the cell colour at (x, y), or -1.
    int CellAt(const std::vector<Rgb>& cells, int x, int y) {
        for (size_t i = 0; i < cells.size(); ++i)
            if (Near(Colour(x, y), cells[i], 2)) return static_cast<int>(i);
        return -1;
    }
    int Advance() { return Messages().Attributes().advance; }
};

TEST_F(WindowTest, TheFrameIsDrawnAtTheWindowOpacity) {
    WindowPictures();
    Script(WindowScript("", Setup()));
    Boot();
    ASSERT_TRUE(RunUntilWait(kWaitTimer));
    const Rgb expected = Blend(kBg, kFrame, kWeight);
    EXPECT_TRUE(Near(Colour(400, 600), expected)) << Show(Colour(400, 600)) << " vs " << Show(expected);
    EXPECT_EQ(Colour(400, 510), kBg);  // the transparent band
    EXPECT_EQ(Colour(50, 50), kBg);
    EXPECT_EQ(Colour(99, 600), kBg);
    EXPECT_TRUE(Messages().AnyWindowVisible());
}

TEST_F(WindowTest, WndOnCrossFadesAndAClickEndsIt) {
    WindowPictures();
    Script(WindowScript("wndoff\nwndon(300)\nwait(500)\nwndoff(300)\n", Setup()));
    Boot();
    // The first wndon (100 ms), then the wndoff before the timed one.
    ASSERT_TRUE(RunUntilWait(kWaitEffect));
    ASSERT_TRUE(RunUntilWait(kWaitRunning));
    ASSERT_TRUE(RunUntilWait(kWaitEffect));
    EXPECT_EQ(Colour(400, 600), kBg);  // the fade starts from the picture without the window
    const Rgb full = Blend(kBg, kFrame, kWeight);
    RunFor(150);
    EXPECT_EQ(Wait(), kWaitEffect);
    const Rgb mid = Colour(400, 600);
    EXPECT_GT(mid.g, kBg.g + 8) << Show(mid);
    EXPECT_LT(mid.g, full.g - 8) << Show(mid);
    ASSERT_TRUE(RunUntilWait(kWaitTimer));
    EXPECT_TRUE(Near(Colour(400, 600), full)) << Show(Colour(400, 600));
    // wndoff(300) fades out; a click ends the fade with the window gone.
    ASSERT_TRUE(RunUntilWait(kWaitEffect));
    RunFor(60);
    Scene().Click();
    EXPECT_EQ(Wait(), kWaitRunning);
    EXPECT_EQ(Colour(400, 600), kBg);
    EXPECT_FALSE(Messages().AnyWindowVisible());
}

TEST_F(WindowTest, LinePromptFollowsTheTextAndAnimatesItsCells) {
    WindowPictures();
    Script(WindowScript("あいう\n", Setup()));
    Boot();
    ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
    const int x = 100 + 20 + 3 * Advance() + 8, y = 500 + 20 + 8;
    EXPECT_EQ(CellAt(kLineCells, x, y), 3);
    // Each cell shows for 66 ms, from the last to the first, then again.
    std::vector<int> seen{3};
    for (int t = 0; t < 330; ++t) {
        RunFor(1);
        const int cell = CellAt(kLineCells, x, y);
        if (cell != seen.back()) seen.push_back(cell);
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1, 0, 3}));
    Press();
    // The click takes the icon off: the scene shows through again.
    EXPECT_EQ(Colour(x, y), kBg);
    EXPECT_EQ(Wait(), kWaitTimer);
}

TEST_F(WindowTest, PagePromptStaysAtItsOwnPlace) {
    WindowPictures();
    Script(WindowScript("あいう\\f\n", Setup("\"page\",500,100")));
    Boot();
    ASSERT_TRUE(RunUntilWait(kWaitPagePrompt));
    EXPECT_EQ(CellAt(kPageCells, 100 + 500 + 8, 500 + 100 + 8), 2);
}

TEST_F(WindowTest, PagePromptFollowsTheTextToTheNextLineWhenTheLineIsFull) {
    WindowPictures();
    // 20 characters fill the line; the icon goes to the start of the next.
    Script(WindowScript("あいうえおかきくけこさしすせそたちつてと\\f\n", Setup()));
    Boot();
    ASSERT_TRUE(RunUntilWait(kWaitPagePrompt));
    const int lineHeight = Messages().Attributes().fontSize + 4;
    EXPECT_EQ(CellAt(kPageCells, 100 + 20 + 8, 500 + 20 + lineHeight + 8), 2);
}

TEST_F(WindowTest, NamePlateShowsWhileASpeakerTalks) {
    WindowPictures();
    Script(WindowScript("[太郎]「あいう」\n\nえお\n", Setup()));
    Boot();
    ASSERT_TRUE(RunUntilWait(kWaitPagePrompt));
    const Rgb plate = Blend(kBg, kPlate, kWeight);
    EXPECT_TRUE(Near(Colour(100 + 195, 502), plate)) << Show(Colour(100 + 195, 502));
    // The name is written on the plate after the advance and 30 pixels.
    const int nameX = 100 + Advance() + 30;
    EXPECT_GT(Brightest(nameX, 505, 2 * Advance(), 30), 0xE0);
    // With a frame the name is not written into the text area: the first
    // line holds the quote.
    EXPECT_EQ(PageText(), "[太郎]「あいう」");
    Press();
    // The quote closed, so the name went with the page: no plate.
    ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
    EXPECT_EQ(Colour(100 + 195, 502), kBg);
}

TEST_F(WindowTest, WithoutAFrameTheNameGoesIntoTheText) {
    PlatePictures();
    Script(WindowScript("[太郎]あ\n"));
    Boot();
    ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
    // "【太郎】" on the first line, the text on the second.
    MessageWindow* w = Messages().CurrentWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_nLine, 2);
    const int lineHeight = Messages().Attributes().fontSize + 4;
    EXPECT_GT(Brightest(120, 520, 4 * Advance(), lineHeight), 0xE0);
    EXPECT_GT(Brightest(120, 520 + lineHeight, Advance(), lineHeight), 0xE0);
    EXPECT_EQ(Brightest(120 + Advance() + 2, 520 + lineHeight, Advance(), lineHeight - 2), kBg.b);
}

// Typing character by character and showing the page at once draw the same
// pixels; so does the redraw when a text brings its window back.
TEST_F(WindowTest, TypedPagesAreIdenticalWhateverTheSpeed) {
    WindowPictures();
    // The quote stays open over the first statement, so the plate shows the
    // name in every run when the window comes back.
    const std::string first = "mode(2)\n[太郎]「あいうえおかきくけこさしすせそたちつ。\n";
    const std::string second = "ー…、\\1\\0」\n";
    uint64_t sums[3] = {};
    for (int run = 0; run < 3; ++run) {
        Script(WindowScript(first + (run == 2 ? "wait(1)\n" : "wndoff\n") + second, Setup()));
        Boot(run == 0 ? 0 : 3);
        ASSERT_TRUE(RunUntilWait(kWaitLinePrompt, 20000));
        Press();
        ASSERT_TRUE(RunUntilWait(kWaitLinePrompt, 20000));
        sums[run] = Checksum(100, 460, 600, 190);
        process.reset();
        // Each run reads the text for the first time: no read history kept.
        std::filesystem::remove_all(game / "save");
    }
    EXPECT_EQ(sums[0], sums[1]);
    EXPECT_EQ(sums[1], sums[2]);
}

TEST_F(WindowTest, ReadTextIsGreyWhileReadMarkingIsOn) {
    for (int marking : {1, 0}) {
        Script("::START\nnop\nreadal(" + std::to_string(marking) +
               ")\nwnd(1,NUM)\nwnd(0,POS,100,500)\nwnd(0,SIZE,600,150)\nwnd(0,SYS,20,20,4,0,4,20)\nwndon\n"
               ":again\nあいう\n^jp(again)\n::END\n");
        Boot();
        ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
        EXPECT_GT(Brightest(120, 520, 3 * Advance(), 24), 0xF0);  // not read yet
        Press();
        ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
        const int second = Brightest(120, 520 + 24, 3 * Advance(), 24);
        if (marking) {
            EXPECT_LE(second, 0xB0);
            EXPECT_GT(second, 0x90);
        } else {
            EXPECT_GT(second, 0xF0);
        }
        process.reset();
    }
}

TEST_F(WindowTest, FntSetsTheOutlineAndKeepsItForWidthZero) {
    Script(WindowScript("fnt(24,0xFFFFFF,2,0x0000FF)\nあ\nfnt(24,0xFFFFFF,0,0)\n"));
    Boot();
    ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
    int red = 0;
    for (int y = 515; y < 550; ++y)
        for (int x = 115; x < 150; ++x) {
            const Rgb c = Colour(x, y);
            if (c.r > 0xC0 && c.g < 0x50 && c.b < 0x30) ++red;
        }
    EXPECT_GT(red, 20);
    EXPECT_EQ(Messages().Attributes().fontSize, 24);
    EXPECT_EQ(Core().Settings().Current().fontSize, 24);
    Press();
    RunFor(20);
    EXPECT_EQ(Messages().Attributes().outline, 2u << 24 | 0x0000FFu);
}

TEST_F(WindowTest, ButtonsShowTheirHoverCellAndCaption) {
    WindowPictures();
    Picture("btn.abm", Cells(16, {{0, 0, 0x80}, {0, 0x80, 0}, {0x80, 0, 0}}));
    Picture("cap.abm", Solid(10, 10, {0xEE, 0xEE, 0xEE}));
    Script(WindowScript("あ\n", Setup() + "wnd(0,BTN,\"btn\",\"savemenu\",500,10,\"cap\",500,-20)\n"));
    Boot();
    ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
    EXPECT_TRUE(Near(Colour(608, 518), {0, 0, 0x80}, 2)) << Show(Colour(608, 518));
    window->MovePointerLogical(608, 518);
    RunFor(20);
    EXPECT_TRUE(Near(Colour(608, 518), {0, 0x80, 0}, 2)) << Show(Colour(608, 518));
    EXPECT_TRUE(Near(Colour(605, 485), {0xEE, 0xEE, 0xEE}, 2)) << Show(Colour(605, 485));
    window->MovePointerLogical(10, 10);
    RunFor(20);
    EXPECT_TRUE(Near(Colour(608, 518), {0, 0, 0x80}, 2));
    EXPECT_EQ(Colour(605, 485), kBg);
}

TEST_F(WindowTest, WndSelectorsConfigureOneOrEveryWindow) {
    WindowPictures();
    Picture("btn.abm", Cells(16, {{0, 0, 0x80}, {0, 0x80, 0}, {0x80, 0, 0}}));
    Script("::START\nnop\nwnd(2,NUM)\nwnd(ALL,POS,10,20)\nwnd(1,SIZE,30,40)\nwnd(0,SIZE,20,20)\nwnd(0,ADD,1,2,3,4,0x112233)\n"
           "wnd(ALL,SYS,5,6,7,8,3,12)\nwnd(0,FRM,\"frame\",5,6)\nwnd(1,FRM,\"frame\",0,0)\nwnd(1,FRM,\"\",0,0)\n"
           "wnd(0,FP,\"page\",-1,5)\nwnd(1,FP,\"page\",7,5)\nwnd(0,PP,\"line\")\n"
           "wnd(0,BTN,\"btn\",\"automode\",1,2,0,0,0)\nwnd(0,BTN,\"btn\",\"config\",3,4,0,0,0)\n"
           "wnd(1,BTN,\"btn\",\"config\",3,4,0,0,0)\nwnd(1,BTN,\"\",\"\",0,0,0,0,0)\nwnd(0,FRM,\"nosuch\",0,0)\n"
           "wait(100000)\n::END\n");
    Boot();
    ASSERT_TRUE(RunUntilWait(kWaitTimer));
    CWindowTable& t = Messages().Windows();
    ASSERT_EQ(t.Count(), 2);
    EXPECT_EQ(t.CurrentIndex(), 0);
    const MessageWindow& a = *t.Window(0);
    const MessageWindow& b = *t.Window(1);
    EXPECT_EQ(a.m_nX, 10);
    EXPECT_EQ(b.m_nY, 20);
    EXPECT_EQ(b.m_nWidth, 600);  // grown by the frame image it had for a while
    EXPECT_EQ(b.m_nHeight, 150);
    EXPECT_EQ(a.m_nWidth, 600);  // grown to the frame image
    EXPECT_EQ(a.m_nHeight, 150);
    EXPECT_EQ(a.m_nAreaWidth, 3);
    EXPECT_EQ(a.m_cAreaRed, 0x11);
    EXPECT_EQ(a.m_cAreaGreen, 0x22);
    EXPECT_EQ(a.m_cAreaBlue, 0x33);
    EXPECT_EQ(a.m_cAreaOpacity, 70);
    for (const MessageWindow* w : {&a, &b}) {
        EXPECT_EQ(w->m_nOriginX, 5);
        EXPECT_EQ(w->m_cLineSpacing, 7);
        EXPECT_EQ(w->m_cCharSpacing, 8);
        EXPECT_EQ(w->m_nMaxLines, 3);
        EXPECT_EQ(w->m_nMaxChars, 12);
        EXPECT_EQ(w->m_nCurX, 5);
        EXPECT_EQ(w->m_nCurY, 6);
    }
    EXPECT_TRUE(a.HasFrame());  // the missing picture kept the previous one
    EXPECT_STREQ(a.m_Frame.m_szName, "frame");
    EXPECT_EQ(a.m_nFrameX, 5);  // and its place
    EXPECT_EQ(a.m_nFrameY, 6);
    EXPECT_FALSE(b.HasFrame());
    EXPECT_EQ(a.m_PagePrompt.m_nFollow, -1);
    EXPECT_EQ(b.m_PagePrompt.m_nFollow, 0);
    EXPECT_EQ(a.m_PagePrompt.m_cCells, 2);
    EXPECT_EQ(a.m_LinePrompt.m_cCells, 3);
    ASSERT_EQ(a.m_Buttons.size(), 2u);
    EXPECT_STREQ(a.m_Buttons[1]->m_szAction, "config");
    EXPECT_TRUE(b.m_Buttons.empty());
    ASSERT_EQ(boxes.Records().size(), 1u);
    EXPECT_EQ(boxes.Records()[0].title, "ファイルオープンエラー");
}

TEST_F(WindowTest, MissingWindowsAndCountsShowTheirMessages) {
    PlatePictures();
    Script("::START\nnop\nあいう\n[太郎]あ\nwndon\nwndoff\nwnd(0,NUM)\nwait(100000)\n::END\n");
    Boot();
    ASSERT_TRUE(RunUntilWait(kWaitTimer));
    std::vector<std::string> texts;
    for (const auto& r : boxes.Records()) {
        EXPECT_EQ(r.title, "デバッグ");
        texts.push_back(r.text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"テキストを表示するカレントウィンドウが設定されていません。",
                                               "名前ラベルを表示するカレントウィンドウが設定されていません。",
                                               "カレントウィンドウが指定されていません。",
                                               "カレントウィンドウが指定されていません。",
                                               "wnd 数指定に 0 以下は渡せません。"}));
    EXPECT_EQ(Messages().Windows().Count(), 1);
    EXPECT_EQ(Messages().Windows().CurrentIndex(), 0);
}

TEST_F(WindowTest, MissingPlatePicturesShowTheirMessages) {
    std::filesystem::remove_all(game / "GRP");
    Script(WindowScript(""));
    Boot();
    std::vector<std::string> texts;
    for (const auto& r : boxes.Records()) {
        EXPECT_EQ(r.title, "メッセージ");
        texts.push_back(r.text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"名前ウインドウデータの読み込みに失敗しました。",
                                               "セルＢＭＰデータの読み込みに失敗しました。",
                                               "セルＢＭＰデータの読み込みに失敗しました。"}));
}

}  // namespace
