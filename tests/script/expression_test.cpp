// Token readers, integer expressions and conditions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/script/expression.h"
#include "engine/script/namedlist.h"
#include "engine/script/tokens.h"
#include "scriptfixture.h"

namespace {

// Checks the layers by which script text becomes values: readers that take one token and move the
// text pointer past it, then integer expressions and conditions built on them. The Tokens tests
// call the readers directly. The Evaluation tests go through this fixture, which supplies a small
// set of variables and records message boxes, since a bad expression is reported in a box and
// still yields a value. Both the value and the boxes therefore matter in the checks.
class Evaluation : public ::testing::Test {
protected:
    // The values are picked to tell cases apart: 3.5 lies just above the integer 3, and "ab" is a
    // prefix of "abc", so their order depends on length alone.
    void SetUp() override {
        plat::SetMessageBoxes(&boxes);
        vars.AddInt("a", 3);
        vars.AddReal("r", 3.5f);
        vars.AddInt("neg", -8);
        vars.AddString("s1", "ab");
        vars.AddString("s2", "abc");
        // The first byte, 0x82, is above 'z' (0x7A) only if bytes compare as unsigned; a condition
        // below relies on that.
        vars.AddString("hi", "\x82\xA0");  // a double-byte character
    }
    // The recorder is a member of the fixture, so it must be unhooked before the fixture goes
    // away.
    void TearDown() override { plat::SetMessageBoxes(nullptr); }

    // The evaluator moves its pointer as it reads; `rest` hands back where it stopped, so a test
    // can see how much text was consumed.
    int32_t Expr(const char* text, const char** rest = nullptr) {
        const char* p = text;
        int32_t v = EvalExpression(p, vars);
        if (rest) *rest = p;
        return v;
    }
    int Cond(const char* text) {
        const char* p = text;
        return EvalCondition(p, vars);
    }

    NamedList vars{true};
    testsupport::BoxRecorder boxes;
};

}  // namespace

// Among the cases: a leading 0 does not mean octal ("08" is 8), a lone "-" is consumed and counts
// as 0, and a value too large for 32 bits wraps, so 4294967297 gives 1. Reading stops at the first
// character that does not fit, as in "12AB".
TEST(Tokens, NumberValues) {
    struct Case {
        const char* text;
        int32_t value;
        size_t length;
    } cases[] = {
        {"0x1F", 31, 4},  {"-0x10", -16, 5}, {"~0", -1, 2},          {"08", 8, 2},
        {"12AB", 12, 4},  {"0XfF)", 255, 4}, {"-", 0, 1},            {"4294967297", 1, 10},
        {"-2147483648", INT32_MIN, 11},      {"1234567890123456789012345678901234", 0, 31},
    };
    for (const Case& c : cases) {
        const char* p = c.text;
        const int32_t value = ReadNumberValue(p);
        EXPECT_EQ(static_cast<size_t>(p - c.text), c.length) << c.text;
        // The 34-digit text is there for its length alone: the reader takes 31 characters and
        // leaves the rest. The value in its row is not compared.
        if (std::strlen(c.text) < 32) {
            EXPECT_EQ(value, c.value) << c.text;
            EXPECT_EQ(NumberValue(c.text), c.value) << c.text;
        }
    }
}

// The longer operator wins where both fit: "`=" has index 5 and "`" has 11. "<-3" must give just
// "<", so that the minus stays with the number. "!" is read as an operator but has no index, and
// "(" gives an empty one; both yield -1.
TEST(Tokens, OperatorsAndTheirIndexes) {
    struct Case {
        const char* text;
        const char* op;
        int index;
    } cases[] = {
        {"+=1", "+=", 0}, {"`=2", "`=", 5}, {"`2", "`", 11}, {"~=0", "~=", 15}, {"==1", "==", 20},
        {"!=1", "!=", 21}, {"<-3", "<", 24}, {"=\"", "=", 26}, {"!x", "!", -1},  {"(1", "", -1},
    };
    for (const Case& c : cases) {
        const char* p = c.text;
        char op[kOperatorSize];
        ReadOperator(p, op);
        EXPECT_STREQ(op, c.op) << c.text;
        EXPECT_EQ(OperatorIndex(op), c.index) << c.text;
    }
}

TEST(Tokens, NamesAndStringsStopAtTheirLimit) {
    testsupport::BoxRecorder boxes;
    plat::SetMessageBoxes(&boxes);
    char out[kTokenSize];

    const char* p = "ab_9\x82\xA0x(1)";
    // Four ASCII characters, two bytes of one double-byte character and the x make 7: lengths
    // count bytes.
    EXPECT_EQ(ReadName(p, out), 7u);
    EXPECT_STREQ(p, "(1)");

    std::string longName(300, 'n');
    p = longName.c_str();
    // The pointer stops with the copy, so the other 45 characters stay unread.
    EXPECT_EQ(ReadName(p, out), 255u);
    EXPECT_EQ(p - longName.c_str(), 255);

    p = "a\\\"b\\\\c\"rest";  // a\"b\\c" : quote and backslash escaped
    // The length is that of the result, with escapes resolved, and the closing quote is consumed
    // but not counted.
    EXPECT_EQ(ReadQuoted(p, out), 5u);
    EXPECT_STREQ(out, "a\"b\\c");
    EXPECT_STREQ(p, "rest");

    // A second byte 0x5C is part of its character, not an escape.
    p = "\x95\x5C\"";
    EXPECT_EQ(ReadQuoted(p, out), 2u);
    EXPECT_STREQ(p, "");

    std::string longString(400, 's');
    p = longString.c_str();
    // Too long for the buffer, so the reader stops at 255 and reports it.
    EXPECT_EQ(ReadQuoted(p, out), 255u);
    // Unterminated and ending in a backslash: stops at the NUL.
    p = "ab\\";
    EXPECT_EQ(ReadQuoted(p, out), 2u);
    EXPECT_EQ(*p, 0);

    // One box for the long name and one for the long string. The unterminated short string above
    // raised none.
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].title, "トークン取得エラー");
    EXPECT_EQ(boxes.boxes[1].title, "文字列取得エラー");
    EXPECT_EQ(boxes.boxes[1].text, std::string(255, 's'));
    plat::SetMessageBoxes(nullptr);
}

