// The one-line text box: editing through key and character messages, the
// keys it leaves to the game window, the input method's composition, focus
// and activation, drawing, and its end with the window.
#include <cstring>

#include "engine/shell/editbox.h"
#include "framework/window.h"
#include "input_fixture.h"
#include "platform/encoding.h"

namespace {

using plat::Cp932;

// Every byte is a cell of half the font height; a run is drawn as a
// one-pixel line through the middle of its cells.
class CellText final : public IEditText {
public:
    struct Call {
        std::string text;
        int x, y, height;
        uint32_t colour;
    };
    int TextWidth(const EditFont& font, std::string_view s) override {
        return static_cast<int>(s.size()) * (font.height / 2);
    }
    void DrawText(const PixelView& px, const plat::Rect& clip, int x, int y, const EditFont& font,
                  std::string_view s, uint32_t colour) override {
        calls.push_back(Call{std::string(s), x, y, font.height, colour});
        int row = y + font.height / 2;
        int right = std::min(clip.right, x + TextWidth(font, s));
        int left = std::max(clip.left, x);
        if (row >= clip.top && row < clip.bottom && right > left) FillRect(px, left, row, right - left, 1, colour);
    }
    std::vector<Call> calls;
};

// A hook behind the box, as the save screen will be.
class Behind final : public IWinHook {
public:
    intptr_t OnMessage(WindowHandle, uint32_t message, uintptr_t wparam, intptr_t lparam) override {
        seen.push_back(WinMessage{message, wparam, lparam});
        if (box && cutAt && message == kMsgCommand && wparam == ((kEnChange << 16) | 100) &&
            box->Text().size() > static_cast<size_t>(cutAt + 1))
            box->SetText(box->Text().substr(0, cutAt));
        return 0;
    }
    int Count(uint32_t message, uintptr_t wparam) const {
        int n = 0;
        for (const WinMessage& m : seen) n += m.id == message && m.wparam == wparam;
        return n;
    }
    int Count(uint32_t message) const {
        int n = 0;
        for (const WinMessage& m : seen) n += m.id == message;
        return n;
    }
    std::vector<WinMessage> seen;
    CChildEditWnd* box = nullptr;
    int cutAt = 0;
};

constexpr uintptr_t kChanged = (kEnChange << 16) | 100;

class EditBoxTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        ASSERT_TRUE(Start());
        ASSERT_EQ(box.CreateEditBox(process->m_pWindow.get(), 512, 311, 256, 24, 100), 0);
        process->m_pWindow->Hooks().Add(&behind);
        behind.box = &box;
        pixels.assign(static_cast<size_t>(kScreenWidth) * kScreenHeight * 4, 0x55);
        canvas.pixels = PixelView{pixels.data(), kScreenWidth, kScreenHeight, kScreenWidth * 4, 4, nullptr};
        canvas.text = &text;
        box.SetCanvas(canvas);
    }
    void TearDown() override {
        if (process && process->m_pWindow) process->m_pWindow->Hooks().Remove(&behind);
        InputTest::TearDown();
    }
    void Focus() {
        box.Show(true);
        box.SetFocus();
    }
    // Presses and releases each named key, then handles the messages.
    void Press(const std::string& names) {
        std::string script;
        size_t i = 0;
        while (i < names.size()) {
            size_t j = names.find(' ', i);
            if (j == std::string::npos) j = names.size();
            std::string k = names.substr(i, j - i);
            script += "0 down " + k + "\n0 up " + k + "\n";
            i = j + 1;
        }
        Feed(script);
    }
    void Feed(const std::string& script) {
        Script(script);
        PumpAll();
    }
    uint32_t Pixel(int x, int y) const {
        uint32_t v;
        std::memcpy(&v, &pixels[(static_cast<size_t>(y) * kScreenWidth + x) * 4], 4);
        return v;
    }

    CChildEditWnd box;
    Behind behind;
    CellText text;
    std::vector<uint8_t> pixels;
    EditCanvas canvas;
};

