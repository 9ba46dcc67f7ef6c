// Control structures, jumps and subroutines, sub-labels and frames.
#include "scriptfixture.h"

namespace {

// Runs short scripts through the engine and checks which lines ran by the values left in script
// variables, mostly sums whose digits tell the branches apart. StartWith loads a script; from
// there a test either runs it to the end with RunToIdle or steps it with ExecuteLine or RunFrame
// to look at the state in between. The helper here joins the names of the call stack's frames from
// head to tail, each followed by ";", so a stack back at its base reads "top;". Tests that run
// several scripts reset the engine between them.
std::string Frames(CScriptEngine& e) {
    std::string s;
    for (const NamedItem* p = e.CallStack().Head(); p; p = p->next) s += std::string(p->Name()) + ";";
    return s;
}

}  // namespace

// With %a at 1 the nested ^if must pick 11 and its own ^else must not be taken for a branch of the
// outer block. With 4 no condition holds and the outer ^else gives 40. %after shows that the run
// goes on behind the outer ^endi.
TEST_F(ScriptTest, IfElifElseRunsExactlyOneBranch) {
    const char* body =
        "^if(%a==1)\n"
        "  ^if(%a==1)\n"
        "    %r=11\n"
        "  ^else\n"
        "    %r=12\n"
        "  ^endi\n"
        "^elif(%a==2)\n"
        "  %r=20\n"
        "^elif(%a==3)\n"
        "  %r=30\n"
        "^else\n"
        "  %r=40\n"
        "^endi\n"
        "%after=1\n";
    for (auto [a, r] : {std::pair{1, 11}, {2, 20}, {3, 30}, {4, 40}}) {
        engine.reset();
        StartWith("::START\nnop\nvar%a,%r,%after\n%a=" + std::to_string(a) + "\n" + body + "::END\n");
        RunToIdle();
        EXPECT_EQ(Int("r"), r) << a;
        EXPECT_EQ(Int("after"), 1) << a;
    }
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ScriptTest, SubLabelsFollowBlocksLabelsAndSections) {
    // Line numbers:            1        2   3     4        5             6       7
    StartWith("::START\nnop\nvar%a\n:here\n^if(%a==0)\n%a=1\n^endi\n^sw(%a)\n^case(1)\n^ends\n::END\n");
    const char* expected[] = {"", "", "here", "^if5", "^if5", "^if7", "^sw9", "^sw10"};
    for (const char* sub : expected) {
        EXPECT_EQ(SubLabel(), sub) << Engine().LineNumber();
        Engine().ExecuteLine();
    }
    // The read history knows each key with the highest line run under it
    // (a line is recorded under the sub-label in force before it runs).
    const NamedList& h = Engine().ReadHistory().List();
    EXPECT_EQ(h.FindItem("START,START,")->Int(), 4);
    EXPECT_EQ(h.FindItem("START,START,here")->Int(), 5);
    EXPECT_EQ(h.FindItem("START,START,^if5")->Int(), 7);
    EXPECT_EQ(h.FindItem("START,START,^if7")->Int(), 8);
    EXPECT_EQ(h.FindItem("START,START,^sw9")->Int(), 10);
}

// For %n=2 the inner ^sw finds no match for "yes" and must skip to its own ^ends, not the outer
// one; %r then stays 2, as reaching the next branch, ^df, ends the case. The second switch
// compares strings and has to pass over "x" to reach "yes", giving %t=2.
TEST_F(ScriptTest, SwitchesOnIntegersAndStrings) {
    const char* body =
        "^sw(%n)\n"
        "^case(1)\n%r=1\n"
        "^case(2)\n%r=2\n  ^sw($s)\n  ^case(\"in\")\n  %r=99\n  ^ends\n"
        "^df\n%r=9\n"
        "^case(3)\n%r=3\n"
        "^ends\n"
        "^sw($s)\n^case(\"x\")\n%t=1\n^case(\"yes\")\n%t=2\n^ends\n"
        "%after=1\n";
    // The default comes before case 3: in line order it wins.
    for (auto [n, r] : {std::pair{1, 1}, {2, 2}, {3, 9}, {7, 9}}) {
        engine.reset();
        StartWith("::START\nnop\nvar%n,%r,%t,%after,$s\n$s=\"yes\"\n%n=" + std::to_string(n) + "\n" + body +
                  "::END\n");
        RunToIdle();
        EXPECT_EQ(Int("r"), r) << n;
        EXPECT_EQ(Int("t"), 2) << n;
        EXPECT_EQ(Int("after"), 1) << n;
    }
    // No matching case and no default: on after ^ends.
    engine.reset();
    // %r starts at 0, so 10 means the case body was skipped; 11 would mean that it ran.
    StartWith("::START\nnop\nvar%n,%r\n%n=5\n^sw(%n)\n^case(1)\n%r=1\n^ends\n%r+=10\n::END\n");
    RunToIdle();
    EXPECT_EQ(Int("r"), 10);
}

