// Preparing text statements: the escapes as a table, with a variable
// lookup that knows "who" and "n".
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/message/statement.h"
#include "platform/encoding.h"

namespace {

struct StatementCase {
    const char* line;  // UTF-8
    const char* text;  // the statement text, UTF-8
    const char* name;
    int chars;
    bool ended;
};

bool Lookup(std::string_view name, std::string& value) {
    if (name == "who") value = plat::Cp932("花子");
    else if (name == "n") value = "12";
    else return false;
    return true;
}

TEST(Statement, PreparesEveryEscape) {
    const StatementCase cases[] = {
        {"あいう", "あいう", "", 3, false},
        {"あ\\nい@Nう", "あ\\nい@Nう", "", 3, false},
        {"あ\\pい", "あ\\pい", "", 2, false},
        {"あ\\fいう", "あ\\f", "", 1, true},           // a page end drops the rest
        {"あ@Iいう", "あ@I", "", 1, true},
        {"\\cv001あ", "\\cv001あ", "", 1, false},      // the cue is kept for the typing
        {"@Cab[x]い", "@Cab[x]い", "x", 1, false},     // a name tag ends the cue
        {"\\swhoさん", "花子さん", "", 4, false},     // substituted characters count too
        {"残り\\snです", "残り12です", "", 4, false},
        {"\\smissingだ", "だ", "", 1, false},          // an unknown variable gives nothing
        {"[太郎]「あ」", "[太郎]「あ」", "太郎", 3, false},
        {"[\\swho]「あ」", "[花子]「あ」", "花子", 3, false},
        {"\\1\\0あ", "\\1\\0あ", "", 1, false},        // hearts pass through
        {"あ\\", "あ", "", 1, false},                  // a lone introducer means nothing
        {"", "", "", 0, false},
    };
    for (const StatementCase& c : cases) {
        PreparedStatement s;
        PrepareStatement(plat::Cp932(c.line).c_str(), Lookup, s);
        EXPECT_EQ(plat::Cp932ToUtf8(s.text), c.text) << c.line;
        EXPECT_EQ(plat::Cp932ToUtf8(s.name), c.name) << c.line;
        EXPECT_EQ(s.hasName, c.name[0] != 0) << c.line;
        EXPECT_EQ(s.charCount, c.chars) << c.line;
        EXPECT_EQ(s.ended, c.ended) << c.line;
    }
}

TEST(Statement, CutsLongCuesNamesAndTexts) {
    PreparedStatement s;
    const std::string cue(40, 'a');
    PrepareStatement(("\\c" + cue).c_str(), nullptr, s);
    // The cue keeps 31 bytes; the rest is plain text after it.
    EXPECT_EQ(VoiceCueLength(s.text.c_str() + 2), kVoiceCueMax);
    EXPECT_EQ(s.text, "\\c" + cue);

    const std::string longName(400, 'n');
    PrepareStatement(("[" + longName + "]").c_str(), nullptr, s);
    EXPECT_EQ(s.name.size(), kNameMax);

    // A text of 40,000 double-byte characters is cut whole at the limit.
    std::string huge;
    for (int i = 0; i < 40000; ++i) huge += "\x82\xA0";
    PrepareStatement(huge.c_str(), nullptr, s);
    EXPECT_LE(s.text.size(), kStatementMax);
    EXPECT_EQ(s.text.size() % 2, 0u);
}

}  // namespace
