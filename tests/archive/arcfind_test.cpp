// Lookups: ASCII case, the search cursor and its fast rejection, names
// that fill their whole field.
#include <gtest/gtest.h>

#include <cstdio>

#include "archive/arcfixture.h"
#include "engine/archive/arc.h"

namespace {

using arctest::Content;

std::string Numbered(const char* head, int i, const char* tail) {
    std::string s = head;
    s += std::to_string(i);
    s += tail;
    return s;
}

// Twelve entries; 3 and 10 share a name (in different case). Entry i holds
// i + 1 bytes, so a size tells which entry was found.
class ArcFindTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<Content> entries;
        for (int i = 0; i < 12; ++i) {
            std::string name = Numbered("e", i, ".dat");
            if (i == 3) name = "twin.ogg";
            if (i == 10) name = "TWIN.OGG";
            entries.push_back({name, std::string(i + 1, static_cast<char>('a' + i))});
        }
        m_strPath = arctest::TempPath(".aos");
        arctest::WriteFile(m_strPath, arctest::Pack(entries));
        ASSERT_EQ(m_Arc.Open(m_strPath, 0), 1);
    }
    void TearDown() override { std::remove(m_strPath.c_str()); }

    std::string m_strPath;
    CArc m_Arc;
};

TEST_F(ArcFindTest, CursorDecidesBetweenTwoEntriesOfOneName) {
    ASSERT_EQ(m_Arc.SizeOf("e5.dat"), 6);  // cursor 5
    EXPECT_EQ(m_Arc.Find("Twin.Ogg"), 10);
    EXPECT_EQ(m_Arc.SizeOf("twin.ogg"), 11);
    ASSERT_EQ(m_Arc.SizeOf("e2.dat"), 3);  // cursor 2
    EXPECT_EQ(m_Arc.Find("twin.ogg"), 3);
    EXPECT_EQ(m_Arc.SizeOf("TWIN.OGG"), 4);
    // Stored order costs nothing and wraps around past the end.
    for (int round = 0; round < 2; ++round)
        for (int i : {0, 1, 2, 4, 5, 6, 7, 8, 9, 11})
            EXPECT_EQ(m_Arc.Find(Numbered("E", i, ".DAT")), i);
}

TEST_F(ArcFindTest, FailedLookupThroughSizeReadOrSeekRestartsAtEntryZero) {
    char buf[16];
    struct Case {
        const char* what;
        bool (*fail)(CArc&, char*);
    } cases[] = {
        {"SizeOf", [](CArc& a, char*) { return a.SizeOf("missing.dat") == -1; }},
        {"Read", [](CArc& a, char* b) { return a.Read("missing.dat", b, 16) == -1; }},
        {"Seek", [](CArc& a, char*) { return a.Seek("missing.dat") == nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(m_Arc.SizeOf("e5.dat"), 6);
        ASSERT_TRUE(c.fail(m_Arc, buf));
        EXPECT_EQ(m_Arc.Find("twin.ogg"), 3);
    }
    // Find alone does not store a miss: the cursor stays at the last hit.
    ASSERT_EQ(m_Arc.SizeOf("e5.dat"), 6);
    EXPECT_EQ(m_Arc.Find("missing.dat"), -1);
    EXPECT_EQ(m_Arc.Find("twin.ogg"), 10);
}

TEST_F(ArcFindTest, ClosedArchiveFindsNothingUntilReopened) {
    EXPECT_EQ(m_Arc.Close(), 1);
    EXPECT_EQ(m_Arc.Count(), 12);  // the directory stays
    EXPECT_EQ(m_Arc.Find("e1.dat"), -1);
    EXPECT_EQ(m_Arc.SizeOf("e1.dat"), -1);
    EXPECT_EQ(m_Arc.Seek("e1.dat"), nullptr);
    EXPECT_EQ(m_Arc.Close(), 1);
    ASSERT_EQ(m_Arc.Reopen(), 1);
    EXPECT_EQ(m_Arc.SizeOf("e1.dat"), 2);
    char buf[2];
    EXPECT_EQ(m_Arc.Read("e1.dat", buf, sizeof buf), 2);
    EXPECT_EQ(std::string(buf, 2), "bb");
}

// Only ASCII letters fold. The fast rejection lets through bytes that
// differ by 32 whatever they are, so those must fail the full comparison.
TEST(ArcFind, OnlyAsciiLettersIgnoreCase) {
    const std::string kAn = "\x83\x41\x83\x93.scr";  // katakana "an": trail bytes 0x41 'A', 0x93
    std::vector<Content> entries = {
        {"Bg01.ABM", "x"}, {kAn, "yy"}, {"@mark.se", "zzz"}, {"a", "w"},
    };
    std::string path = arctest::TempPath(".aos");
    arctest::Cleanup gone(path);
    arctest::WriteFile(path, arctest::Pack(entries));
    CArc arc;
    ASSERT_EQ(arc.Open(path, 0), 1);
    struct Case {
        std::string name;
        int index;
    } cases[] = {
        {"bg01.abm", 0},
        {"BG01.abm", 0},
        {"\x83\x41\x83\x93.SCR", 1},
        {"\x83\x61\x83\x93.scr", -1},  // the trail byte 'a' is not a letter here
        {"\x63\x41\x83\x93.scr", -1},  // lead byte off by 32
        {"`mark.se", -1},              // '@' and '`' differ by 32 but are not letters
        {"@MARK.SE", 2},
        {"A", 3},
        {"A\x20", -1},
        {std::string("a\0b", 3), 3},  // a C string at heart
        {"", -1},
        {"bg01.abm.", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(arc.Find(c.name), c.index) << c.name;
}

// A name of 32 bytes has no NUL; it ends at the field's end, not in the
// offset that follows.
TEST(ArcFind, NameFillingItsFieldIsComparedWithinIt) {
    const std::string full = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    std::string bytes = arctest::Header(273 + 80, 80) + arctest::Record(full, 0x41414141, 3) +
                        arctest::Record("short", 3, 1) + "abcd";
    std::string path = arctest::TempPath(".aos");
    arctest::Cleanup gone(path);
    arctest::WriteFile(path, bytes);
    CArc arc;
    ASSERT_EQ(arc.Open(path, 0), 1);
    ArcEntry e;
    ASSERT_EQ(arc.EntryAt(0, &e), 1);
    EXPECT_EQ(e.name, full);
    EXPECT_EQ(arc.Find("abcdefghijklmnopqrstuvwxyz012345"), 0);
    EXPECT_EQ(arc.Find(full.substr(0, 31)), -1);
    EXPECT_EQ(arc.Find(full + "AAAA"), -1);
    EXPECT_EQ(arc.EntryAt(2, &e), 0);
    EXPECT_EQ(arc.EntryAt(-1, &e), 0);
}

}  // namespace