// Each row names the variable to check and its final value. The second row has a condition that is
// false at once, so its body never runs. In the ^cont row five rounds run but the one with %i==2
// skips the count, leaving 4. The nested row sets %j back in each outer round, so 3 times 4 gives
// 12.
TEST_F(ScriptTest, WhileLoopsWithBreakAndContinue) {
    struct Case {
        const char* body;
        const char* var;
        int32_t value;
    } cases[] = {
        {"^wh(%i<3)\n%i+=1\n%n+=1\n^endw\n", "n", 3},
        {"^wh(%i>0)\n%n=99\n^endw\n", "n", 0},
        {"^wh(%i<10)\n%i+=1\n^if(%i==4)\n^brk\n^endi\n^endw\n", "i", 4},
        {"^wh(%i<5)\n%i+=1\n^if(%i==2)\n^cont\n^endi\n%n+=1\n^endw\n", "n", 4},
        {"^wh(%i<3)\n%i+=1\n%j=0\n^wh(%j<4)\n%j+=1\n%n+=1\n^endw\n^endw\n", "n", 12},
        {"^wh(%i<3)\n%i+=1\n^sw(%i)\n^case(2)\n^brk\n^ends\n%n+=1\n^endw\n", "n", 1},
    };
    // The last row holds ^brk inside a ^sw: round 1 matches no case and counts once, round 2
    // breaks. As %n ends at 1, the ^brk left the loop and not just the switch; otherwise rounds 2
    // and 3 would have counted too, giving 3.
    for (const Case& c : cases) {
        engine.reset();
        StartWith(std::string("::START\nnop\nvar%i,%j,%n\n") + c.body + "%after=1\n::END\n");
        RunToIdle();
        EXPECT_EQ(Int(c.var), c.value) << c.body;
        // A loop must leave no frame behind, whether it ends by its condition or by ^brk.
        EXPECT_EQ(Frames(Engine()), "top;") << c.body;
    }
    EXPECT_TRUE(boxes.boxes.empty());
}

// The first ^jsb adds 10 and returns to the line after it, which adds 1. The second goes to :away,
// from there by ^jp to :gone and on to :end, which adds 100, so %r is 111. The 1000 would appear
// if the second call ever returned, and a frame left over from it would show up behind "top;".
TEST_F(ScriptTest, JsbReturnsAfterItsLineAndJpDropsTheFrame) {
    StartWith(
        "::START\nnop\nvar%r\n"
        "^jsb(sub)\n%r+=1\n"
        "^jsb(away)\n%r+=1000\n"
        ":gone\n^jp(end)\n"
        ":sub\n%r+=10\n^ret\n"
        ":away\n^jp(gone)\n"
        ":end\n%r+=100\n::END\n");
    RunToIdle();
    EXPECT_EQ(Int("r"), 111);
    EXPECT_EQ(Frames(Engine()), "top;");
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ScriptTest, GsbAcrossFilesReturnsIntoTheReloadedCaller) {
    WriteText("OTHER", "::START\n^ret\n::SCENE\n%r+=10\n%inside=1\n^ret\n::END\n");
    StartWith("::START\nnop\nvar%r,%inside\n:where\n^gsb(OTHER.SCENE)\n%r+=1\n$target=\"OTHER.SCENE\"\n::END\n");
    // Lines 3 to 5: up to the ^gsb and into the other file.
    for (int i = 0; i < 3; ++i) Engine().ExecuteLine();
    EXPECT_EQ(U8(Engine().CurrentFile()), "OTHER");
    EXPECT_EQ(U8(Engine().CurrentSection()), "SCENE");
    EXPECT_EQ(SubLabel(), "");
    // The newest frame is at the tail. It is read before RunToIdle, since the ^ret takes it off
    // the stack again.
    const NamedItem* frame = Engine().CallStack().Tail();
    ASSERT_EQ(frame->Name(), "gsb");
    // A gsb frame lists, in this order, the caller's file, section, line and sub-label. The line
    // is that of the ^gsb itself, 5, and the run resumes on the line after it.
    const NamedItem* f = frame->List()->Head();
    EXPECT_STREQ(f->Str(), "START");
    EXPECT_STREQ(f->next->Str(), "START");
    EXPECT_EQ(f->next->next->Int(), 5);
    EXPECT_STREQ(f->next->next->next->Str(), "where");
    RunToIdle();
    // 10 from SCENE plus 1 from the line after the ^gsb. The sub-label is back to "where" although
    // :where was not run a second time: it comes from the frame.
    EXPECT_EQ(Int("r"), 11);
    EXPECT_EQ(U8(Engine().CurrentFile()), "START");
    EXPECT_EQ(SubLabel(), "where");
    EXPECT_EQ(Frames(Engine()), "top;");
}