// Precedence differs from C: in 6&3+1 the & binds first, giving 2+1=3, where C would compute
// 6&4=4. The backquote is power, and a negative exponent gives 0. Division cuts toward zero, a
// real variable loses its fraction (!r*2 is 6), and an unknown variable reads as 0 without a
// message. INT32_MIN divided by -1 has no 32-bit result and would be undefined in plain C++, so
// its outcome is pinned here.
TEST_F(Evaluation, Expressions) {
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {
        {"2`10", 1024},     {"2`-1", 0},       {"10-2-3", 5},        {"2+3*4", 14},         {"6&3+1", 3},
        {"1+2&3", 3},       {"(1+2)*3", 9},    {"-7/2", -3},         {"-7%3", -1},          {"7%-3", 1},
        {"%a*%a", 9},       {"!r*2", 6},       {"%missing+1", 1},    {"%neg/%a", -2},       {"0x10|1", 17},
        {"5^1", 4},         {"~0&255", 255},   {"3-(1)", 2},         {"-(1)", 0},           {"2147483647+1", INT32_MIN},
        {"-2147483648/-1", INT32_MIN},         {"-2147483648%-1", 0}, {"2`40", INT32_MIN}, {"(((((4)))))", 4},
    };
    for (const Case& c : cases) EXPECT_EQ(Expr(c.text), c.value) << c.text;
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(Evaluation, ExpressionErrorsGoOn) {
    // Dividing by zero gives 1 and the rest is still computed, hence 2 for 7/0+1; the remainder by
    // zero gives 0.
    EXPECT_EQ(Expr("7/0"), 1);
    EXPECT_EQ(Expr("7%0"), 0);
    EXPECT_EQ(Expr("7/0+1"), 2);
    const char* rest = nullptr;
    EXPECT_EQ(Expr("(1+2x", &rest), 3);  // the 'x' is skipped in place of ')'
    EXPECT_STREQ(rest, "");
    EXPECT_EQ(Expr("?5", &rest), 0);     // a malformed factor consumes nothing
    EXPECT_STREQ(rest, "?5");
    std::vector<std::string> titles;
    for (const testsupport::Box& s : boxes.boxes) titles.push_back(s.title);
    // Three divisions by zero and one missing bracket. The malformed "?5" shows no box.
    EXPECT_EQ(titles, (std::vector<std::string>{"ゼロ除算エラー", "ゼロ除算エラー", "ゼロ除算エラー", "文法エラー"}));
    EXPECT_EQ(boxes.boxes[0].text, "式の記述に誤りがあります。正しい値は返りません。");
    EXPECT_EQ(boxes.boxes[3].text, "閉じカッコが見つかりません。");

    // Deep nesting neither recurses without end nor reads past the line.
    std::string deep(65535, '(');
    // This comes after the box checks, so messages it may raise do not disturb them.
    EXPECT_EQ(Expr(deep.c_str()), 0);
}

// Unlike in expressions, reals keep their fraction here: %a==!r is false because 3 is compared
// with 3.5. In "%a>-1" and "%neg<-7" the minus must go to the number, not to the operator.
TEST_F(Evaluation, Conditions) {
    struct Case {
        const char* text;
        int result;
    } cases[] = {
        {"%a==3", 1},        {"%a!=3", 0},         {"%a==!r", 0},        {"%a<!r", 1},        {"!r>3", 1},
        {"!r>=3.5", 1},      {"%a<=3", 1},         {"%a>-1", 1},         {"%neg<-7", 1},      {"5==5", 1},
        {"%missing==0", 1},  {"$s1<$s2", 1},       {"$s2>$s1", 1},       {"$s1==\"ab\"", 1},  {"\"ab\"!=$s1", 0},
        {"$hi>\"z\"", 1},    {"$missing==\"\"", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(Cond(c.text), c.result) << c.text;
    EXPECT_TRUE(boxes.boxes.empty());

    // Strings have no <=, and a single = is no comparison for numbers. Both give 0 with a box,
    // although "ab" does sort before "abc" and %a is 3.
    EXPECT_EQ(Cond("$s1<=$s2"), 0);
    EXPECT_EQ(Cond("%a=3"), 0);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].text, "文字列の関係演算に使えない演算子が使用されています。");
    EXPECT_EQ(boxes.boxes[1].text, "数値の関係演算に使えない演算子が使用されています。");
    EXPECT_EQ(boxes.boxes[1].title, "デバッグ");
}