TEST_F(EditBoxTest, TypingAndTheEditingKeys) {
    EXPECT_FALSE(box.IsVisible());
    EXPECT_EQ(box.Font().height, 20);
    EXPECT_EQ(box.Font().weight, 700);
    Focus();
    EXPECT_TRUE(window->TextInputOn());
    EXPECT_EQ(window->TextInputRect().left, 512);
    EXPECT_EQ(window->TextInputRect().bottom, 335);

    Feed("0 text aあb\n");
    EXPECT_EQ(box.Text(), Cp932("aあb"));
    Press("left backspace");  // the double-byte character goes whole
    EXPECT_EQ(box.Text(), "ab");
    EXPECT_EQ(box.Line().Caret(), 1);
    Press("home delete");
    EXPECT_EQ(box.Text(), "b");
    Press("end");
    Feed("0 text xyz\n");
    EXPECT_EQ(box.Text(), "bxyz");
    box.SelectAll();
    Feed("0 text 表\n");  // replaces the selection; its second byte is 0x5C
    EXPECT_EQ(box.Text(), Cp932("表"));
    Press("backspace backspace left delete");  // nothing left to delete
    EXPECT_EQ(box.Text(), "");
    Feed("0 text ☃x\n");  // a character without a CP932 form is dropped
    EXPECT_EQ(box.Text(), "x");

    // One notification per change of the text, none for caret moves.
    EXPECT_EQ(behind.Count(kMsgCommand, kChanged), 11);
    // The box's own keys and characters never reach the hooks behind it.
    EXPECT_EQ(behind.Count(plat::kMsgChar), 0);
    EXPECT_EQ(behind.Count(kMsgKeyDown), 0);
    EXPECT_EQ(behind.Count(kMsgKeyUp), 0);
}

TEST_F(EditBoxTest, SelectionsCollapseToTheirEnds) {
    Focus();
    box.SetText("abcdef");
    box.Line().SetSelection(4, 1);
    EXPECT_EQ(box.Line().SelectionStart(), 1);
    EXPECT_EQ(box.Line().SelectionEnd(), 4);
    Press("left");
    EXPECT_EQ(box.Line().Caret(), 1);
    EXPECT_EQ(box.Line().SelectionEnd(), 1);
    box.Line().SetSelection(1, 4);
    Press("right");
    EXPECT_EQ(box.Line().Caret(), 4);
    box.Line().SetSelection(2, 5);
    Press("delete");
    EXPECT_EQ(box.Text(), "abf");

    // Positions inside a double-byte character snap to its start.
    box.SetText(Cp932("aあい"));
    box.Line().SetSelection(2, 4);
    EXPECT_EQ(box.Line().SelectionStart(), 1);
    EXPECT_EQ(box.Line().SelectionEnd(), 3);
}

TEST_F(EditBoxTest, TabEnterAndSystemKeysGoToTheWindow) {
    Focus();
    Press("tab enter left");
    EXPECT_EQ(behind.Count(kMsgKeyDown, plat::kVkTab), 1);
    EXPECT_EQ(behind.Count(kMsgKeyDown, plat::kVkReturn), 1);
    EXPECT_EQ(behind.Count(kMsgKeyDown, plat::kVkLeft), 0);
    process->m_pWindow->Procedure(WinMessage{plat::kMsgSysKeyDown, 'S', 0});
    EXPECT_EQ(behind.Count(plat::kMsgSysKeyDown), 1);

    // Without the focus the box sees nothing and text input is off.
    box.SetText("ab");
    box.ReturnFocus();
    EXPECT_FALSE(window->TextInputOn());
    Feed("0 text zz\n");
    Press("backspace");
    EXPECT_EQ(box.Text(), "ab");
    EXPECT_EQ(behind.Count(kMsgKeyDown, plat::kVkBack), 1);
}