// The three forms of target in turn: OTHER alone enters that file's START section, .B stays in the
// file, and $f supplies "START.C" from a string. The sum is 10, then 100, then 1. The 1000 sits
// behind a ^go and must not run. The first ^go is issued from a subroutine called inside a loop,
// so there are frames to drop.
TEST_F(ScriptTest, GoToFilesSectionsAndVariables) {
    WriteText("OTHER", "::START\n%r+=10\n^go(.B)\n%r+=1000\n::B\n%r+=100\n$f=\"START.C\"\n^go($f)\n::END\n");
    StartWith("::START\nnop\nvar%r,$f\n^wh(%r==0)\n^jsb(x)\n:x\n^go(OTHER)\n::C\n%r+=1\n::END\n");
    RunToIdle();
    EXPECT_EQ(Int("r"), 111);
    EXPECT_EQ(U8(Engine().CurrentFile()), "START");
    EXPECT_EQ(U8(Engine().CurrentSection()), "C");
    EXPECT_EQ(Frames(Engine()), "top;");  // ^go drops every frame above top

    engine.reset();
    boxes.boxes.clear();
    // A malformed ^go and a ^jp to an unknown label each show a box and the script goes on with
    // the next line: %r becomes 1, then 2.
    StartWith("::START\nnop\nvar%r\n^go(OTHER-x)\n%r=1\n^jp(nolabel)\n%r+=1\n::END\n");
    RunToIdle();
    EXPECT_EQ(Int("r"), 2);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].title, "スクリプトエラー");
    EXPECT_EQ(boxes.boxes[0].text, "^go のジャンプ先指定が間違っています。");
    EXPECT_EQ(boxes.boxes[1].text, "「 nolabel 」ラベルは存在しません。");
}

// A ^ret with nothing to return to is reported and stops the run, so %r=1 is never reached.
TEST_F(ScriptTest, RetWithoutAFrameEndsTheScript) {
    StartWith("::START\nnop\nvar%r\n^ret\n%r=1\n::END\n");
    RunToIdle();
    EXPECT_TRUE(Engine().IsIdle());
    EXPECT_EQ(Int("r"), 0);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, "デバッグ");
    EXPECT_EQ(boxes.boxes[0].text, "^gsb / ^jsb のない ^ret が発行されました。\n        スクリプトの実行を終了します。");
    // Once the script has ended, a further ExecuteLine must not move the position.
    int line = Engine().LineNumber();
    Engine().ExecuteLine();
    EXPECT_EQ(Engine().LineNumber(), line);
    EXPECT_EQ(host.continueLines, 0);
}

TEST_F(ScriptTest, TextLinesEndTheFrame) {
    StartWith("::START\nnop\nvar%a\n「一」\n%a=1\n^if(%a==1)\n「二」\n^endi\n::END\n");
    host.textMode = 0;
    host.saveEnabled = host.loadEnabled = 1;
    // RunFrame gives the number of lines it ran: var and the text make 2. The text stops the
    // frame, so %a is still 0, and showing it clears both the save and the load flag that were set
    // above.
    EXPECT_EQ(RunFrame(), 2);
    ASSERT_EQ(host.texts.size(), 1u);
    EXPECT_EQ(U8(host.texts[0]), "「一」");
    EXPECT_EQ(Int("a"), 0);
    EXPECT_EQ(host.saveEnabled, 0);
    EXPECT_EQ(host.loadEnabled, 0);
    // The assignment and the condition run in the frame of the next text.
    EXPECT_EQ(RunFrame(), 3);
    EXPECT_EQ(Int("a"), 1);
    ASSERT_EQ(host.texts.size(), 2u);
    // The text window sees the next line for its blank-line rule.
    EXPECT_STREQ(Engine().PeekNextLine(), "^endi");
}

// Of the three similar lines only one may produce a wait, and the other two pass without a
// message.
TEST_F(ScriptTest, KeywordsEndAtTheFirstOtherCharacter) {
    StartWith("::START\nnop\nwaitx(5)\nwait(5)\nwait5\n::END\n");
    RunToIdle();
    EXPECT_EQ(host.waits, (std::vector<uint32_t>{5}));
    EXPECT_TRUE(boxes.boxes.empty());
}
