/*
 * Checks path lookup, CP932 conversion and whole-file reading and writing against real files.
 * PathTest builds a small tree with mixed-case names in the temporary folder, and its tests ask
 * for those files in other case and with either separator. The encoding test works on strings
 * alone, and the file test makes and removes its own file. The process number in the names keeps
 * runs at the same time apart.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/encoding.h"
#include "platform/file.h"
#include "platform/path.h"

namespace fs = std::filesystem;

namespace {

class PathTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("tav_path_" + std::to_string(::getpid()));
        fs::create_directories(root / "Game" / "GRP");
        std::ofstream(root / "Game" / "GRP" / "Bg01.ABM") << "x";
        // The name is UTF-8 on disk, while the test asks for it in CP932 bytes, so the lookup has
        // to convert it.
        std::ofstream(root / "Game" / "表示.txt") << "y";
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(PathTest, ResolvesEveryComponentWithoutRegardToCaseAndBothSeparators) {
    std::string base = root.string();
    EXPECT_EQ(plat::NativePath(base + "\\game\\grp\\bg01.abm"), (root / "Game" / "GRP" / "Bg01.ABM").string());
    EXPECT_EQ(plat::NativePath(base + "/GAME/Grp/BG01.abm"), (root / "Game" / "GRP" / "Bg01.ABM").string());
    EXPECT_TRUE(plat::FileExists(base + "\\GAME\\GRP\\bg01.ABM"));
    EXPECT_TRUE(plat::DirectoryExists(base + "\\game\\grp"));
    // A missing name is kept as given, below the part that exists.
    EXPECT_EQ(plat::NativePath(base + "\\game\\save\\new.dat"), (root / "Game" / "save" / "new.dat").string());
}

TEST_F(PathTest, CP932NamesWhoseSecondByteIsABackslash) {
    // "表" is 0x95 0x5C in CP932: its second byte is not a separator.
    std::string name = plat::Cp932("表示.txt");
    ASSERT_EQ(static_cast<unsigned char>(name[1]), 0x5C);
    std::string path = root.string() + "\\game\\" + name;
    EXPECT_TRUE(plat::FileExists(path));
    EXPECT_EQ(plat::BaseName(path), name);
    EXPECT_EQ(plat::DirName(path), root.string() + "\\game");
    // The first part ends in the byte 0x5C, yet JoinPath must still add a separator, because that
    // byte belongs to the character.
    EXPECT_EQ(plat::JoinPath(plat::Cp932("表"), "a"), plat::Cp932("表") + "\\a");
}

TEST(Encoding, RoundTripsAndRefusesWhatCP932Lacks) {
    std::string out;
    ASSERT_TRUE(plat::Utf8ToCp932("終了してもよろしいですか？", out));
    EXPECT_EQ(plat::Cp932ToUtf8(out), "終了してもよろしいですか？");
    out.clear();
    EXPECT_FALSE(plat::Utf8ToCp932("emoji 😀", out));
    EXPECT_EQ(plat::Cp932("a😀b"), "a?b");
    EXPECT_EQ(plat::Cp932ToUtf8(std::string("\x82", 1)), "\xEF\xBF\xBD");  // a lone lead byte
    EXPECT_EQ(plat::Cp932CodePoint(0x82A0), 0x3042u);                     // あ
    EXPECT_EQ(plat::Cp932CodePoint(0x41), 0x41u);
}

TEST(Files, AtomicWriteReplacesWhole) {
    fs::path p = fs::temp_directory_path() / ("tav_atomic_" + std::to_string(::getpid()));
    ASSERT_TRUE(plat::WriteFileAtomic(p.string(), "first", 5));
    // Shorter than the first text: writing over the old bytes without cutting the file would leave
    // "2ndst".
    ASSERT_TRUE(plat::WriteFileAtomic(p.string(), "2nd", 3));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::ReadWholeFile(p.string(), bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "2nd");
    fs::remove(p);
    EXPECT_FALSE(plat::WriteFileAtomic("/nonexistent-dir/x", "a", 1));
}

}  // namespace
