// Declarations, assignments, global, the value commands, debug and the
// list commands, run as script lines.
#include "engine/core/clock.h"
#include "platform/clock.h"
#include "scriptfixture.h"

namespace {

// Runs single lines against one living engine. Variables, globals and the host's counters carry
// over from line to line, so the order of the cases in the tables below matters.
class Variables : public ScriptTest {
protected:
    // Starts on `prelude` and runs it; the lines of a case then run one by one.
    void Begin(const std::string& prelude) {
        StartWith("::START\nnop\n" + prelude + "\n::END\n");
        RunToIdle();
        // Messages from the prelude are dropped, so a test counts only those of its own lines.
        boxes.boxes.clear();
    }
    // Runs one line by placing it in a fresh file.
    void Line(const std::string& line) {
        WriteText("LINE", "::START\n" + line + "\n::END\n");
        // The load has to come first, because it gives the position that RestorePosition then
        // sets. The file is written anew for every line, so the engine must read it again each
        // time.
        int at = Engine().LoadScript("LINE", "START");
        Engine().RestorePosition("LINE", "START", "", at);
        RunToIdle();
    }
    // These three read the head of the variable list, which is reg, the item the value commands
    // leave their result in.
    std::string RegText() { return U8(Engine().Variables().Head()->Str()); }
    int32_t RegInt() { return Engine().Variables().Head()->Int(); }
    char RegType() { return Engine().Variables().Head()->type; }
};

}  // namespace

TEST_F(Variables, PredeclaredVariablesAndConstants) {
    Begin("");
    const NamedItem* v = Engine().Variables().Head();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Name(), "reg");
    EXPECT_EQ(v->type, '$');
    EXPECT_EQ(v->next->Name(), "dbg");
    EXPECT_EQ(v->next->next->Name(), "bgm");
    const NamedList& k = Engine().Constants();
    EXPECT_EQ(k.Count(), 49u);
    EXPECT_EQ(k.Head()->Name(), "ALL");
    EXPECT_EQ(k.Head()->Int(), -1);
    // Reads as the positive 65523, not as a negative 16-bit number.
    EXPECT_EQ(k.FindItem("NON")->Int(), 0xFFF3);
    EXPECT_EQ(k.FindItem("TRANS")->Int(), k.FindItem("MEMBER")->Int());
    // One item is there before any call is made, so a count of 1 means that no subroutine is open.
    EXPECT_EQ(Engine().CallStack().Count(), 1u);
    EXPECT_EQ(Engine().CallStack().Head()->Name(), "top");
}

TEST_F(Variables, DeclarationsAndRedeclarations) {
    // def takes a name that ends the keyword: here a double-byte one.
    StartWith("::START\nnop\nvar%a,$s,!r\nvar%a\nvar&x\ndefＡ\"text\"\ndefＢ-12\ndefＡ\"again\"\n%a=3\n::END\n");
    // Begin would clear the boxes, and the messages of these very lines are what is checked.
    RunToIdle();
    std::vector<std::string> texts;
    for (const testsupport::Box& m : boxes.boxes) texts.push_back(m.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"変数 a が再宣言されました。", "変数xの宣言に不正な識別子が使用されています。",
                                               "定数 Ａ が再宣言されているか、同じ名前の変数が存在します。"}));
    const NamedList& v = Engine().Variables();
    EXPECT_EQ(v.FindItem("a")->type, '%');
    EXPECT_EQ(v.FindItem("s")->type, '$');
    EXPECT_EQ(v.FindItem("r")->type, '!');
    // The second def is refused and the first value stays. A repeated var differs: it reports the
    // name as well but still adds an item.
    EXPECT_EQ(Str("Ａ"), "text");
    EXPECT_EQ(Int("Ｂ"), -12);
    // Two items named a; the first is the one in use.
    EXPECT_NE(v.FindItem("a"), v.FindLastItem("a"));
    EXPECT_EQ(v.FindItem("a")->Int(), 3);
    EXPECT_EQ(v.FindLastItem("a")->Int(), 0);
}

TEST_F(Variables, IntegerAssignments) {
    Begin("var%a");
    // Each value is what a holds after the line, starting from what the line before left. Dividing
    // by 0 or taking the remainder by 0 leaves 7 as it is. The backquote raises to a power, so 7
    // becomes 49, and 81 to the power -1 is cut to 0. With |=6, 49 becomes 55, and ~=0 stores the
    // complement of the right side, -1, whatever a was.
    struct Case {
        const char* line;
        int32_t value;
    } cases[] = {
        {"%a=5", 5},      {"%a+=2", 7},        {"%a-=10", -3},   {"%a*=-4", 12},   {"%a/=5", 2},
        {"%a%=2", 0},     {"%a=7", 7},         {"%a%=0", 7},     {"%a/=0", 7},     {"%a`=2", 49},
        {"%a&=0x31", 49}, {"%a|=6", 55},       {"%a^=1", 54},    {"%a~=0", -1},    {"%a+3", -1},
        {"%a=(1+2)*3", 9}, {"%nothere=4", 9},  {"%a=%a*%a", 81}, {"%a`=-1", 0},
    };
    for (const Case& c : cases) {
        Line(c.line);
        EXPECT_EQ(Int("a"), c.value) << c.line;
    }
    EXPECT_TRUE(boxes.boxes.empty());
    // A comparison in place of an assignment is reported and leaves a alone, while %a+3 above
    // passes without a message.
    Line("%a==1");
    EXPECT_EQ(Int("a"), 0);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, "TAV");
    EXPECT_EQ(boxes.boxes[0].text, "不正なオペレータ【==】が指定されています。");
}

