#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "framework/profile.h"

namespace {

const char kIni[] =
    "[Default]\r\n"
    "Folder = My Game\r\n"
    "[init]\n"
    "FullSize=1500000000\n"
    "Broken line without key\n"
    "=orphan\n"
    "\tMiniSize\t=\t 12 = 34\n"
    "[ItemMini]\n"
    "[ItemFull]\n"
    "1:1=game.exe\n"
    "1:2=GRP.AOS\n"
    "2:1=CV.AOS\n";

struct ValueCase {
    const char* section;
    const char* key;
    const char* expected;
};

TEST(Profile, ValuesAreReadWithBlanksRemovedAndWithoutRegardToCase) {
    const ValueCase cases[] = {
        {"Default", "Folder", "MyGame"},        // spaces inside a value go
        {"DEFAULT", "folder", "MyGame"},        // sections and keys ignore case
        {"Init", "FullSize", "1500000000"},     // LF-only lines work as CR LF
        {"Init", "MiniSize", "12"},             // a second '=' ends the value
        {"Init", "Missing", "dflt"},            // default for a missing key
        {"Nowhere", "Folder", "dflt"},          // and for a missing section
        {"ItemMini", "1:1", "dflt"},            // a later section's key does not answer
        {"ItemFull", "2:1", "CV.AOS"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProfileValue(kIni, c.section, c.key, "dflt"), c.expected) << c.section << "/" << c.key;
}

TEST(Profile, KeyListStopsAtTheNextSectionAndSkipsLinesWithoutAKey) {
    EXPECT_EQ(ProfileKeys(kIni, "ItemFull"), (std::vector<std::string>{"1:1", "1:2", "2:1"}));
    EXPECT_EQ(ProfileKeys(kIni, "init"), (std::vector<std::string>{"FullSize", "MiniSize"}));
    EXPECT_TRUE(ProfileKeys(kIni, "ItemMini").empty());
    EXPECT_TRUE(ProfileKeys(kIni, "Absent").empty());
}

TEST(Profile, ResultsStayWithinTheSharedResultArea) {
    std::string huge = "[S]\nk=" + std::string(40000, 'v') + "\n";
    for (int i = 0; i < 3000; ++i) huge += "key" + std::to_string(i) + "=x\n";
    EXPECT_EQ(ProfileValue(huge, "S", "k", "").size(), kProfileResultLimit - 1);
    size_t used = 1;
    for (const auto& k : ProfileKeys(huge, "S")) used += k.size() + 1;
    EXPECT_LE(used, kProfileResultLimit);
    EXPECT_GT(used, kProfileResultLimit - 16);
    // A header without a closing bracket or a text without any line end.
    EXPECT_EQ(ProfileValue("[S", "S", "k", "d"), "d");
    EXPECT_EQ(ProfileValue("[S]\nk=v", "S", "k", "d"), "v");
}

TEST(Profile, FilesAreReadAfreshAndAMissingFileGivesTheDefault) {
    auto path = std::filesystem::temp_directory_path() / ("tav_profile_" + std::to_string(::getpid()) + ".ini");
    std::ofstream(path) << "[Reg]\nSubKey=demo\n";
    EXPECT_EQ(ReadProfile(path.string(), "Reg", "SubKey", "0"), "demo");
    std::ofstream(path) << "[Reg]\nSubKey=other\nDisplayName=x\n";
    EXPECT_EQ(ReadProfile(path.string(), "Reg", "SubKey", "0"), "other");
    EXPECT_EQ(ReadProfileKeys(path.string(), "Reg").size(), 2u);
    // Larger than any settings file: refused with a message, as if memory ran out.
    std::ofstream(path) << "[Reg]\nSubKey=big\n" << std::string(kProfileFileLimit, ' ');
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ReadProfile(path.string(), "Reg", "SubKey", "0"), "0");
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("GetProfileString()"), std::string::npos);
    std::filesystem::remove(path);
    EXPECT_EQ(ReadProfile(path.string(), "Reg", "SubKey", "0"), "0");
    EXPECT_FALSE(ProfileGiven("0"));
    EXPECT_TRUE(ProfileGiven("1"));
}

}  // namespace
