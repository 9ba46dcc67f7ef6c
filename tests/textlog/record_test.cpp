// Recording: entry rectangles, the newline rules, page splits by the
// page's maximum lines, "wbl" and "clrbacklog".
#include <string>

#include "platform/encoding.h"
#include "textlog_fixture.h"

namespace logtest {
namespace {

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

void ExpectRect(const ScreenRect& r, int left, int top, int right, int bottom) {
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.right, right);
    EXPECT_EQ(r.bottom, bottom);
}

TEST_F(TextLogTest, TheCommandNumbersAreTheScriptEngines) {
    Run("nop");
    EXPECT_EQ(script->Commands().Find("wbl"), textlogcmd::kWbl);
    EXPECT_EQ(script->Commands().Find("clrbacklog"), textlogcmd::kClrBacklog);
}

TEST_F(TextLogTest, EntriesStackDownThePageAndTheOneThatDoesNotFitStartsTheNext) {
    Configure();
    ASSERT_EQ(log.Window().m_nMaxLines, 5);
    for (int i = 0; i < 4; ++i) Record("あいう");
    // One line of text and two new lines each: lines 0, 2 and 4; the
    // fourth would take line 6.
    ExpectRect(log.Entry(0).m_Rect, kTextLeft, kTextTop, kTextLeft + 3 * kAdvance, kTextTop + 24);
    EXPECT_EQ(log.Entry(1).m_Rect.top, kTextTop + 2 * kLine);
    EXPECT_EQ(log.Entry(2).m_Rect.top, kTextTop + 4 * kLine);
    EXPECT_EQ(log.Entry(3).m_Rect.top, kTextTop);
    EXPECT_EQ(Text(0), "あいう");
    EXPECT_EQ(Text(1), "あいう");
    EXPECT_EQ(Text(2), "あいう\\f");
    EXPECT_EQ(Text(3), "あいう");
}

TEST_F(TextLogTest, WhereTheNextEntryStarts) {
    struct Case {
        const char* text;
        int mode;
        ScreenRect rect;   // of the entry
        int nextLeft, nextTop;
    };
    const int l = kTextLeft, t = kTextTop, a = kAdvance;
    const Case cases[] = {
        // Two new lines after a text outside TextMode 2.
        {"あいう", 0, {l, t, l + 3 * a, t + 24}, l, t + 2 * kLine},
        {"あいう", 1, {l, t, l + 3 * a, t + 24}, l, t + 2 * kLine},
        // TextMode 2: one new line, as the line holds characters.
        {"あいう", 2, {l, t, l + 3 * a, t + 24}, l, t + kLine},
        // ... and none after "\i": the next entry goes on on the same line.
        {"あいう\\i", 2, {l, t, l + 3 * a, t + 24}, l + 3 * a, t},
        // An empty line after "\n" still gets the two new lines.
        {"あいう\\n", 0, {l, t, l + 3 * a, t + 24}, l, t + 3 * kLine},
        // The speaker's name inline, the text on the next line.
        {"[太郎]あいう", 0, {l, t, l + 4 * a, t + kLine + 24}, l, t + 3 * kLine},
        // 25 characters wrap at 10 a line.
        {"あいうえおかきくけこさしすせそたちつてとなにぬねの", 0, {l, t, l + 10 * a, t + 2 * kLine + 24}, l,
         t + 4 * kLine},
        // Voice cues and prompts take no room; a heart takes a cell.
        {"あ\\cv001い\\pう", 0, {l, t, l + 3 * a, t + 24}, l, t + 2 * kLine},
        {"あ@1い", 0, {l, t, l + 3 * a, t + 24}, l, t + 2 * kLine},
        // An opening bracket never ends a line: "「" as the 10th moves down.
        {"あいうえおかきくけ「こ」", 0, {l, t, l + 9 * a, t + kLine + 24}, l, t + 3 * kLine},
    };
    Configure();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log.Clear();
        Record(c.text, c.mode);
        Record("か");
        ExpectRect(log.Entry(0).m_Rect, c.rect.left, c.rect.top, c.rect.right, c.rect.bottom);
        EXPECT_EQ(log.Entry(1).m_Rect.left, c.nextLeft);
        EXPECT_EQ(log.Entry(1).m_Rect.top, c.nextTop);
    }
}

TEST_F(TextLogTest, PageEndsAndEntriesTallerThanAPage) {
    Configure();
    // An entry that ends its page: the next one starts at the top, and no
    // second "\f" is added.
    Record("あ\\f");
    Record("い");
    EXPECT_EQ(Text(0), "あ\\f");
    EXPECT_EQ(log.Entry(1).m_Rect.top, kTextTop);
    // Six lines alone on a fresh page stay there (nothing before them to
    // close); the entry after them starts the next page.
    log.Clear();
    Record(Repeat("あ", 60));
    EXPECT_EQ(log.Entry(0).m_Rect.bottom, kTextTop + 5 * kLine + 24);
    Record("い");
    EXPECT_EQ(Text(0), Repeat("あ", 60) + "\\f");
    EXPECT_EQ(log.Entry(1).m_Rect.top, kTextTop);
}

TEST_F(TextLogTest, VoiceNamesAreCutTo31Bytes) {
    Configure();
    Record("あ", 0, std::string(40, 'v'));
    EXPECT_EQ(std::string(log.Entry(0).m_szVoice), std::string(31, 'v'));
    EXPECT_STREQ(log.NewestVoice(), std::string(31, 'v').c_str());
    Record("い");
    EXPECT_STREQ(log.NewestVoice(), "");
}

