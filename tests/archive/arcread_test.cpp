// Reading entries whole and through the stream, within their bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>

#include "archive/arcfixture.h"
#include "engine/archive/arc.h"

namespace {

using arctest::Content;

class ArcReadTest : public ::testing::Test {
protected:
    // "cut" claims 4 bytes more than the file holds; "wrap" has an offset
    // that wraps the 32-bit position round to the header's data base word.
    void SetUp() override {
        const uint32_t dirSize = 5 * 40, base = 273 + dirSize;
        std::string bytes = arctest::Header(base, dirSize) + arctest::Record("head.txt", 0, 5) +
                            arctest::Record("mid.bin", 5, 4) + arctest::Record("empty", 9, 0) +
                            arctest::Record("wrap", 0u - base + 4, 4) + arctest::Record("cut", 9, 6);
        bytes += "HELLO";
        bytes += std::string("\x00\xFF\x10\x80", 4);
        bytes += "xy";
        m_strPath = arctest::TempPath(".aos");
        arctest::WriteFile(m_strPath, bytes);
        ASSERT_EQ(m_Arc.Open(m_strPath, 0), 1);
    }
    void TearDown() override { std::remove(m_strPath.c_str()); }

    std::string m_strPath;
    CArc m_Arc;
};

TEST_F(ArcReadTest, ReadFillsAtMostTheCallersBuffer) {
    char buf[8];
    EXPECT_EQ(m_Arc.Read("HEAD.TXT", buf, 5), 5);
    EXPECT_EQ(std::string(buf, 5), "HELLO");

    std::fill(std::begin(buf), std::end(buf), '#');
    EXPECT_EQ(m_Arc.Read("head.txt", buf, 4), -1);  // would not fit
    EXPECT_EQ(std::string(buf, 8), "########");

    EXPECT_EQ(m_Arc.Read("mid.bin", buf, sizeof buf), 4);
    EXPECT_EQ(std::string(buf, 4), std::string("\x00\xFF\x10\x80", 4));
}

TEST_F(ArcReadTest, EntriesThatCannotBeReadGiveMinusOne) {
    char buf[16];
    EXPECT_EQ(m_Arc.SizeOf("empty"), 0);
    EXPECT_EQ(m_Arc.Read("empty", buf, sizeof buf), -1);
    EXPECT_EQ(m_Arc.SizeOf("cut"), 6);
    EXPECT_EQ(m_Arc.Read("cut", buf, sizeof buf), -1);  // runs past the end of the file
    EXPECT_EQ(m_Arc.Read("nothing", buf, sizeof buf), -1);
}

// The position is the 32-bit sum of data base and offset.
TEST_F(ArcReadTest, PositionIsAThirtyTwoBitSum) {
    ArcEntry e;
    ASSERT_EQ(m_Arc.EntryAt(3, &e), 1);
    EXPECT_EQ(e.position, 4u);
    char buf[4];
    EXPECT_EQ(m_Arc.Read("wrap", buf, sizeof buf), 4);
    EXPECT_EQ(std::string(buf, 4), std::string("\xD9\x01\x00\x00", 4));  // 273 + 200
}

TEST_F(ArcReadTest, StreamReadsOnlyItsEntry) {
    CArcStream* s = m_Arc.Seek("Mid.Bin");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Size(), 4);
    EXPECT_EQ(s->Tell(), 0);
    char buf[16];
    EXPECT_EQ(s->Read(buf, 3), 3);
    // A whole-entry read on the same archive in between does not move it.
    char other[5];
    ASSERT_EQ(m_Arc.Read("head.txt", other, sizeof other), 5);
    EXPECT_EQ(s->Read(buf + 3, sizeof buf), 1);  // not into the bytes after
    EXPECT_EQ(std::string(buf, 4), std::string("\x00\xFF\x10\x80", 4));
    EXPECT_EQ(s->Read(buf, sizeof buf), 0);
    EXPECT_EQ(s->Tell(), 4);

    // An entry cut short by the end of the file ends early.
    s = m_Arc.Seek("cut");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Read(buf, sizeof buf), 2);
    EXPECT_EQ(s->Read(buf, sizeof buf), 0);

    s = m_Arc.Seek("empty");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Read(buf, sizeof buf), 0);
}

