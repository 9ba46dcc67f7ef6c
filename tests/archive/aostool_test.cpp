// aostool: create, list and extract round trip, and every refusal.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "archive/arcfixture.h"
#include "engine/archive/arc.h"
#include "platform/encoding.h"

#ifndef AOSTOOL_PATH
#define AOSTOOL_PATH TAV_BINARY_DIR "/tools/aostool/aostool"
#endif

namespace {

namespace fs = std::filesystem;

// The status is the exit code, or -1 when the tool did not end by itself, a value none of the
// tests accept.
struct ToolRun {
    int status;
    std::string out, err;
};

// Runs aostool with the given (already quoted) arguments in folder `dir`.
ToolRun Tool(const fs::path& dir, const std::string& args) {
    // The two capture files lie in the test's own folder and are deleted after reading, so they do
    // not stay among the tool's files.
    std::string out = (dir / "stdout.txt").string(), err = (dir / "stderr.txt").string();
    // The cd lets the arguments use paths relative to the test folder. Paths are put in single
    // quotes, so a caller must do the same for names the shell could misread.
    std::string cmd = "cd '" + dir.string() + "' && '" AOSTOOL_PATH "' " + args + " >'" + out + "' 2>'" + err + "'";
    int raw = std::system(cmd.c_str());
    ToolRun r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, arctest::ReadFile(out), arctest::ReadFile(err)};
    fs::remove(out);
    fs::remove(err);
    return r;
}

// Missing parent folders are made first, so a test can name a file in a new subfolder directly.
void Put(const fs::path& p, std::string_view bytes) {
    fs::create_directories(p.parent_path());
    arctest::WriteFile(p.string(), bytes);
}

// Each byte value occurs once, including zero and both line-end characters, so a copy that stops
// at a zero or converts line ends would show.
std::string AllBytes() {
    std::string s;
    for (int i = 0; i < 256; ++i) s.push_back(static_cast<char>(i));
    return s;
}

const std::string kVoice = "音声01.ogg";                      // 7 + 4 bytes in CP932
const std::string kLongest = "abcdefghijklmnopqrstuvwxy01.txt";  // 31 bytes

TEST(AosTool, CreateListExtractRoundTrip) {
    fs::path dir = arctest::TempPath("");
    arctest::Cleanup gone(dir.string());
    fs::create_directories(dir);
    Put(dir / "src" / "bg01.abm", AllBytes());
    Put(dir / "src" / "sub" / "START.SCR", "^ret\r\n");
    // At 70000 bytes this entry is larger than 65535, so a size cut to 16 bits would be noticed.
    Put(dir / "src" / kVoice, std::string(70000, 'v'));
    Put(dir / "loose" / kLongest, "31");

    // Mixes a folder, which is searched with its subfolders, and a single file given by its path.
    ToolRun made = Tool(dir, "create TEST.AOS src loose/" + kLongest);
    ASSERT_EQ(made.status, 0) << made.err;

    // The engine's reader finds everything, and the header carries the
    // magic word and the archive's own name.
    std::string image = arctest::ReadFile((dir / "TEST.AOS").string());
    EXPECT_EQ(image.substr(0, 4), std::string("AOS\x1A", 4));
    // The nine bytes are the eight of TEST.AOS and a closing zero. The explicit length is needed
    // because a string built from the bare literal would stop before that zero.
    EXPECT_EQ(image.substr(12, 9), std::string("TEST.AOS\0", 9));
    CArc arc;
    ASSERT_EQ(arc.Open((dir / "TEST.AOS").string(), 0), 1);
    // The subfolder gets no entry of its own, so the four files are the four entries.
    ASSERT_EQ(arc.Count(), 4);
    std::string buf(70000, '\0');
    EXPECT_EQ(arc.Read(plat::Cp932(kVoice), buf.data(), buf.size()), 70000);
    EXPECT_EQ(buf, std::string(70000, 'v'));
    // The entry is stored as START.SCR, so finding it by this name shows that the lookup ignores
    // case. "^ret" with its two line-end bytes makes 6.
    EXPECT_EQ(arc.SizeOf("start.scr"), 6);
    EXPECT_EQ(arc.SizeOf(kLongest), 2);

    // A folder's files in path order, then the loose file.
    const std::vector<std::string> names = {"bg01.abm", "START.SCR", kVoice, kLongest};
    std::ostringstream want;
    for (int i = 0; i < 4; ++i) {
        ArcEntry e;
        ASSERT_EQ(arc.EntryAt(i, &e), 1);
        EXPECT_EQ(plat::Cp932ToUtf8(e.name), names[i]);
        // The expected list is built from the positions the engine's reader reports, so the test
        // depends on no fixed offsets and fails if tool and engine disagree.
        want << names[i] << '\t' << e.position << '\t' << e.size << '\n';
    }
    ToolRun listed = Tool(dir, "list TEST.AOS");
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out, want.str());

    ToolRun all = Tool(dir, "extract TEST.AOS -o out");
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(arctest::ReadFile((dir / "out" / "bg01.abm").string()), AllBytes());
    // The file was packed from sub/ but comes out directly in the output folder, because entries
    // carry only the file name.
    EXPECT_EQ(arctest::ReadFile((dir / "out" / "START.SCR").string()), "^ret\r\n");
    EXPECT_EQ(arctest::ReadFile((dir / "out" / kVoice).string()), std::string(70000, 'v'));
    EXPECT_EQ(arctest::ReadFile((dir / "out" / kLongest).string()), "31");

    // By name, in any ASCII case; the file takes the stored name.
    ToolRun one = Tool(dir, "extract -o one TEST.AOS start.scr '" + kVoice + "'");
    ASSERT_EQ(one.status, 0) << one.err;
    std::vector<std::string> written;
    for (const auto& f : fs::directory_iterator(dir / "one")) written.push_back(f.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before comparing. Comparing
    // the whole list also proves that the entries not asked for were left out.
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"START.SCR", kVoice}));
}

