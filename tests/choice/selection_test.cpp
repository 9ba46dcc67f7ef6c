// Selections: layout, hover, keys and the answer in reg.
#include <algorithm>
#include <string>

#include "choice_fixture.h"
#include "platform/encoding.h"

namespace {

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

}  // namespace

TEST_F(ChoiceTest, ThreeChoicesStackByLineHeight) {
    // A slash starts each choice and a double slash closes the list.
    Run("/はい/いいえ/たぶん//");
    ASSERT_EQ(words.wait, uint32_t(kWaitSelection));
    CSelection& s = choices.Selection();
    ASSERT_EQ(s.Count(), 3);
    EXPECT_EQ(s.Highlight(), -1);
    EXPECT_EQ(host.readMarks, 1);
    // One line is 30 pixels high, font 24 plus spacing 6, and the first choice starts at the
    // window's text origin, y = 30.
    const int ys[] = {30, 60, 90};
    for (int m = 0; m < 3; ++m) {
        EXPECT_EQ(s.At(m).m_nX, 40);
        EXPECT_EQ(s.At(m).m_nY, ys[m]);
        // The width is that of a full line, 20 characters of 24 pixels, and does not depend on the
        // text.
        EXPECT_EQ(s.At(m).m_nWidth, 480);
        EXPECT_EQ(s.At(m).m_nHeight, 30);
    }
    EXPECT_EQ(plat::Cp932ToUtf8(s.At(1).m_szText), "いいえ");
    ScreenRect r;
    // At gives positions inside the window; ChoiceRect adds the window position and fails for an
    // index past the last choice.
    ASSERT_TRUE(s.ChoiceRect(2, r));
    EXPECT_EQ(r.left, kWindowX + 40);
    EXPECT_EQ(r.top, kWindowY + 90);
    EXPECT_EQ(r.right, kWindowX + 40 + 480);
    EXPECT_EQ(r.bottom, kWindowY + 120);
    EXPECT_FALSE(s.ChoiceRect(3, r));
}

TEST_F(ChoiceTest, LongChoiceWrapsAndPushesTheNextDown) {
    Run("/" + Repeat("あ", 25) + "/" + Repeat("い", 3) + "/う//");
    CSelection& s = choices.Selection();
    ASSERT_EQ(s.Count(), 3);
    // 25 characters at 20 a line need two lines, so 60 pixels. The second choice then starts at 30
    // + 60 = 90 and the third at 120.
    EXPECT_EQ(s.At(0).m_nHeight, 60);
    EXPECT_EQ(s.At(1).m_nY, 30 + 30 + 30);
    EXPECT_EQ(s.At(2).m_nY, 30 + 60 + 30);
}