TEST_F(ArcReadTest, StreamSeeksWithinItsEntry) {
    CArcStream* s = m_Arc.Seek("head.txt");
    ASSERT_NE(s, nullptr);
    struct Case {
        int64_t offset;
        int origin;
        int64_t result;  // -1: refused, the position stays
        int64_t tell;
    } cases[] = {
        {2, CArcStream::kBegin, 2, 2},
        {1, CArcStream::kCurrent, 3, 3},
        {-3, CArcStream::kCurrent, 0, 0},
        {0, CArcStream::kEnd, 5, 5},
        {-5, CArcStream::kEnd, 0, 0},
        {-1, CArcStream::kBegin, -1, 0},
        {6, CArcStream::kBegin, -1, 0},
        {1, CArcStream::kEnd, -1, 0},
        {-6, CArcStream::kEnd, -1, 0},
        {INT64_MAX, CArcStream::kCurrent, -1, 0},
        {INT64_MIN, CArcStream::kEnd, -1, 0},
        {0, 3, -1, 0},
        {-1, CArcStream::kEnd, 4, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(s->Seek(c.offset, c.origin), c.result) << c.offset << " from " << c.origin;
        EXPECT_EQ(s->Tell(), c.tell);
    }
    char ch;
    EXPECT_EQ(s->Read(&ch, 1), 1);
    EXPECT_EQ(ch, 'O');
}

TEST_F(ArcReadTest, StreamGoesDeadWhenTheArchiveCloses) {
    CArcStream* s = m_Arc.Seek("head.txt");
    ASSERT_NE(s, nullptr);
    m_Arc.Close();
    char buf[4];
    EXPECT_EQ(s->Read(buf, sizeof buf), -1);
    EXPECT_EQ(s->Seek(0, CArcStream::kBegin), -1);
    EXPECT_EQ(s->Tell(), -1);
    EXPECT_EQ(s->Size(), -1);
    ASSERT_EQ(m_Arc.Reopen(), 1);
    EXPECT_EQ(s->Read(buf, sizeof buf), -1);  // until the next Seek
    ASSERT_EQ(m_Arc.Seek("head.txt"), s);
    EXPECT_EQ(s->Read(buf, sizeof buf), 4);
}

// Entries above 2 GiB, at an odd position and at the very top of the
// 32-bit range, in a sparse file.
TEST(ArcLarge, EntriesAboveTwoGigabytes) {
    const uint32_t base = 273 + 80;
    const uint32_t odd = 0x80000001u, top = 0xFFFFFFF0u;
    std::string path = arctest::TempPath(".aos");
    arctest::Cleanup gone(path);
    {
        std::ofstream os(path, std::ios::binary | std::ios::trunc);
        std::string head = arctest::Header(base, 80) + arctest::Record("odd.ogg", odd - base, 5) +
                           arctest::Record("top.ogg", top - base, 16);
        os.write(head.data(), static_cast<std::streamsize>(head.size()));
        os.seekp(odd);
        os.write("ABCDE", 5);
        os.seekp(top);
        os.write("0123456789abcdef", 16);
        ASSERT_TRUE(os.good());
    }
    CArc arc;
    ASSERT_EQ(arc.Open(path, 0), 1);
    char buf[16];
    ASSERT_EQ(arc.Read("odd.ogg", buf, sizeof buf), 5);
    EXPECT_EQ(std::string(buf, 5), "ABCDE");
    ASSERT_EQ(arc.Read("top.ogg", buf, sizeof buf), 16);
    EXPECT_EQ(std::string(buf, 16), "0123456789abcdef");

    CArcStream* s = arc.Seek("top.ogg");
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->Seek(-4, CArcStream::kEnd), 12);
    EXPECT_EQ(s->Read(buf, sizeof buf), 4);
    EXPECT_EQ(std::string(buf, 4), "cdef");
    s = arc.Seek("odd.ogg");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Read(buf, 2), 2);
    EXPECT_EQ(std::string(buf, 2), "AB");
}

}  // namespace
