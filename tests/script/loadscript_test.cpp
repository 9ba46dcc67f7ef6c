// LoadScript: where files come from, numbering, sections and fallbacks.
#include <filesystem>

#include "engine/script/scriptengine.h"
#include "scriptfixture.h"

// Loads scripts from files that the tests write, and checks what the loader builds from them:
// numbered lines, sections, local labels and the reading history. Later tests cover which source
// wins when a script exists in several places, and what is loaded instead when a file or section
// cannot be had. Line numbers count from the top of the file and leave comments out, and labels,
// sections and history records all refer to them. Running the loaded script then shows that the
// position and the numbers fit together.
TEST_F(ScriptTest, NumbersLinesAndSectionsAndSkipsTheFirstLineAtStart) {
    StartWith("::START\nvar%skipped\n# a comment takes no number\nvar%a\n\n%a=5\n::B\n::END\n%a=99\n");
    const CScriptEngine& e = Engine();
    // Numbering ends with ::END, so %a=99 behind it is not a line of the script and %a stays 5.
    EXPECT_EQ(e.Lines().Count(), 7u);  // ::START var var (empty) %a=5 ::B ::END
    EXPECT_STREQ(e.Lines().FindItem("3")->Str(), "var%a");
    EXPECT_EQ(e.Sections().FindItem("START")->Int(), 1);
    EXPECT_EQ(e.Sections().FindItem("B")->Int(), 6);
    EXPECT_EQ(e.Sections().FindItem("END")->Int(), 7);
    // Positioned on the line after the section line: the next line run is
    // the second after it.
    EXPECT_EQ(e.LineNumber(), 2);
    EXPECT_EQ(U8(e.CurrentFile()), "START");
    EXPECT_EQ(U8(e.CurrentSection()), "START");
    RunToIdle();
    EXPECT_EQ(Engine().Variables().FindItem("skipped"), nullptr);
    EXPECT_EQ(Int("a"), 5);
    EXPECT_TRUE(boxes.boxes.empty());
}

// The list is replaced when ^go enters S. The numbers still count from the top of the file, so :c
// is 7 and not 2, and :d is absent because it belongs to T. The run ends at the ::T line, which
// leaves S as the current section.
TEST_F(ScriptTest, LocalLabelsBelongToTheCurrentSection) {
    StartWith("::START\nnop\n:a\n:b\n^go(.S)\n::S\n:c\n::T\n:d\n::END\n");
    auto labels = [&] {
        std::string s;
        for (const NamedItem* p = Engine().LocalLabels().Head(); p; p = p->next)
            s += std::string(p->Name()) + "=" + std::to_string(p->Int()) + ";";
        return s;
    };
    EXPECT_EQ(labels(), "a=3;b=4;");
    RunToIdle();
    EXPECT_EQ(labels(), "c=7;");
    EXPECT_EQ(U8(Engine().CurrentSection()), "S");
}

TEST_F(ScriptTest, ReadHistoryRaisesRecordsAndKnowsReadLines) {
    WriteText("START", "::START\nnop\n%a=1\n%a=2\n%a=3\n%a=4\n%a=5\n::END\n");
    // As loaded from the history file: the player reached line 6 before.
    CReadHistory& h = Engine().ReadHistory();
    // The key is file, section and sub-label, the last one empty here. The record has to be in
    // place before Start.
    h.Clear();
    h.AddRecord("START,START,", 6);
    Engine().Start();
    EXPECT_TRUE(Engine().IsLineRead());
    for (int i = 0; i < 4; ++i) Engine().ExecuteLine();
    EXPECT_EQ(Engine().LineNumber(), 6);
    EXPECT_FALSE(Engine().IsLineRead());
    EXPECT_EQ(h.List().FindItem("START,START,")->Int(), 6);
    Engine().ExecuteLine();
    EXPECT_EQ(h.List().FindItem("START,START,")->Int(), 7);
    // A cleared history forgets its cached record too.
    h.Clear();
    // Touching the record must create a new one for the current position. If the old one were
    // still cached, the list would stay empty.
    Engine().TouchReadRecord();
    EXPECT_EQ(h.List().Count(), 1u);
    EXPECT_FALSE(Engine().IsLineRead());
}