TEST_F(TextLogTest, ClrbacklogEmptiesTheLogAndTheSpeakersName) {
    Configure();
    Record("あ");
    Record("い");
    Run("[太郎]「こんにちは\nclrbacklog");
    ASSERT_EQ(plat::Cp932ToUtf8(messages.Name()), "太郎");
    words.wait = 0;
    Continue();
    EXPECT_EQ(log.Count(), 0);
    EXPECT_EQ(messages.Name(), "");
    // A new log starts at the top of its page.
    Record("う");
    EXPECT_EQ(log.Entry(0).m_Rect.top, kTextTop);
}

TEST_F(TextLogTest, WblSetsTheLogPage) {
    CellPicture("frame.bmp", 700, 200, {0x112233});
    CellPicture("b0.bmp", 60, 20, {0x0000FF, 0x00FF00, 0xFF0000});
    Run("wbl(1,600,190)\nwbl(2,40,20)\nwbl(4,20,10,6,2,99,10)\nwbl(5,5,6,300,100,8421504,50)\n"
        "wbl(6,\"frame.bmp\",3,4)\nwbl(9,\"b0.bmp\",3,900,600)\nwbl(10,77)");
    EXPECT_TRUE(boxLog.Take().empty());
    const MessageWindow& w = log.Window();
    EXPECT_EQ(w.m_nX, 40);
    EXPECT_EQ(w.m_nY, 20);
    EXPECT_EQ(w.m_nOriginX, 20);
    EXPECT_EQ(w.m_nOriginY, 10);
    EXPECT_EQ(w.m_cLineSpacing, 6);
    EXPECT_EQ(w.m_cCharSpacing, 2);
    EXPECT_EQ(w.m_nMaxChars, 10);
    // (190 - 2 x 10) / (6 + 24), whatever the fifth argument says.
    EXPECT_EQ(w.m_nMaxLines, 5);
    EXPECT_EQ(w.m_nAreaX, 5);
    EXPECT_EQ(w.m_nAreaY, 6);
    EXPECT_EQ(w.m_nAreaWidth, 300);
    EXPECT_EQ(w.m_nAreaHeight, 100);
    EXPECT_EQ(w.m_cAreaRed, 0x80);
    EXPECT_EQ(w.m_cAreaGreen, 0x80);
    EXPECT_EQ(w.m_cAreaBlue, 0x80);
    EXPECT_EQ(w.m_cAreaOpacity, 50);
    ASSERT_TRUE(w.HasFrame());
    EXPECT_EQ(w.m_nFrameX, 3);
    EXPECT_EQ(w.m_nFrameY, 4);
    // The page grows to its frame.
    EXPECT_EQ(w.m_nWidth, 700);
    EXPECT_EQ(w.m_nHeight, 200);
    const LogButton& b = log.Button(3);
    EXPECT_TRUE(b.Shown());
    EXPECT_EQ(b.m_nX, 900);
    EXPECT_EQ(b.m_nY, 600);
    EXPECT_EQ(b.CellHeight(), 20);
    EXPECT_EQ(log.Value(), 77);
    EXPECT_FALSE(log.IsOpen());
    // An empty name takes the button away again.
    Run("wbl(9,\"\",3,0,0)");
    EXPECT_FALSE(log.Button(3).Shown());
}

TEST_F(TextLogTest, WblZeroOpensTheLog) {
    Configure();
    Record("あ");
    Run("wbl(0)\nwbl(10,5)");
    EXPECT_TRUE(log.IsOpen());
    EXPECT_EQ(words.wait, uint32_t(kWaitTextLog));
    EXPECT_FALSE(host.titleReturn);
    EXPECT_EQ(log.Value(), 0);  // the script waits while the log is open
}

TEST_F(TextLogTest, WblWithWrongArgumentsSaysSoAndChangesNothing) {
    CellPicture("b0.bmp", 60, 20, {0x0000FF, 0x00FF00, 0xFF0000});
    struct Case {
        const char* line;
        const char* message;
    };
    const char* kSelector = "wbl に不正なセレクタが指定されました。";
    const char* kSlot = "wbl のボタン番号は 0 から 4 で指定してください。";
    const Case cases[] = {
        {"wbl", kSelector},
        {"wbl(3,1,2)", kSelector},
        {"wbl(11,1)", kSelector},
        {"wbl(-1,1)", kSelector},
        {"wbl(\"4\",1,2)", kSelector},
        {"wbl(9,\"b0.bmp\",5,0,0)", kSlot},
        {"wbl(9,\"b0.bmp\",-1,0,0)", kSlot},
        {"wbl(9,\"b0.bmp\",\"1\",0,0)", kSlot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Run(c.line);
        const auto boxes = boxLog.Take();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "デバッグ");
        EXPECT_EQ(boxes[0].text, c.message);
        EXPECT_FALSE(log.IsOpen());
        for (int i = 0; i < kLogButtonCount; ++i) EXPECT_FALSE(log.Button(i).Shown());
        EXPECT_EQ(log.Window().m_nWidth, 0);
    }
    // A selector 4 on a page without height or font leaves no lines
    // rather than a negative count.
    messages.Attributes().fontSize = 0;
    Run("wbl(4,20,10,0,0,0,10)");
    EXPECT_EQ(log.Window().m_nMaxLines, 0);
}

}  // namespace
}  // namespace logtest