TEST_F(Variables, StringAssignments) {
    Begin("var$s,$t,%n");
    // The variable checked is not always the one assigned: $n="x" names an integer variable with
    // the text mark, so t must stay as it was, and n is checked after the loop. A missing variable
    // in a sum adds nothing.
    struct Case {
        const char* line;
        const char* var;
        const char* value;
    } cases[] = {
        {"$s=\"a\"+\"b\"", "s", "ab"},  {"$s+=\"c\"", "s", "abc"},       {"$t=$s+\"!\"+$s", "t", "abc!abc"},
        {"$s-=\"x\"", "s", "abc"},      {"$t=LEFT", "t", ""},            {"$t=\"あ\"+$nothere", "t", "あ"},
        {"$n=\"x\"", "t", "あ"},        {"$s+=$s", "s", "abcabc"},
    };
    for (const Case& c : cases) {
        Line(c.line);
        EXPECT_EQ(Str(c.var), c.value) << c.line;
    }
    EXPECT_EQ(Int("n"), 0);
}

TEST_F(Variables, GlobalReadsAndWrites) {
    Begin("var%zero");
    // reg receives the value from before the line, with its type, or the integer -1 if the global
    // did not exist yet. So global(%flag,2) leaves 1 in reg, and 2 shows up only at the next use.
    // For %flag, a second argument of -1 reads without writing. Leaving the argument out reads $g
    // but sets %flag to 0, which costs a save.
    struct Case {
        const char* line;
        char regType;
        const char* reg;  // as text
        int saves;        // global.dat writes so far
    } cases[] = {
        {"global(%flag,-1)", '%', "-1", 0},  {"global(%flag,1)", '%', "-1", 1}, {"global(%flag,-1)", '%', "1", 1},
        {"global(%flag,2)", '%', "1", 2},    {"global($g,\"x\")", '%', "-1", 3}, {"global($g)", '$', "x", 3},
        {"global($g,\"y\")", '$', "x", 4},   {"global(!f,3)", '%', "-1", 5},   {"global(!f,%zero)", '!', "3", 6},
        {"global(%flag)", '%', "2", 7},      {"global(%flag,-1)", '%', "0", 7},
    };
    for (const Case& c : cases) {
        Line(c.line);
        EXPECT_EQ(RegType(), c.regType) << c.line;
        EXPECT_EQ(CScriptEngine::ValueText(*Engine().Variables().Head()), c.reg) << c.line;
        EXPECT_EQ(host.globalSaves, c.saves) << c.line;
    }
    // A reference to the engine's own list, so the checks of Mode01 below see each switch without
    // fetching it again.
    const NamedList& g = Engine().Globals();
    EXPECT_EQ(g.FindItem("flag")->Int(), 0);
    EXPECT_STREQ(g.FindItem("g")->Str(), "y");
    EXPECT_EQ(g.FindItem("f")->type, '!');
    EXPECT_TRUE(boxes.boxes.empty());

    Line("global(%flag,%missing)");
    Line("global(flag,1)");
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].text, "globalコマンドの引数変数が存在しません。");
    EXPECT_EQ(boxes.boxes[1].text, "グローバル変数flagの宣言に型識別子がありません。");
    EXPECT_EQ(host.globalSaves, 8);  // the first wrote 0; the second stopped

    // The content switch mirrors into Mode01.
    Engine().SetContentSwitch(1);
    EXPECT_EQ(g.FindItem("Mode01")->Int(), 1);
    Engine().SetContentSwitch(0);
    EXPECT_EQ(g.FindItem("Mode01")->Int(), 0);
}