// Each copy sets %from to a different number, so the value tells which one was loaded. Deleting
// the copy that won uncovers the next: 1 from the text file, 2 from the packed file, 3 from the
// archive.
TEST_F(ScriptTest, TextFileBeforePackedFileBeforeArchive) {
    auto source = [](int n) { return "::START\nnop\nvar%from\n%from=" + std::to_string(n) + "\n::END\n"; };
    WriteText("START", source(1));
    WritePacked("START", source(2));
    std::string third = Sj("::START\r\nnop\r\nvar%from\r\n%from=3\r\n::END\r\n");
    WriteArchive({{"START.SCR", PackForTest(third)}});

    // A new engine for each run, so that no loaded script or variable carries over from the one
    // before.
    auto runFresh = [&] {
        engine.reset();
        Engine().Start();
        RunToIdle();
        return Int("from");
    };
    EXPECT_EQ(runFresh(), 1);
    std::filesystem::remove(Folder() + "/txt/START.TXT");
    EXPECT_EQ(runFresh(), 2);
    std::filesystem::remove(Folder() + "/SCR/START.scr");
    EXPECT_EQ(runFresh(), 3);
    EXPECT_TRUE(boxes.boxes.empty());
}

// Both calls land in a default text that returns at once, so the caller goes on: 1 after the
// missing file, then 10 more after the missing section. OTHER does exist, but without NOPE the
// whole file is given up and its START section is not used instead.
TEST_F(ScriptTest, MissingFileOrSectionGetsTheDefaultTextWhichReturns) {
    WriteText("OTHER", "::START\n^ret\n::END\n");
    StartWith("::START\nnop\nvar%r\n^gsb(NOFILE)\n%r+=1\n^gsb(OTHER.NOPE)\n%r+=10\n::END\n");
    RunToIdle();
    EXPECT_EQ(Int("r"), 11);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].title, "エラー");
    EXPECT_EQ(boxes.boxes[0].text, "「 NOFILE 」スクリプトファイルは存在しません。");
    EXPECT_EQ(boxes.boxes[1].title, "エラー");
    EXPECT_EQ(boxes.boxes[1].text, "「 NOPE 」ラベルは存在しません。\n「 OTHER 」ファイルを無効化します。");
    EXPECT_EQ(U8(Engine().CurrentFile()), "START");
}

TEST_F(ScriptTest, DamagedPackedFilesAndUnsafeNamesAreRefused) {
    std::vector<uint8_t> bad = PackForTest(Sj("::START\r\n^ret\r\n::END\r\n"));
    bad.resize(bad.size() / 2);  // the codes end early
    // The folder must exist before fopen can create the file in it.
    std::filesystem::create_directories(Folder() + "/SCR");
    {
        FILE* f = std::fopen((Folder() + "/SCR/BAD.scr").c_str(), "wb");
        std::fwrite(bad.data(), 1, bad.size(), f);
        std::fclose(f);
    }
    // START and INSIDE are both present as text files, yet a name with a folder part in it gets
    // the same message as a file that does not exist.
    WriteText("START", "::START\n^ret\n::END\n");
    WriteText("INSIDE", "::START\n::END\n");
    Engine().LoadScript("BAD", "START");
    Engine().LoadScript("../txt/START", "START");
    Engine().LoadScript("txt\\INSIDE", "START");
    ASSERT_EQ(boxes.boxes.size(), 3u);
    // A file that is found but cannot be unpacked has its own message, different from the one for
    // a missing file.
    EXPECT_EQ(boxes.boxes[0].text, "「 BAD 」スクリプトファイルが読み込めませんでした。");
    EXPECT_EQ(boxes.boxes[1].text, "「 ../txt/START 」スクリプトファイルは存在しません。");
    EXPECT_EQ(boxes.boxes[2].text, "「 txt\\INSIDE 」スクリプトファイルは存在しません。");
    // Each fell back to the default text.
    EXPECT_STREQ(Engine().Lines().FindItem("2")->Str(), "^ret");
}

// The last line has neither a line break nor an ::END after it. It is still numbered and run, and
// the engine then goes idle instead of reading on.
TEST_F(ScriptTest, NumberingStopsAtTheEndOfATextWithoutEnd) {
    StartWith("::START\nnop\nvar%a\n%a=1");
    EXPECT_EQ(Engine().Lines().Count(), 4u);
    RunToIdle();
    EXPECT_EQ(Int("a"), 1);
    EXPECT_TRUE(Engine().IsIdle());
}