TEST_F(ChoiceTest, HoverFollowsThePointerAndAClickAnswersInReg) {
    // The btn line only serves to show, at the end, that the script resumes after the answer.
    Run("/はい/いいえ/たぶん//\nbtn(1,0)");
    CSelection& s = choices.Selection();
    ScreenRect r;
    ASSERT_TRUE(s.ChoiceRect(1, r));
    choices.FrameUpdate(r.left + 10, r.top + 5);
    EXPECT_EQ(s.Highlight(), 1);
    choices.FrameUpdate(5, 5);
    // Leaving every choice drops the highlight instead of keeping the last one.
    EXPECT_EQ(s.Highlight(), -1);

    // Outside every choice the selection stays open.
    EXPECT_FALSE(choices.Click(r.right + 5, r.top + 5));
    EXPECT_EQ(words.wait, uint32_t(kWaitSelection));
    // No answer was written, so reg still has its initial type.
    EXPECT_EQ(Reg()->type, kTypeString);

    // Set to a mode other than typing so that the return to typing after the answer can be seen.
    words.displayMode = kDisplayPageAtOnce;
    ASSERT_TRUE(s.ChoiceRect(2, r));
    EXPECT_TRUE(choices.Click((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    EXPECT_EQ(words.wait, 0u);
    EXPECT_EQ(Reg()->type, kTypeInt);
    // Answers count from 0, so the third choice gives 2.
    EXPECT_EQ(Reg()->Int(), 2);
    EXPECT_EQ(s.Count(), 0);
    EXPECT_EQ(s.Highlight(), -1);
    EXPECT_EQ(host.windowClears, 1);
    ASSERT_EQ(host.log.size(), 1u);
    EXPECT_EQ(plat::Cp932ToUtf8(host.log[0]), "たぶん");
    EXPECT_TRUE(messages.PageText().empty());
    EXPECT_EQ(words.displayMode, kDisplayTyping);
    // The script goes on after the answer.
    Continue();
    EXPECT_EQ(choices.Buttons().Count(), 1);
}

TEST_F(ChoiceTest, TextModeTwoEndsTheLoggedChoiceWithAPageMark) {
    words.textMode = 2;
    Run("/はい/いいえ//");
    choices.Selection().Choose(0);
    ASSERT_EQ(host.log.size(), 1u);
    // The mark is the two characters backslash and f, not a form feed.
    EXPECT_EQ(plat::Cp932ToUtf8(host.log[0]), "はい\\f");
}

TEST_F(ChoiceTest, UpAndDownMoveTheHighlightAndThePointer) {
    Run("/はい/いいえ/たぶん//");
    CSelection& s = choices.Selection();
    struct Step {
        bool up;
        int highlight;
    };
    // From no highlight both keys take the first; the ends stop.
    const Step steps[] = {{true, 0}, {false, 1}, {false, 2}, {false, 2}, {true, 1}, {true, 0}, {true, 0}};
    // The list clamps where the button keys wrap, and Key reports the press as handled even when
    // the highlight cannot move.
    for (const Step& step : steps) {
        EXPECT_TRUE(choices.Key(step.up, 0, 0));
        EXPECT_EQ(s.Highlight(), step.highlight);
        ScreenRect r;
        ASSERT_TRUE(s.ChoiceRect(step.highlight, r));
        // The pointer is put just inside the choice, 4 pixels from the left and bottom edges, so
        // that it rests on the choice it stands for. RestoreSelectionCursor stops one pixel
        // higher.
        EXPECT_EQ(host.pointer, std::make_pair(r.left + 4, r.bottom - 4));
    }
    choices.RestoreSelectionCursor();
    ScreenRect first;
    ASSERT_TRUE(s.ChoiceRect(0, first));
    EXPECT_EQ(host.pointer, std::make_pair(first.left + 4, first.bottom - 5));
}

TEST_F(ChoiceTest, ChoicesAreGreyAndTheHighlightInTheTextColour) {
    SetScreenFont(screens[3], plat::Cp932("ＭＳ ゴシック").c_str(), 24);
    Run("/はい/いいえ//");
    // Returns the highest blue value in the choice's rectangle. The scene's blue is 0x60, below
    // both text colours, so the maximum comes from the glyphs: 0xC0 for grey, 0xFF for the
    // highlight.
    auto brightest = [&](int index) {
        ScreenRect r;
        EXPECT_TRUE(choices.Selection().ChoiceRect(index, r));
        uint32_t m = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) m = std::max(m, Display(x, y) & 0xFF);
        return m;
    };
    EXPECT_EQ(brightest(0), 0xC0u);
    EXPECT_EQ(brightest(1), 0xC0u);
    choices.Key(false, 0, 0);
    EXPECT_EQ(brightest(0), 0xFFu);
    EXPECT_EQ(brightest(1), 0xC0u);
    choices.Key(false, 0, 0);
    EXPECT_EQ(brightest(0), 0xC0u);
    EXPECT_EQ(brightest(1), 0xFFu);
}

TEST_F(ChoiceTest, HighlightRedrawRestoresTheChoiceArea) {
    Run("/はい/いいえ//");
    CSelection& s = choices.Selection();
    ScreenRect r;
    ASSERT_TRUE(s.ChoiceRect(0, r));
    // A mark in the display inside the choice that the scene screen lacks.
    const int mx = r.right - 2, my = r.bottom - 2;
    FillRect(screens[3]->View(), mx, my, 1, 1, 0x0000FF);
    // Changing the highlight copies the choice's area from the scene before drawing the text, so
    // the mark disappears. Without that copy the old glyphs would remain under the new ones.
    choices.FrameUpdate(r.left + 1, r.top + 1);
    EXPECT_EQ(s.Highlight(), 0);
    EXPECT_EQ(Display(mx, my), 0x204060u);  // the scene colour as 0xRRGGBB
}

TEST_F(ChoiceTest, SelectionWithoutAWindowOrWithTooManyChoices) {
    messages.Windows().SetCurrent(-1);
    choices.ShowSelection("/A/B//");
    // Without a current window the selection is only reported; opening the wait would leave
    // nothing to click on.
    EXPECT_EQ(words.wait, 0u);
    auto boxes = boxLog.Take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "デバッグ");
    EXPECT_EQ(boxes[0].text, "PND_SLCT がアクティブなウィンドウのない状態で発行されました。");
    // The wait is set by hand to send the key to the selection, which again finds no window and
    // reports it.
    words.wait = kWaitSelection;
    choices.Key(false, 0, 0);
    EXPECT_EQ(boxLog.Take().size(), 1u);
    words.wait = 0;

    messages.Windows().SetCurrent(0);
    std::string line;
    // Builds 17 choices, A to Q, more than the list holds. The surplus is reported and the choices
    // before it are kept.
    for (int i = 0; i < 17; ++i) line += "/" + std::string(1, char('A' + i));
    choices.ShowSelection((line + "//").c_str());
    EXPECT_EQ(choices.Selection().Count(), kMaxChoices);
    EXPECT_EQ(boxLog.Take().size(), 1u);
    // A text past 255 bytes is cut at a character.
    choices.Selection().Clear();
    // Each of these characters takes two bytes in code page 932, 400 in all. A cut at 255 would
    // split the 128th, so 127 whole characters, 254 bytes, remain.
    const std::string longText = plat::Cp932(Repeat("あ", 200));
    choices.ShowSelection(("/" + longText + "//").c_str());
    EXPECT_EQ(std::string(choices.Selection().At(0).m_szText).size(), 254u);
}
