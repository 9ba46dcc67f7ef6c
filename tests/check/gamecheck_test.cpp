// The game check: one small broken game per rule, each checked by the lines
// it must print; a sound game prints nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/check/gamecheck.h"
#include "platform/encoding.h"

namespace {

namespace fs = std::filesystem;

// Builds a small game folder on disk that holds everything except scripts. A test writes its
// scripts, calls Check and compares the printed lines, so a finding comes from what that test
// added or removed.
class GameCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps runs of other build folders at the same time apart.
        m_Dir = fs::path(::testing::TempDir()) /
                ("gamecheck_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                 std::to_string(getpid()));
        // Clears what an interrupted run may have left under the same name, since a stray script
        // would add findings.
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir / "txt");
        fs::create_directories(m_Dir / "GRP");
        // These pictures are demanded of a game whatever its scripts say. Without them each test
        // would also get a finding for every missing one.
        for (const std::string& name : FixedPictureNames()) Touch("GRP/" + name);
        // The scripts name pictures and sounds without an extension, so "bg1" is met by a .bmp and
        // "chara" by an .abm.
        Touch("GRP/bg1.bmp");
        Touch("GRP/chara.abm");
        fs::create_directories(m_Dir / "bgm");
        Touch("bgm/theme.ogg");
        fs::create_directories(m_Dir / "cv");
        // Serves the voice in a text line: the mark @caa01 in the sound script asks for aa01.
        Touch("cv/aa01.ogg");
    }
    void TearDown() override { fs::remove_all(m_Dir); }

    // The file holds the single letter x. That is enough for a game to pass, so these tests depend
    // on files being present, not on their contents.
    void Touch(const std::string& relative) { std::ofstream(m_Dir / relative) << "x"; }
    // A script source in UTF-8 with LF, stored as the engine's CP932 with CR LF.
    void Script(const std::string& name, const std::string& utf8) {
        std::string crlf;
        // Going byte by byte is sound, because in UTF-8 a newline byte never occurs inside a
        // longer character.
        for (char c : utf8) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        std::string cp932;
        // A failed conversion leaves this function only; the test is marked failed but goes on
        // with whatever script was there before.
        ASSERT_TRUE(plat::Utf8ToCp932(crlf, cp932));
        // Binary mode keeps the CR LF pairs as built, and opening the stream truncates the file,
        // so a test may write the same script again.
        std::ofstream(m_Dir / "txt" / (name + ".TXT"), std::ios::binary) << cp932;
    }
    // Each call uses a new checker, so notes of an earlier run in the same test are not carried
    // over. `result` receives Run's answer: 1 when there is no error, even if there are warnings,
    // 0 when there is an error, -1 when the folder holds no scripts.
    std::vector<std::string> Check(int& result) {
        CGameCheck check;
        result = check.Run(m_Dir.string());
        std::vector<std::string> lines;
        for (const CheckNote& n : check.Notes()) lines.push_back(FormatNote(n));
        return lines;
    }
    std::string Dir() const { return m_Dir.string(); }

private:
    fs::path m_Dir;
};

// Every line ends in a newline and no findings give an empty string. Comparing the whole text
// therefore catches an extra line, a missing line and a changed order alike.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// A game that runs: window, text with a voice, a choice, a jump.
const char kSound[] =
    "::START\n"
    "nop\n"
    "var%n\n"
    "cv(\"\")\n"
    "bgon(\"bg1\",0,0)\n"
    "chon(1,\"chara\",100,0,0,0)\n"
    "bgmon(\"theme\",0)\n"
    "@caa01「こんにちは」\n"
    "/はい/いいえ//\n"
    "%n=%reg+1\n"
    "^if(%n==1)\n"
    "^jp(yes)\n"
    "^endi\n"
    ":yes\n"
    "^go(START.START)\n"
    "::END\n";

