/*
 * Checks how a parenthesised argument list is turned into ten typed cells. Each test parses a text
 * against small tables of variables and constants, then compares the cell types, the values, the
 * place where parsing stopped and the message boxes raised. The boxes go to a recorder, so an
 * error shows up as data the test can count and read.
 */
#include <gtest/gtest.h>

#include "engine/script/arguments.h"
#include "engine/script/constants.h"
#include "engine/script/namedlist.h"
#include "scriptfixture.h"

namespace {

class Arguments : public ::testing::Test {
protected:
    void SetUp() override {
        plat::SetMessageBoxes(&boxes);
        DeclareNamedConstants(constants);
        vars.AddInt("n", 42);
        vars.AddReal("r", 1.5f);
        vars.AddString("s", "text");
        std::memset(&cells, 0x5A, sizeof cells);  // stale values must be cleared
    }
    // The recorder is a member of the fixture, so it has to be unhooked before it is destroyed.
    void TearDown() override { plat::SetMessageBoxes(nullptr); }
    const char* Parse(const char* text) {
        // The parser advances the pointer it is given, so returning it shows how much text was
        // consumed.
        const char* p = text;
        ParseArguments(p, vars, constants, cells);
        return p;
    }
    // Gives one character per cell, the type code itself or a dot for an unused cell, so (1,"a")
    // reads as %$ and eight dots.
    std::string Types() const {
        std::string t;
        for (int i = 0; i < kArgumentCount; ++i) t += cells.type[i] ? static_cast<char>(cells.type[i]) : '.';
        return t;
    }

    NamedList vars{true}, constants{true};
    CArgumentCells cells;
    testsupport::BoxRecorder boxes;
};

}  // namespace

TEST_F(Arguments, EveryKindOfArgument) {
    const char* rest = Parse("(%n,!r,$s,\"q\",'x\",-5,~0,0x10,CENTER,EF_RRL)rest");
    EXPECT_STREQ(rest, "rest");
    EXPECT_EQ(Types(), "%!$$$%%%%%");
    EXPECT_EQ(cells.Int(0), 42);
    EXPECT_FLOAT_EQ(cells.Real(1), 1.5f);
    EXPECT_STREQ(cells.Str(2), "text");
    EXPECT_STREQ(cells.Str(3), "q");
    EXPECT_STREQ(cells.Str(4), "x");  // a single quote opens, a double quote closes
    EXPECT_EQ(cells.Int(5), -5);
    EXPECT_EQ(cells.Int(6), -1);
    EXPECT_EQ(cells.Int(7), 16);
    EXPECT_EQ(cells.Int(8), 0xFFF1);
    EXPECT_EQ(cells.Int(9), 17);
    EXPECT_EQ(cells.Count(), 10);
    EXPECT_TRUE(boxes.boxes.empty());  // exactly ten: no message
}

TEST_F(Arguments, NoListAndTheEleventhArgument) {
    EXPECT_STREQ(Parse("rest"), "rest");
    EXPECT_EQ(Types(), "..........");
    EXPECT_EQ(cells.Int(3), 0);

    // The surplus arguments raise a single box between them, and parsing runs to the end of the
    // text, so even the x after the bracket is consumed.
    EXPECT_STREQ(Parse("(1,2,3,4,5,6,7,8,9,10,11,12)x"), "");
    EXPECT_EQ(cells.Count(), 10);
    EXPECT_EQ(cells.Int(9), 10);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "パラメータが多すぎます。以降のパラメータは捨てられます。");
}

// An undeclared variable still takes an integer cell and parsing goes on, hence two cells in the
// first case. An unknown constant ends the list, so the 2 after NOSUCH is never stored. A plus is
// not read as a sign: +2 is looked up as a constant with an empty name.
TEST_F(Arguments, BadVariablesAndConstants) {
    struct Case {
        const char* text;
        const char* types;
        const char* message;
    } cases[] = {
        {"(%nothere,1)", "%%........", "引数リスト中の変数%nothereは宣言されていません。"},
        {"(%s)", "%.........", "引数リスト中の変数%sの型が不正です。"},
        {"(1,NOSUCH,2)", "%.........", "名前付き定数 NOSUCH は定義されていません。"},
        {"(1,+2)", "%.........", "名前付き定数  は定義されていません。"},
    };
    for (const Case& c : cases) {
        // Boxes pile up across parses, so they are cleared to let each case count its own.
        boxes.boxes.clear();
        Parse(c.text);
        EXPECT_EQ(Types(), c.types) << c.text;
        ASSERT_EQ(boxes.boxes.size(), 1u) << c.text;
        EXPECT_EQ(boxes.boxes[0].text, c.message);
        EXPECT_EQ(boxes.boxes[0].title, "デバッグ");
    }
    // The mistyped variable's value is still copied by its own type.
    Parse("(%s)");
    EXPECT_STREQ(cells.Str(0), "text");

    // A constant that holds a list has no value to pass. The parse stops there with one box, and
    // the 1 behind it gets no cell.
    NamedList odd(true);
    odd.AddList("LIST");
    const char* p = "(LIST,1)";
    boxes.boxes.clear();
    ParseArguments(p, vars, odd, cells);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "名前付き定数 LIST の値が不正です。");
    EXPECT_EQ(cells.Count(), 0);
}