TEST_F(EditBoxTest, TheCompositionIsShownAndItsResultTyped) {
    Focus();
    box.SetText("ab");
    Feed("0 compose かな\n");
    ASSERT_TRUE(box.Ime()->Composing());
    int cursor = -1;
    EXPECT_EQ(box.Ime()->Composition(&cursor), Cp932("かな"));
    EXPECT_EQ(cursor, 4);
    EXPECT_EQ(box.Text(), "ab");
    // Keys while composing belong to the input method.
    Press("backspace");
    EXPECT_EQ(box.Text(), "ab");

    ASSERT_TRUE(box.NeedsPaint());
    box.Paint();
    bool shown = false;
    for (const CellText::Call& c : text.calls)
        if (c.text == Cp932("かな")) {
            shown = true;
            EXPECT_EQ(c.height, 16);         // the input method's font
            EXPECT_EQ(c.x, 512 + 2 + 2 * 10);  // at the caret, after "ab"
            // Underlined across its four cells of 8 pixels.
            EXPECT_EQ(Pixel(c.x, c.y + 15), 0u);
            EXPECT_EQ(Pixel(c.x + 31, c.y + 15), 0u);
        }
    EXPECT_TRUE(shown);

    Feed("0 text 仮名\n");
    EXPECT_FALSE(box.Ime()->Composing());
    EXPECT_EQ(box.Text(), Cp932("ab仮名"));
    EXPECT_TRUE(box.NeedsPaint());

    // A cancelled composition leaves the text as it was.
    Feed("0 compose x\n");
    EXPECT_TRUE(box.Ime()->Composing());
    Feed("0 compose\n");
    EXPECT_FALSE(box.Ime()->Composing());
    EXPECT_EQ(box.Text(), Cp932("ab仮名"));

    // Losing the focus ends a composition too.
    Feed("0 compose y\n");
    box.ReturnFocus();
    PumpAll();
    EXPECT_FALSE(box.Ime()->Composing());
    EXPECT_EQ(box.Text(), Cp932("ab仮名"));
}

TEST_F(EditBoxTest, ActivationClosesAndReopensTheInputMethod) {
    Focus();
    window->PostMessage(kMsgActivate, kActivateInactive, 0);
    PumpAll();
    EXPECT_FALSE(window->TextInputOn());
    window->PostMessage(kMsgActivate, kActivateActive, 0);
    PumpAll();
    EXPECT_TRUE(window->TextInputOn());
    EXPECT_EQ(window->TextInputRect().left, 512);
    // A box without the focus leaves text input alone.
    box.ReturnFocus();
    window->PostMessage(kMsgActivate, kActivateActive, 0);
    PumpAll();
    EXPECT_FALSE(window->TextInputOn());
}

TEST_F(EditBoxTest, PaintingTheBox) {
    box.SetText("abc");
    EXPECT_FALSE(box.NeedsPaint());  // hidden
    EXPECT_EQ(box.Paint().Width(), 0);
    EXPECT_EQ(Pixel(600, 320), 0x55555555u);

    Focus();
    box.SelectAll();
    ASSERT_TRUE(box.NeedsPaint());
    plat::Rect r = box.Paint();
    EXPECT_FALSE(box.NeedsPaint());
    EXPECT_EQ(r.left, 512);
    EXPECT_EQ(r.top, 311);
    EXPECT_EQ(r.Width(), 256);
    EXPECT_EQ(r.Height(), 24);
    const uint32_t white = ColourToPixel(CEditLine::kBackground);
    const uint32_t highlight = ColourToPixel(CEditLine::kHighlight);
    EXPECT_EQ(Pixel(512, 311), white);
    EXPECT_EQ(Pixel(767, 334), white);
    EXPECT_EQ(Pixel(768, 320), 0x55555555u);  // nothing outside the box
    EXPECT_EQ(Pixel(514 + 5, 313), highlight);  // text rows 313-332
    EXPECT_EQ(Pixel(514 + 5, 313 + 10), ColourToPixel(CEditLine::kHighlightText));
    EXPECT_EQ(Pixel(514 + 35, 313), white);

    // The caret after the text, without a selection.
    Press("end");
    box.Paint();
    EXPECT_EQ(Pixel(514 + 5, 313), white);
    EXPECT_EQ(Pixel(514 + 30, 313), 0u);
    EXPECT_EQ(Pixel(514 + 30, 332), 0u);
    // Without the focus: neither caret nor selection.
    box.SelectAll();
    box.ReturnFocus();
    box.Paint();
    EXPECT_EQ(Pixel(514 + 5, 313), white);
    EXPECT_EQ(Pixel(514 + 30, 313), white);
}