// Every refusal exits with 1 and says why; a refused create leaves no file.
TEST(AosTool, RefusalsExitWithOneAndAMessage) {
    // Each case lists files to put in place, the command line, and a part of the expected error
    // text. The length cases sit just over the limit of 31: 25 letters, 3 digits and ".txt" make
    // 32 bytes, and 16 kana of two CP932 bytes also make 32.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;  // path, bytes
        std::string args;
        std::string message;
    } cases[] = {
        {"name of 32 bytes", {{"in/abcdefghijklmnopqrstuvwxy012.txt", "x"}}, "create OUT.AOS in", "at most 31"},
        {"32 bytes in CP932", {{"in/ああああああああああああああああ", "x"}}, "create OUT.AOS in", "32 bytes in CP932"},
        {"same name in other case", {{"a/Bg.abm", "1"}, {"b/BG.ABM", "2"}}, "create OUT.AOS a b", "already taken"},
        {"no CP932 form", {{"in/\xF0\x9F\x98\x80.txt", "x"}}, "create OUT.AOS in", "no CP932 form"},
        {"missing input", {}, "create OUT.AOS nowhere", "no such file"},
        {"nothing to pack", {}, "create OUT.AOS in", "nothing to pack"},
        {"an empty file", {{"in/a.txt", "1"}, {"in/empty.txt", ""}}, "create OUT.AOS in",
         "in/empty.txt: the file is empty; the engine cannot read an empty entry"},
        {"control bytes in a name", {{"A.AOS", arctest::Pack({{"a\x01\x1B[2J", "1"}})}}, "extract A.AOS -o out",
         "entry 0 ('a\\x01\\x1B[2J') has no usable file name"},
        {"list of a text file", {{"A.AOS", "not an archive"}}, "list A.AOS", "cannot read the archive"},
        {"list of a missing file", {}, "list NONE.AOS", "cannot read the archive"},
        {"extract of an unknown name", {{"A.AOS", arctest::Pack({{"a.txt", "1"}})}}, "extract A.AOS b.txt -o out",
         "no entry named 'b.txt'"},
        {"entry climbing out", {{"A.AOS", arctest::Pack({{"../evil", "1"}})}}, "extract A.AOS -o out",
         "no usable file name"},
        {"two entries of one name", {{"A.AOS", arctest::Pack({{"a.txt", "1"}, {"A.TXT", "2"}})}}, "extract A.AOS -o out",
         "both named"},
        {"extract without -o", {{"A.AOS", arctest::Pack({{"a.txt", "1"}})}}, "extract A.AOS", "usage"},
        {"unknown command", {}, "pack A.AOS", "unknown command"},
        {"no command", {}, "", "usage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path dir = arctest::TempPath("");
        arctest::Cleanup gone(dir.string());
        // "in" exists in every case, so "nothing to pack" meets an empty folder while "nowhere" is
        // a missing one.
        fs::create_directories(dir / "in");
        for (const auto& [path, bytes] : c.files) Put(dir / path, bytes);
        ToolRun r = Tool(dir, c.args);
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(dir / "OUT.AOS"));
        EXPECT_FALSE(fs::exists(dir / "OUT.AOS.tmp"));
        // An entry "../evil" extracted to "out" would land here, beside the output folder.
        EXPECT_FALSE(fs::exists(dir / "evil"));
        // These refusals must come before the output folder is made, unlike a failure in the
        // middle of an extract, which may leave it empty.
        EXPECT_FALSE(fs::exists(dir / "out"));
    }
}