// Guards against false findings. The script uses a voice, a picture, music, a choice, a variable
// and jumps, all of them met by the files from SetUp, so any line printed here is a mistake of the
// check.
TEST_F(GameCheckTest, ASoundGameGivesNoFinding) {
    Script("START", kSound);
    int result = 0;
    EXPECT_EQ(Joined(Check(result)), "");
    EXPECT_EQ(result, 1);
}

// One row of the table below. `rule` only labels the failure trace, and an empty `expected` marks
// a script that must pass, such as one declaring a variable on every branch.
struct BrokenGame {
    const char* rule;
    const char* script;  // START
    const char* expected;  // the lines, in order
};

const BrokenGame kBroken[] = {
    {"unknown command", "::START\nnop\nbgonn(\"bg1\",0,0)\n::END\n",
     "START.TXT:3: error: unknown command bgonn (did you mean bgon?)\n"},
    {"argument count", "::START\nnop\nbgon(\"bg1\",0,0,0)\nwait()\n::END\n",
     "START.TXT:3: error: bgon takes 1 to 3 arguments, not 4\n"
     "START.TXT:4: error: wait takes 1 argument, not 0\n"},
    {"argument kind", "::START\nnop\nwait(\"long\")\nbgon(5)\n::END\n",
     "START.TXT:3: error: wait: argument 1 should be a number\n"
     "START.TXT:4: error: bgon: argument 1 should be a picture name\n"},
    {"unknown constant", "::START\nnop\nud(EF_NONE,500)\n::END\n",
     "START.TXT:3: error: ud: EF_NONE is not a named constant (名前付き定数 EF_NONE は定義されていません。)\n"},
    {"jump to no label", "::START\nnop\n^jp(nowhere)\n::END\n",
     "START.TXT:3: error: ^jp(nowhere): no label :nowhere in the section START\n"},
    {"call of no file", "::START\nnop\n^gsb(CH09)\n::END\n",
     "START.TXT:3: error: ^gsb(CH09): no script CH09 in txt, SCR or SCR.AOS (「 CH09 」スクリプトファイルは存在しません。)\n"},
    {"jump to no section", "::START\nnop\n^go(.SCENE2)\n::END\n",
     "START.TXT:3: error: ^go(.SCENE2): no section ::SCENE2 in START.TXT (「 SCENE2 」ラベルは存在しません。)\n"},
    {"label never reached", "::START\nnop\n:lost\n::END\n",
     "START.TXT:3: warning: the label :lost is never jumped to\n"},
    {"undeclared variable", "::START\nnop\n%count=1\nvar%count\n%count+=1\n::END\n",
     "START.TXT:3: warning: %count is used before any var or def declares it (引数リスト中の変数%countは宣言されていません。)\n"},
    {"declared on one branch, used after the join",
     "::START\nnop\nvar%a\n^if(%a==1)\nvar%b\n^else\nvar%c\n^endi\n%b=1\n%c=1\n::END\n",
     "START.TXT:9: warning: %b is used before any var or def declares it (引数リスト中の変数%bは宣言されていません。)\n"
     "START.TXT:10: warning: %c is used before any var or def declares it (引数リスト中の変数%cは宣言されていません。)\n"},
    {"declared on every branch, or before a jump back",
     "::START\nnop\nvar%a\n^sw(%a)\n^case(1)\nvar%b\n^df\nvar%b\n^ends\n%b=1\n^jp(setup)\n:main\n%n=%b\nexit\n"
     ":setup\nvar%n\n^jp(main)\n::END\n",
     ""},
    {"declared in a loop that may not run, and by a subroutine",
     "::START\nnop\nvar%i\n^wh(%i<3)\nvar%w\n%i+=1\n^endw\n%w=1\n^jsb(init)\n%s=1\nexit\n:init\nvar%s\n^ret\n::END\n",
     "START.TXT:8: warning: %w is used before any var or def declares it (引数リスト中の変数%wは宣言されていません。)\n"},
    {"type mismatch", "::START\nnop\nvar%n,$s\n%n=\"text\"\n$s=5\ntitle(%s)\n::END\n",
     "START.TXT:4: error: %n is an integer; a string cannot be assigned to it\n"
     "START.TXT:5: error: $s is a string; a number cannot be assigned to it (use str)\n"
     "START.TXT:6: error: %s was declared as $s (引数リスト中の変数%sの型が不正です。)\n"
     "START.TXT:6: error: title: argument 1 should be a string\n"},
    {"missing picture", "::START\nnop\nbgon(\"bg_nothere\",0,0)\nwnd(0,FRM,\"frame9\",0,0)\n::END\n",
     "START.TXT:3: error: picture bg_nothere is neither in GRP nor in GRP.AOS (不正なグラフィック指定：bg_nothere)\n"
     "START.TXT:4: error: picture frame9 is neither in GRP nor in GRP.AOS (不正なグラフィック指定：frame9)\n"},
    {"missing sound and voice", "::START\nnop\ncv(\"\")\nbgmon(\"nosong\",0)\n@cxx01「声」\n::END\n",
     "START.TXT:4: error: sound nosong is in neither its folder nor its archive (「 nosong 」　サウンドファイルオープンに失敗しました。)\n"
     "START.TXT:5: error: voice xx01 is neither in cv nor in CV.AOS (「 xx01 」　サウンドファイルオープンに失敗しました。)\n"},
    {"line after START", "::START\ntitle(\"Game\")\n::END\n",
     "START.TXT:2: warning: this line is never run: the engine starts with the line after it (put an empty line or nop here)\n"},
    {"half-width text", "::START\nnop\n「hello」\n::END\n",
     "START.TXT:3: error: half-width character 'h' in a text line: the engine stops the line there; write it full-width (表示文字列が不正です。)\n"},
    {"space in a string", "::START\nnop\ntitle(\"My Game\")\n::END\n",
     "START.TXT:3: warning: the spaces inside a quoted string are dropped: the engine reads the line without them\n"},
    {"unbalanced blocks", "::START\nnop\nvar%a\n^if(%a==1)\n^wh(%a<3)\n^endi\n^else\n::END\n",
     "START.TXT:5: error: ^wh is not closed by ^endw before ^endi on line 6\n"
     "START.TXT:7: error: ^else outside an ^if block\n"},
    {"closing without opening", "::START\nnop\n^endw\n::END\n", "START.TXT:3: error: ^endw without ^wh\n"},
    {"misspelt closing keyword", "::START\nnop\nvar%a\n^if(%a==1)\n^endif\n::END\n",
     "START.TXT:4: error: ^if is not closed by ^endi before the section ends\n"
     "START.TXT:5: error: unknown control keyword ^endif (did you mean ^endi?)\n"},
    {"argument forms by selector and kind",
     "::START\nnop\nwnd(1,NUM)\nwnd(0,SIZE,1040)\nwnd(0,FRM,5,0,0)\nwnd(0,3,1)\nwbl(BTN,\"chara\",4,0)\n"
     "ef(1,1,0,0)\nef(1,10)\nud(OL_MASK,\"nomask\",500)\nefex(2,12,0,0,\"chara\",0,0)\nfloat(12)\n::END\n",
     "START.TXT:4: error: wnd with SIZE takes 4 arguments, not 3\n"
     "START.TXT:5: error: wnd with FRM: argument 3 should be a picture name\n"
     "START.TXT:6: error: wnd: argument 2 (3) selects nothing; the engine passes over the line\n"
     "START.TXT:7: error: wbl with BTN takes 5 arguments, not 4\n"
     "START.TXT:8: error: ef with 1 takes 5 to 6 arguments, not 4\n"
     "START.TXT:9: error: ef: argument 2 (10) selects nothing; the engine passes over the line\n"
     "START.TXT:10: error: rule picture nomask.msk is neither in GRP nor in GRP.AOS (不正なグラフィック指定：nomask.msk)\n"
     "START.TXT:12: error: float with 12 takes 2 arguments, not 1\n"},
    {"commands that read their own text",
     "::START\nnop\nvar(%a)\ndef count 3\ndef値\"x\"\nglobal(flag,1)\nglobal(%flag,\"x\")\nglobal($name,$値)\n"
     "enque(%q,1)\ndebug(x)\n::END\n",
     "START.TXT:3: error: var: ( is not a type character (%, $ or !) (変数(の宣言に不正な識別子が使用されています。)\n"
     "START.TXT:4: error: unknown command defcount3: def takes its name straight after the keyword, so a name of "
     "letters or digits joins the keyword; begin the name with a double-byte character\n"
     "START.TXT:6: error: global: the name needs a type character, %, $ or ! (グローバル変数flagの宣言に型識別子がありません。)\n"
     "START.TXT:7: error: global: the value of a number global must be a number or a %variable\n"
     "START.TXT:9: error: enque: no command creates a list, so the engine always answers (キュー変数 q が宣言されていません。)\n"
     "START.TXT:10: warning: debug shows nothing for this: write debug(\"text\"), debug(%name) or debug(number)\n"},
    {"macro never closed", "::START\nnop\n^macro(\"greet\")\nnop\n::END\n",
     "START.TXT:3: error: ^macro(\"greet\") is never closed by ^endm\n"},
};