TEST_F(Variables, ValueCommands) {
    Begin("");
    // max and min give the position of the winner, counted from 0, and the first one on a tie:
    // max(3,9,9,1) is 1. num takes wide and plain digits, also in hex, and stops at the first
    // character that does not fit, so "0x1g" is 1. An argument of the wrong kind gives 0.
    struct Case {
        const char* line;
        const char* reg;  // UTF-8 text of reg
    } cases[] = {
        {"max(3,9,9,1)", "1"},      {"min(5,2,2)", "1"},       {"max()", "0"},           {"min(4)", "0"},
        {"num(\"１２\")", "12"},    {"num(\"12\")", "12"},     {"num(\"－０ｘ１Ｆ\")", "-31"}, {"num(7)", "0"},
        {"num(\"0x1g\")", "1"},     {"str(305)", "３０５"},    {"str(-7)", "－７"},      {"str(\"x\")", "０"},
    };
    for (const Case& c : cases) {
        Line(c.line);
        // reg holds an integer after some commands and text after others; ValueText brings both to
        // text for one comparison.
        EXPECT_EQ(U8(CScriptEngine::ValueText(*Engine().Variables().Head())), c.reg) << c.line;
    }
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(Variables, RandFollowsTheEngineClock) {
    plat::VirtualClock clock;
    // Installed before the engine is made, so everything in this test reads the virtual clock.
    SetEngineClock(&clock);
    Begin("");
    for (uint32_t t : {0u, 1u, 12345u, 0xFFFFFFFFu}) {
        clock.Set(t);
        // One generator step with the clock value as its seed, wrapping at 32 bits. For 0 the
        // state is 2531011, whose upper part is 38, and for 1 it is 2745024, which gives 41.
        uint32_t state = t * 214013u + 2531011u;
        int32_t expected = static_cast<int32_t>(((state >> 16) & 0x7FFF) % 100);
        Line("rand(100)");
        EXPECT_EQ(RegInt(), expected) << t;
        Line("rand(100)");  // the same clock value, the same number
        EXPECT_EQ(RegInt(), expected) << t;
        // No state is kept between calls: while the clock stands still, a direct call gives the
        // same number too.
        EXPECT_EQ(Engine().NextRandom() % 100, static_cast<uint32_t>(expected));
    }
    Line("rand(\"x\")");
    Line("rand(0)");
    EXPECT_EQ(boxes.boxes.size(), 2u);
    for (const testsupport::Box& s : boxes.boxes) EXPECT_EQ(s.text, "randコマンドの引数が不正です。");
    // The clock is a local object, so it has to be taken out before the function ends. The checks
    // above do not return early, so this line is reached even when one fails.
    SetEngineClock(nullptr);
}

TEST_F(Variables, DebugBoxesOnlyWithDbg) {
    Begin("var%a,$s,!r\n%a=5\n$s=\"abc\"");
    // dbg starts out at 0, so the command runs without showing a box.
    Line("debug(\"hidden\")");
    EXPECT_TRUE(boxes.boxes.empty());
    Line("%dbg=1");
    // The mark has to match the declared type. s was declared with $, so debug(%s) finds it but
    // cannot show it, while an unknown name gets a message of its own.
    struct Case {
        const char* line;
        const char* text;
    } cases[] = {
        {"debug(\"hi\")", "hi"},
        {"debug(%a)", "整数変数 a の値は 5 です。"},
        {"debug($s)", "文字列変数 s の値は abc です。"},
        {"debug(!r)", "整数変数 r の値は 0.000000 です。"},
        {"debug(%s)", "s は表示できません。"},
        {"debug(%zz)", "変数 zz は宣言されていません。"},
        {"debug(-42)", "-42"},
    };
    for (const Case& c : cases) {
        boxes.boxes.clear();
        Line(c.line);
        ASSERT_EQ(boxes.boxes.size(), 1u) << c.line;
        EXPECT_EQ(boxes.boxes[0].title, "debugコマンド実行");
        EXPECT_EQ(boxes.boxes[0].text, c.text);
    }
    boxes.boxes.clear();
    Line("debug%a");  // no parenthesis: ignored
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(Variables, ListCommandMessages) {
    Begin("var%q");
    // Lines build on the ones before: the failed que leaves nq undeclared, so enque and deque
    // report it too. For enque the bad argument is reported before the missing queue. q is already
    // an integer variable, so stack(%q,1) counts as declaring it again.
    struct Case {
        const char* line;
        std::vector<std::string> texts;
    } cases[] = {
        {"que(%nq,%nope)", {"キュー変数 nq の初期値を示す変数 nope は未定義です。"}},
        {"stack(%q,1)", {"スタック変数 q が再宣言されました。"}},
        {"pool(p,\"x\")", {}},
        {"enque(nq,%nope,1)", {"変数 nope が宣言されていません。", "キュー変数 nq が宣言されていません。"}},
        {"deque(nq,%q)", {"キュー変数 nq が宣言されていません。"}},
        {"pop(s)", {"スタック変数 s が宣言されていません。"}},
        {"push(s,2)", {"スタック変数 s が宣言されていません。"}},
        {"array(%nope)", {"引数リスト中の変数%nopeは宣言されていません。"}},
        {"pick(1)", {}},
    };
    for (const Case& c : cases) {
        boxes.boxes.clear();
        Line(c.line);
        std::vector<std::string> texts;
        for (const testsupport::Box& s : boxes.boxes) texts.push_back(s.text);
        EXPECT_EQ(texts, c.texts) << c.line;
    }
    // An unknown start value stops the declaration altogether; no empty queue is left behind.
    EXPECT_EQ(Engine().Variables().FindItem("nq"), nullptr);
}
