// Macros: definition, calls, keywords refused, and files loaded again.
#include "scriptfixture.h"

// Defines macros in scripts and checks where their lines end up and what calling them does. While
// a file loads, each definition is taken out of its numbered lines and the body is kept in the
// engine's macro list, which outlives the file. A call runs the body and comes back to the line
// after it, and one macro may call another. Further tests cover refused names, files that are
// loaded again, and bodies that are left by a jump or never closed.
TEST_F(ScriptTest, MacroBodiesRunFromTheirFirstLineAndReturn) {
    StartWith(
        "::START\nnop\nvar%n,%r\n"
        "^macro(\"inc\")\n%n+=1\n^if(%n==3)\n%r+=100\n^endi\n^endm\n"
        "^macro(\"twice\")\ninc\ninc\n^endm\n"
        "inc\ntwice\n%r+=1\n::END\n");
    // The definitions take no line numbers.
    EXPECT_EQ(Engine().Lines().Count(), 7u);
    EXPECT_STREQ(Engine().Lines().FindItem("4")->Str(), "inc");
    RunToIdle();
    // One direct call and two through twice make 3. The ^if in the body holds only on the third,
    // adding 100, and the last line adds 1.
    EXPECT_EQ(Int("n"), 3);
    EXPECT_EQ(Int("r"), 101);
    EXPECT_TRUE(boxes.boxes.empty());
    const NamedItem* inc = Engine().Macros().FindItem("inc");
    ASSERT_NE(inc, nullptr);
    // The body is stored with its ^endm as the last of five lines.
    EXPECT_EQ(inc->List()->Count(), 5u);
    EXPECT_STREQ(inc->List()->Tail()->Str(), "^endm");
}

TEST_F(ScriptTest, AKeywordIsRefusedAsAMacroName) {
    StartWith("::START\nnop\nvar%n\n^macro(\"wait\")\n%n+=1\n^endm\n::END\n");
    RunToIdle();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, "マクロ名設定エラー");
    EXPECT_EQ(boxes.boxes[0].text, "マクロ名にキーワード wait は使用できません。");
    // The body stayed in the file and ran as ordinary lines.
    EXPECT_EQ(Engine().Macros().FindItem("wait"), nullptr);
    EXPECT_EQ(Int("n"), 1);
    // The refused ^macro line itself takes no number, but its body line and its ^endm do: with
    // ::START, nop, var and ::END that makes 6.
    EXPECT_EQ(Engine().Lines().Count(), 6u);
}

TEST_F(ScriptTest, AFileLoadedAgainKeepsItsMacrosAndItsLineNumbers) {
    WriteText("OTHER",
              "::START\nnop\n^macro(\"inc\")\n%n+=100\n^endm\n"
              "^macro(\"dec\")\n%n-=1\n^endm\ninc\ndec\n^ret\n::END\n");
    StartWith("::START\nnop\nvar%n,%r\n^macro(\"inc\")\n%n+=1\n^endm\ninc\n^gsb(OTHER)\n%r=1\ninc\n::END\n");
    RunToIdle();
    // The return landed after the ^gsb, and the reloaded body stayed a macro.
    EXPECT_EQ(Int("r"), 1);
    // inc (+1), OTHER: inc (+1, the first definition stays), dec (-1), then inc (+1).
    EXPECT_EQ(Int("n"), 2);
    // The one box is for OTHER's second inc. Returning from the ^gsb loads START again and meets
    // its own definition of inc, which must pass without a message.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, "マクロ名設定エラー");
    EXPECT_EQ(boxes.boxes[0].text, "マクロ名 inc は既に使用されています。");
    EXPECT_EQ(Engine().Macros().Count(), 2u);
}

TEST_F(ScriptTest, MacroNamesFromGlobalsAndJumpsOutOfMacros) {
    // Set before the script is loaded, because the macro name is looked up while the definitions
    // are read.
    Engine().Globals().AddString("mname", "dyn");
    StartWith(
        "::START\nnop\nvar%n\n"
        "^macro(\"$mname\")\n%n+=5\n^endm\n"
        "^macro(\"leave\")\n^jp(out)\n%n+=1000\n^endm\n"
        "dyn\nleave\n%n+=1000\n:out\n%n+=1\n::END\n");
    RunToIdle();
    // 5 from dyn and 1 after :out. The ^jp leaves the macro for good, so neither 1000 is added and
    // just the bottom frame remains.
    EXPECT_EQ(Int("n"), 6);
    EXPECT_NE(Engine().Macros().FindItem("dyn"), nullptr);
    EXPECT_EQ(Engine().CallStack().Count(), 1u);
}

// The unclosed body must not swallow ::END, which stays a section. The call stands above the
// definition and still works, since definitions are collected at load; the body runs once and
// returns at its end.
TEST_F(ScriptTest, AMacroWithoutEndStopsBeforeTheFileEnd) {
    StartWith("::START\nnop\nvar%n\nloop\n^macro(\"loop\")\n%n+=1\n::END\n");
    EXPECT_NE(Engine().Sections().FindItem("END"), nullptr);
    RunToIdle();
    EXPECT_EQ(Int("n"), 1);
}