TEST_F(GameCheckTest, EachBrokenGameNamesItsFault) {
    for (const BrokenGame& g : kBroken) {
        SCOPED_TRACE(g.rule);
        // Overwrites the START.TXT of the previous row, so all rows can share one game folder.
        Script("START", g.script);
        int result = 0;
        std::vector<std::string> lines = Check(result);
        EXPECT_EQ(Joined(lines), g.expected);
        // The expected result is derived from the expected text: one error line is enough for 0,
        // while warnings alone, as for the label never reached, still give 1.
        bool anyError = std::string(g.expected).find(": error: ") != std::string::npos;
        EXPECT_EQ(result, anyError ? 0 : 1);
    }
}

TEST_F(GameCheckTest, AMissingFixedPictureIsNamed) {
    Script("START", kSound);
    // Takes away one of the pictures SetUp made. No script names it, so the finding bears the
    // folder GRP in place of a script and line.
    fs::remove(fs::path(Dir()) / "GRP" / "namewnd1.abm");
    int result = 0;
    EXPECT_EQ(Joined(Check(result)), "GRP: error: the message window loads namewnd1.abm, which is neither in GRP nor in GRP.AOS\n");
    EXPECT_EQ(result, 0);
}

TEST_F(GameCheckTest, GalleryPicturesFollowTheListFiles) {
    // A CG list of one record in group 0 and ten groups: two pages of
    // thumbnails, the category's background and the record's picture.
    std::string list(48, '\0');
    // The name is written over the start of a 48-byte field and the zeros after it remain as
    // padding. With the eight bytes added below the file is 56 bytes long.
    list.replace(0, 4, "ev01");
    for (uint8_t b : {1, 0, 0, 0, 10, 0, 0, 0}) list += static_cast<char>(b);
    // The list lies in the game's top folder, beside txt and GRP. Its presence alone brings in the
    // gallery pictures; the script stays the sound one.
    std::ofstream(fs::path(Dir()) / "cglist00.dat", std::ios::binary) << list;
    Script("START", kSound);
    int result = 0;
    EXPECT_EQ(Joined(Check(result)),
              "GRP: error: the CG gallery loads cgm_bk0.bmp, which is neither in GRP nor in GRP.AOS\n"
              "GRP: error: the CG gallery loads cgm000.bmp, which is neither in GRP nor in GRP.AOS\n"
              "GRP: error: the CG gallery loads cgm001.bmp, which is neither in GRP nor in GRP.AOS\n"
              "GRP: error: the CG gallery loads ev01.abm, which is neither in GRP nor in GRP.AOS\n");
    Touch("GRP/cgm_bk0.bmp");
    Touch("GRP/cgm000.bmp");
    Touch("GRP/cgm001.bmp");
    // The finding asked for ev01.abm, yet a .bmp of the same name settles it.
    Touch("GRP/ev01.bmp");
    // Run again on the same folder, with only the four pictures added, to show that each finding
    // goes away once its file exists.
    EXPECT_EQ(Joined(Check(result)), "");
}