// Outputs are made beside their names and renamed into place: links planted
// at the names are replaced, never written through.
TEST(AosTool, OutputsNeverFollowLinks) {
    fs::path dir = arctest::TempPath("");
    arctest::Cleanup gone(dir.string());
    fs::create_directories(dir / "out");
    Put(dir / "in" / "a.txt", "new");
    Put(dir / "victim", "keep");
    // Links wait at the extracted file's name, at the archive's name and at its .tmp name, all
    // leading to one file. A write through any of them would change its "keep".
    fs::create_symlink(dir / "victim", dir / "out" / "a.txt");
    fs::create_symlink(dir / "victim", dir / "OUT.AOS");
    fs::create_symlink(dir / "victim", dir / "OUT.AOS.tmp");

    ToolRun made = Tool(dir, "create OUT.AOS in");
    ASSERT_EQ(made.status, 0) << made.err;
    // Reads the archive just created at a name that held a link, so it also proves that the new
    // archive is complete.
    ToolRun out = Tool(dir, "extract OUT.AOS -o out");
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(arctest::ReadFile((dir / "victim").string()), "keep");
    EXPECT_FALSE(fs::is_symlink(dir / "OUT.AOS"));
    EXPECT_FALSE(fs::is_symlink(dir / "out" / "a.txt"));
    EXPECT_EQ(arctest::ReadFile((dir / "out" / "a.txt").string()), "new");
    // Nothing but a.txt may remain, so a leftover temporary file would fail here.
    for (const auto& f : fs::directory_iterator(dir / "out")) EXPECT_EQ(f.path().filename(), "a.txt");
}

TEST(AosTool, AFailedExtractTakesBackWhatItWrote) {
    fs::path dir = arctest::TempPath("");
    arctest::Cleanup gone(dir.string());
    fs::create_directories(dir);
    // The second entry runs past the end of the cut archive.
    std::string image = arctest::Pack({{"a.txt", "1"}, {"b.txt", std::string(1000, 'b')}});
    // Cutting 500 bytes from the end leaves b.txt with half of its 1000, while a.txt stays whole
    // and can be extracted before the error.
    Put(dir / "A.AOS", image.substr(0, image.size() - 500));
    ToolRun r = Tool(dir, "extract A.AOS -o out");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("b.txt: the entry runs past the end of the archive"), std::string::npos) << r.err;
    // The folder itself may stay, but a.txt must be gone again. is_empty throws if the folder does
    // not exist, which would fail the test as well.
    EXPECT_TRUE(fs::is_empty(dir / "out"));
}

TEST(AosTool, ListShowsControlBytesEscaped) {
    fs::path dir = arctest::TempPath("");
    arctest::Cleanup gone(dir.string());
    fs::create_directories(dir);
    // ESC followed by "[2J" clears a terminal that receives it raw. An extract refuses such a
    // name, but a list must still succeed and show it.
    Put(dir / "A.AOS", arctest::Pack({{"a\x1B[2Jb", "1"}}));
    ToolRun r = Tool(dir, "list A.AOS");
    ASSERT_EQ(r.status, 0) << r.err;
    // The name is the part before the first tab. The expected text holds a real backslash, x, 1
    // and B in place of the single ESC byte.
    EXPECT_EQ(r.out.substr(0, r.out.find('\t')), "a\\x1B[2Jb");
}

}  // namespace