TEST_F(EditBoxTest, TheCaretStaysInsideALongLine) {
    Focus();
    box.SetText(std::string(40, 'w'));  // 400 pixels in a 252-pixel line
    box.Paint();
    EXPECT_EQ(Pixel(765, 313), 0u);  // the caret at the inner right edge
    Press("home");
    box.Paint();
    EXPECT_EQ(Pixel(514, 313), 0u);
    EXPECT_EQ(Pixel(765, 313), ColourToPixel(CEditLine::kBackground));
}

TEST_F(EditBoxTest, TheCanvasOriginPlacesTheBox) {
    // The centred mode: the box sits at client (832, 491), the display
    // screen's pixel (0, 0) at client (320, 180).
    Focus();
    box.SetPosition(832, 491, 256, 24);  // the composition moves along
    EditCanvas shifted = canvas;
    shifted.origin = plat::Point{320, 180};
    box.SetCanvas(shifted);
    plat::Rect r = box.Paint();
    EXPECT_EQ(r.left, 512);
    EXPECT_EQ(r.top, 311);
    EXPECT_EQ(window->TextInputRect().left, 832);
}

TEST_F(EditBoxTest, TheWindowMayCutTheTextOnEachChange) {
    behind.cutAt = 31;
    Focus();
    Feed("0 text " + std::string(40, 'a') + "\n");
    EXPECT_LE(box.Text().size(), 32u);
    EXPECT_GE(box.Text().size(), 31u);
    EXPECT_LE(box.Line().Caret(), static_cast<int>(box.Text().size()));

    box.SetText(Cp932("あいう"));
    char buf[4];
    EXPECT_EQ(box.GetText(buf, sizeof buf), 2);  // never half a character
    EXPECT_EQ(std::string(buf), Cp932("あ"));
}

TEST_F(EditBoxTest, TheBoxEndsWithItsWindow) {
    Focus();
    ASSERT_TRUE(window->TextInputOn());
    process.reset();
    EXPECT_FALSE(box.Exists());
    EXPECT_FALSE(box.HasFocus());
    EXPECT_FALSE(window->TextInputOn());
    box.Show(true);
    EXPECT_FALSE(box.IsVisible());
}

TEST_F(EditBoxTest, NoBoxWithoutAWindow) {
    plat::HeadlessWindow bare(clock);
    CWindow uncreated(&bare);
    CChildEditWnd other;
    EXPECT_EQ(other.CreateEditBox(&uncreated, 0, 0, 100, 20, 101), 2);
    EXPECT_FALSE(other.Exists());
}

TEST(InputScriptText, TextAndComposeTakeTheRestOfTheLine) {
    std::vector<plat::InputEvent> ev;
    std::string err;
    ASSERT_TRUE(plat::ParseInputScript("5 text hello  world \n6 compose かな\n7 compose\n8 down backspace\n9 press tab\n",
                                       ev, err))
        << err;
    ASSERT_EQ(ev.size(), 6u);
    EXPECT_EQ(ev[0].kind, plat::InputEvent::Text);
    EXPECT_EQ(ev[0].text, "hello  world");
    EXPECT_EQ(ev[1].kind, plat::InputEvent::Compose);
    EXPECT_EQ(ev[1].text, "かな");
    EXPECT_EQ(ev[2].text, "");
    EXPECT_EQ(ev[3].key, plat::kKeyBackspace);
    EXPECT_EQ(ev[4].key, plat::kKeyTab);
    EXPECT_FALSE(plat::ParseInputScript("10 text\n", ev, err));
    EXPECT_NE(err.find("line 1"), std::string::npos);
}

}  // namespace
