// ReadLine: line kinds, comments, joining and the text-line messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/script/linereader.h"
#include "scriptfixture.h"

namespace {

struct Read {
    std::vector<std::string> lines;   // UTF-8
    std::vector<std::string> titles;  // message boxes shown
};

// `source` is UTF-8 with LF; it is read as CP932 with CR LF.
Read ReadAll(std::string_view source, int textMode) {
    std::string text;
    for (char c : source) {
        if (c == '\n') text += "\r\n";
        else text += c;
    }
    text = Sj(text);
    testsupport::BoxRecorder boxes;
    plat::SetMessageBoxes(&boxes);
    Read r;
    std::vector<char> out(kLineBufferSize);
    ScriptCursor cur{reinterpret_cast<const uint8_t*>(text.data()),
                     reinterpret_cast<const uint8_t*>(text.data() + text.size())};
    while (ReadLine(out.data(), cur, textMode)) r.lines.push_back(U8(out.data()));
    for (const testsupport::Box& s : boxes.boxes) r.titles.push_back(s.title);
    plat::SetMessageBoxes(nullptr);
    return r;
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(ReadLine, LineKindsCommentsAndNumbering) {
    struct Case {
        const char* source;
        Lines lines;
    } cases[] = {
        // A comment line takes no line; an empty one does.
        {"#note\n%a=1\n\n  # indented note\n^ret", {"%a=1", "", "^ret"}},
        // Spaces go, also inside quotes; '#' starts a comment.
        {"  title ( \"a b\" , 1 )  # caption\nwait(10)", {"title(\"ab\",1)", "wait(10)"}},
        // An unrecognised first character gives two empty lines.
        {"(x\n%a=1", {"", "", "%a=1"}},
        {"::START\n:loop\n!r\n$s=\"x\"\n_x\n9", {"::START", ":loop", "!r", "$s=\"x\"", "_x", "9"}},
        // Selections run over physical lines until "//".
        {"/はい/いいえ//残り\n%a", {"/はい/いいえ//", "%a"}},
        {"/はい/\n いいえ # note\n//\n%b", {"/はい/いいえ//", "%b"}},
        {"/はい/$v_1+x/", {"/はい/$v_1x/"}},
        // The end of the text ends a last line without CR LF.
        {"%a=1\n%b=2", {"%a=1", "%b=2"}},
        {"   ", {}},
    };
    for (const Case& c : cases) {
        Read r = ReadAll(c.source, 0);
        EXPECT_EQ(r.lines, c.lines) << c.source;
        EXPECT_TRUE(r.titles.empty()) << c.source;
    }
}

TEST(ReadLine, JoiningInTheThreeTextModes) {
    struct Case {
        const char* source;
        int mode;
        Lines lines;
    } cases[] = {
        {"あい\nうえ\n%a=1", 0, {"あい\\nうえ", "%a=1"}},
        {"あい\nうえ\n%a=1", 1, {"あい\\nうえ", "%a=1"}},
        {"あい\nうえ\n%a=1", 2, {"あい", "うえ", "%a=1"}},
        {"あ\n  @nい", 1, {"あ\\n@nい"}},
        {"あ\n\nい", 0, {"あ", "", "い"}},
        {"あ # note\nい", 0, {"あ\\nい"}},
        {"あ\n[名]い", 0, {"あ", "[名]い"}},
        // A name tag allows joining in every mode, and alone on its line it
        // runs on with no line break.
        {"[太郎]\n「やあ」", 2, {"[太郎]「やあ」"}},
        {"[太郎]「やあ」\nまた", 2, {"[太郎]「やあ」\\nまた"}},
        {"[太 郎]  \n\n「やあ」", 0, {"[太郎]", "", "「やあ」"}},
        // Escapes are kept as written.
        {"あ\\nい@pう@Fえ\\0お@i", 0, {"あ\\nい@pう@Fえ\\0お@i"}},
        {"あ@sname。", 0, {"あ@sname。"}},
        // A voice cue that reaches the line end goes on with the next line,
        // without a line break and without the joining check.
        {"@cV001\n「あ」", 2, {"@cV001「あ」"}},
        {"@c V 01 # cue\n「あ」", 0, {"@cV01「あ」"}},
    };
    for (const Case& c : cases) {
        Read r = ReadAll(c.source, c.mode);
        EXPECT_EQ(r.lines, c.lines) << c.source << " mode " << c.mode;
        EXPECT_TRUE(r.titles.empty()) << c.source;
    }
}

TEST(ReadLine, BadTextLines) {
    struct Case {
        const char* source;
        Lines lines;
        std::vector<std::string> titles;
    } cases[] = {
        {"[太郎\nあ", {"[太郎", "あ"}, {"デバッグ"}},
        {"[太郎]x。", {"[太郎]x", "。"}, {"デバッグ", "表示文字列が不正です。"}},
        {"あ@xい\n%a", {"あ", "%a"}, {"表示文字列が不正です"}},
        {"あa い\nう", {"あa", "い\\nう"}, {"表示文字列が不正です。"}},
    };
    for (const Case& c : cases) {
        Read r = ReadAll(c.source, 0);
        EXPECT_EQ(r.lines, c.lines) << c.source;
        EXPECT_EQ(r.titles, c.titles) << c.source;
    }
}

TEST(ReadLine, LimitsAndBrokenBytes) {
    // A command line stops at 65,535 bytes; the rest of its line is dropped.
    std::string big(70000, 'a');
    Read r = ReadAll(big + "\n%b", 0);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0].size(), 65535u);
    EXPECT_EQ(r.lines[1], "%b");

    // Joined text lines share the limit.
    std::string many;
    for (int i = 0; i < 40000; ++i) many += "あ\n";
    r = ReadAll(many + "\n%c", 0);
    ASSERT_FALSE(r.lines.empty());
    EXPECT_LE(Sj(r.lines[0]).size(), 65535u);
    EXPECT_EQ(r.lines.back(), "%c");

    // A lead byte without its second half never ends a line.
    std::vector<char> out(kLineBufferSize);
    const uint8_t text[] = {'%', 'a', 0x82, '\r', '\n', 0x82};
    ScriptCursor cur{text, text + sizeof text};
    ASSERT_EQ(ReadLine(out.data(), cur, 0), 1);
    EXPECT_STREQ(out.data(), "%a");
    testsupport::BoxRecorder boxes;
    plat::SetMessageBoxes(&boxes);
    ASSERT_EQ(ReadLine(out.data(), cur, 0), 1);
    EXPECT_STREQ(out.data(), "");
    EXPECT_EQ(ReadLine(out.data(), cur, 0), 0);
    plat::SetMessageBoxes(nullptr);

    // A NUL byte ends the text.
    const uint8_t withNul[] = {'%', 'a', '\r', '\n', 0, '%', 'b'};
    cur = {withNul, withNul + sizeof withNul};
    EXPECT_EQ(ReadLine(out.data(), cur, 0), 1);
    EXPECT_EQ(ReadLine(out.data(), cur, 0), 0);
}
