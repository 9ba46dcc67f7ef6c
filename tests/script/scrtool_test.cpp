// scrtool: source files become script files the engine reads.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "scriptfixture.h"

namespace {

// Runs the tool with its messages going to `err`.
int RunTool(const std::string& args, const std::string& err) {
    // The shell does the redirection, so err holds only the messages of the latest run.
    std::string cmd = std::string(SCRTOOL_PATH) + " " + args + " 2>" + err;
    return std::system(cmd.c_str());
}

std::string ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

}  // namespace

TEST_F(ScriptTest, ScrtoolTextAndPackGiveTheSameScript) {
    const std::string src = Folder() + "/src.txt", err = Folder() + "/scrtool.err";
    // The temporary stream closes at the end of the statement, so the tool sees the whole file.
    // Columns count characters: é follows ten of them, while a count of bytes would give 15.
    std::ofstream(src, std::ios::binary) << "\xEF\xBB\xBF::START\nnop\nvar$s\n$s=\"表示\" # é\n::END\n";
    // U+00E9 has no CP932 form: the error names line 4, column 11.
    EXPECT_NE(RunTool("text " + src + " " + Folder() + "/bad.TXT", err), 0);
    EXPECT_NE(ReadAll(err).find("src.txt:4:11: U+00E9 has no CP932 form"), std::string::npos)
        << ReadAll(err);

    // Only the first line ends in CR LF. The text output must end every line that way without
    // doubling the CR already there.
    std::ofstream(src, std::ios::binary | std::ios::trunc) << "::START\r\nnop\nvar$s\n$s=\"表示～\"\n::END\n";
    std::filesystem::create_directories(Folder() + "/txt");
    std::filesystem::create_directories(Folder() + "/SCR");
    ASSERT_EQ(RunTool("text " + src + " " + Folder() + "/txt/START.TXT", err), 0);
    EXPECT_EQ(ReadAll(Folder() + "/txt/START.TXT"), Sj("::START\r\nnop\r\nvar$s\r\n$s=\"表示～\"\r\n::END\r\n"));
    ASSERT_EQ(RunTool("pack " + src + " " + Folder() + "/SCR/START.scr", err), 0);

    Engine().Start();
    RunToIdle();
    EXPECT_EQ(Str("s"), "表示～");
    // With the text file gone, only the packed START.scr is left to load, and the new engine must
    // reach the same result from it.
    std::filesystem::remove(Folder() + "/txt/START.TXT");
    engine.reset();
    Engine().Start();
    RunToIdle();
    EXPECT_EQ(Str("s"), "表示～");
    EXPECT_TRUE(boxes.boxes.empty());
}