TEST_F(GameCheckTest, VariablesDeclaredOnEveryWayIntoAFileCount) {
    // CH1 is reached from START with %a declared and from START's second
    // branch without %b: only %b is reported.
    Script("START", "::START\nnop\nvar%a\n^gsb(CH1)\nvar%b\n^go(CH1)\n::END\n");
    // START enters this file twice: by ^gsb, when only %a is declared, and by ^go, when %b is
    // declared too. A variable counts as declared only if it is so on every way in, so %a passes
    // and %b does not.
    Script("CH1", "::START\n%a=1\n%b=2\n^ret\n::END\n");
    int result = 0;
    EXPECT_EQ(Joined(Check(result)),
              "CH1.TXT:3: warning: %b is used before any var or def declares it (引数リスト中の変数%bは宣言されていません。)\n");
}

// SetUp makes the txt folder but leaves it empty. The answer is -1 rather than 0, which keeps
// "nothing to check" apart from "checked and found errors".
TEST_F(GameCheckTest, AFolderWithoutScriptsIsRefused) {
    int result = 0;
    Check(result);
    EXPECT_EQ(result, -1);
}

TEST_F(GameCheckTest, TheNewGameTemplateIsCleanAndScrtoolReportsByExitStatus) {
    const std::string game = Dir() + "/new";
    // Runs the built tool, whose path is compiled in, to write a new game inside the fixture's
    // folder, so TearDown removes it as well. This is an ASSERT because the rest of the test needs
    // that game. Only standard output is discarded; error messages still show.
    ASSERT_EQ(std::system((std::string(SCRTOOL_PATH) + " new " + game + " >/dev/null").c_str()), 0);
    CGameCheck check;
    EXPECT_EQ(check.Run(game), 1);
    std::string out;
    for (const CheckNote& n : check.Notes()) out += FormatNote(n) + "\n";
    // Checked besides the result, because a result of 1 would also allow warnings.
    EXPECT_EQ(out, "");
    EXPECT_TRUE(fs::exists(game + "/setup.ini"));
    // A fault makes `scrtool check` fail; the template does not.
    EXPECT_EQ(std::system((std::string(SCRTOOL_PATH) + " check " + game + " >/dev/null").c_str()), 0);
    // Removes a picture the template uses, so that the same command on the same folder must now
    // fail. The status is compared with 0 only, since the value from std::system is a wait status
    // and not the bare exit code.
    fs::remove(game + "/GRP/bg_room.bmp");
    EXPECT_NE(std::system((std::string(SCRTOOL_PATH) + " check " + game + " >/dev/null").c_str()), 0);
}

TEST_F(GameCheckTest, TheDemoIsClean) {
    const std::string demo = std::string(TAV_BINARY_DIR) + "/demo/game";
    // The demo comes from the build folder and may not have been built. Its scripts are in the
    // archive SCR.AOS, so a missing archive means there is nothing to check and the test is
    // skipped, not failed.
    if (!fs::exists(demo + "/SCR.AOS")) GTEST_SKIP() << "no demo game was built";
    CGameCheck check;
    // Unlike the other tests this one reads a complete game outside the fixture's folder, with its
    // scripts packed in an archive; the check writes its findings to notes, and the text below
    // must come out empty, warnings included.
    EXPECT_EQ(check.Run(demo), 1);
    std::string out;
    for (const CheckNote& n : check.Notes()) out += FormatNote(n) + "\n";
    EXPECT_EQ(out, "");
}

}  // namespace
