/*
 * Checks the registry that is kept as text, with one file for each hive, in the folder named by
 * TAV_REGISTRY_DIR. RegistryTest points that variable at a folder that does not exist yet, so the
 * first write has to create it, and clears the variable afterwards. Its tests work through the
 * calls of Registry and look at the files on disk, while the last test hands text straight to
 * ParseHive and FormatHive.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/registry.h"

namespace fs = std::filesystem;
using plat::Hive;
using plat::Registry;

namespace {

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tav_registry_" + std::to_string(::getpid()));
        // Process numbers come round again, so a folder left by an earlier run is cleared first.
        fs::remove_all(dir);
        ::setenv("TAV_REGISTRY_DIR", (dir / "nested").c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("TAV_REGISTRY_DIR");
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(RegistryTest, ValuesSurviveInTheirHiveFileAndKeysIgnoreCase) {
    const std::string key = "Software\\Morvi\\demo";
    // The length of 11 takes in the literal's closing zero byte, so the value read back has to
    // keep a NUL as well.
    const std::string odd = std::string("C:\\x\"y]\n\x95\x5C", 11);  // quotes, newline, CP932 with '\'
    ASSERT_TRUE(Registry::WriteString(Hive::CurrentUser, key, "Path", odd));
    ASSERT_TRUE(Registry::WriteNumber(Hive::CurrentUser, key, "InstType", 1));
    ASSERT_TRUE(Registry::WriteString(Hive::CurrentUser, key, "path", "again"));  // same value, other case
    ASSERT_TRUE(Registry::WriteString(Hive::CurrentUser, key, "Exe", odd));
    EXPECT_TRUE(fs::exists(dir / "nested" / "HKCU.reg"));
    EXPECT_FALSE(fs::exists(dir / "nested" / "HKLM.reg"));

    std::string s;
    uint32_t n = 0;
    EXPECT_TRUE(Registry::ReadString(Hive::CurrentUser, "software/MORVI/Demo/", "PATH", s));
    EXPECT_EQ(s, "again");
    EXPECT_TRUE(Registry::ReadString(Hive::CurrentUser, key, "Exe", s));
    EXPECT_EQ(s, odd);
    EXPECT_TRUE(Registry::ReadNumber(Hive::CurrentUser, key, "InstType", n));
    EXPECT_EQ(n, 1u);
    // Wrong type, missing value, other hive.
    EXPECT_FALSE(Registry::ReadNumber(Hive::CurrentUser, key, "Path", n));
    EXPECT_FALSE(Registry::ReadString(Hive::CurrentUser, key, "Nothing", s));
    EXPECT_FALSE(Registry::ReadString(Hive::LocalMachine, key, "Path", s));
    for (const auto& e : fs::directory_iterator(dir / "nested"))  // no temporary file left behind
        EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(RegistryTest, DeleteKeyTakesItsSubKeysAndLeavesTheParent) {
    ASSERT_TRUE(Registry::CreateKey(Hive::LocalMachine, "A\\B"));
    ASSERT_TRUE(Registry::WriteNumber(Hive::LocalMachine, "A\\B\\C", "v", 2));
    // The text of this key begins with A\B, so a delete that compared names without looking for a
    // separator would take it too.
    ASSERT_TRUE(Registry::WriteNumber(Hive::LocalMachine, "A\\BC", "v", 3));
    EXPECT_TRUE(Registry::DeleteKey(Hive::LocalMachine, "a\\b"));
    EXPECT_FALSE(Registry::KeyExists(Hive::LocalMachine, "A\\B"));
    EXPECT_FALSE(Registry::KeyExists(Hive::LocalMachine, "A\\B\\C"));
    EXPECT_TRUE(Registry::KeyExists(Hive::LocalMachine, "A\\BC"));  // a name prefix is not a sub-key
    EXPECT_FALSE(Registry::DeleteKey(Hive::LocalMachine, "A\\B"));   // already gone
}

TEST_F(RegistryTest, AHiveWithoutWriteRightsRefusesChangesAndKeepsItsContent) {
    ASSERT_TRUE(Registry::WriteNumber(Hive::LocalMachine, "K", "v", 7));
    // Only the file is made read-only; its folder still allows a rename over it, so the refusal
    // has to come from the file's own rights.
    fs::path file = dir / "nested" / "HKLM.reg";
    ::chmod(file.c_str(), 0444);
    EXPECT_FALSE(Registry::WriteNumber(Hive::LocalMachine, "K", "v", 8));
    EXPECT_FALSE(Registry::DeleteKey(Hive::LocalMachine, "K"));
    uint32_t n = 0;
    EXPECT_TRUE(Registry::ReadNumber(Hive::LocalMachine, "K", "v", n));
    EXPECT_EQ(n, 7u);
}

// Two values survive: a with the text 1 and e with 0x2A, or 42. The carriage return after [Good]
// does no harm, and f must not fall into Good just because its own key line was not closed.
TEST(RegistryText, DamagedLinesAreSkippedAndTheRestKept) {
    auto keys = plat::ParseHive(
        "\"Orphan\"=\"before any key\"\n"
        "[Good]\r\n"
        "\"a\"=\"1\"\n"
        "\"b\"=dword:0000000\n"       // seven digits
        "\"c\"=\"unterminated\n"
        "\"d\"=\"bad \\x4\"\n"
        "\"e\"=dword:0000002A\n"
        "[Unclosed\n"
        "\"f\"=\"lands nowhere\"\n"
        "[\\\\]\n");                  // a key of separators only
    ASSERT_EQ(keys.size(), 1u);
    ASSERT_EQ(keys[0].values.size(), 2u);
    EXPECT_EQ(keys[0].values[0].text, "1");
    EXPECT_EQ(keys[0].values[1].number, 42u);
    EXPECT_EQ(plat::ParseHive(plat::FormatHive(keys))[0].values.size(), 2u);
}

}  // namespace
