// Opening: damaged files, replacing an archive, Reopen, chunked reading
// and the sector size.
#include <gtest/gtest.h>

#include <cstdio>

#include "archive/arcfixture.h"
#include "engine/archive/arc.h"
#include "platform/file.h"

namespace {

using arctest::Content;

// An 80-byte directory puts the data base at 353: "alpha" lies at 353 to 357 and "beta" at 358 to
// 361, the end of the file. The truncated cases below are cut from this image.
const std::string kGood = arctest::Pack({{"a.txt", "alpha"}, {"b.txt", "beta"}});

// Each round opens a good archive first and then the damaged one on the same CArc, so an Open that
// fails but keeps the old directory would still find "a.txt" and be caught.
TEST(ArcOpen, DamagedFilesFailAndLeaveNothingToFind) {
    struct Case {
        const char* what;
        std::string bytes;  // empty name: no file at all
        bool create;
    } cases[] = {
        {"missing file", "", false},
        {"empty file", "", true},
        {"short header", kGood.substr(0, 100), true},
        {"header only", kGood.substr(0, 273), true},
        {"directory of 0 bytes", arctest::Header(273, 0) + arctest::Record("a.txt", 0, 1) + "x", true},
        {"directory past the end", arctest::Header(273 + 80, 80) + arctest::Record("a.txt", 0, 1), true},
        {"directory of 4 GiB", arctest::Header(273, 0xFFFFFFF0u) + arctest::Record("a.txt", 0, 1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The path is the same in each round; the Cleanup below deletes the file at the end of the
        // round, so no case sees the bytes of the one before.
        std::string path = arctest::TempPath(".aos");
        arctest::Cleanup gone(path);
        if (c.create) arctest::WriteFile(path, c.bytes);
        CArc arc;
        // A failed Open also forgets an archive opened before.
        std::string good = arctest::TempPath("-good.aos");
        arctest::Cleanup goneGood(good);
        arctest::WriteFile(good, kGood);
        ASSERT_EQ(arc.Open(good, 0), 1);
        EXPECT_EQ(arc.Open(path, 0), 0);
        EXPECT_EQ(arc.Count(), 0);
        EXPECT_EQ(arc.Find("a.txt"), -1);
        EXPECT_EQ(arc.SizeOf("a.txt"), -1);
        char buf[8];
        EXPECT_EQ(arc.Read("a.txt", buf, sizeof buf), -1);
        EXPECT_EQ(arc.Seek("a.txt"), nullptr);
    }
}

// The two archives share no name, so a hit on "b.txt" after the second Open could come only from a
// directory that was not replaced.
TEST(ArcOpen, OpenReplacesThePreviousArchive) {
    std::string first = arctest::TempPath("-1.aos"), second = arctest::TempPath("-2.aos");
    arctest::Cleanup g1(first), g2(second);
    arctest::WriteFile(first, kGood);
    arctest::WriteFile(second, arctest::Pack({{"c.txt", "gamma"}}));
    CArc arc;
    ASSERT_EQ(arc.Open(first, 0), 1);
    EXPECT_EQ(arc.Find("b.txt"), 1);
    ASSERT_EQ(arc.Open(second, 0), 1);
    EXPECT_EQ(arc.Count(), 1);
    EXPECT_EQ(arc.Find("b.txt"), -1);
    EXPECT_EQ(arc.SizeOf("c.txt"), 5);
    // Reopen goes back to the stored path, which is now the second one.
    ASSERT_EQ(arc.Reopen(), 1);
    EXPECT_EQ(arc.SizeOf("C.TXT"), 5);
}

// Close succeeds even on an object that was never opened, while Reopen fails both without a stored
// path and when the file at that path has gone.
TEST(ArcOpen, ReopenNeedsAPathAndAFile) {
    CArc never;
    EXPECT_EQ(never.Reopen(), 0);
    EXPECT_EQ(never.Close(), 1);
    std::string path = arctest::TempPath(".aos");
    arctest::Cleanup gone(path);
    arctest::WriteFile(path, kGood);
    CArc arc;
    ASSERT_EQ(arc.Open(path, 0), 1);
    arc.Close();
    std::remove(path.c_str());
    EXPECT_EQ(arc.Reopen(), 0);
    // A failed Reopen leaves the archive closed, and lookups miss as they do after Close.
    EXPECT_EQ(arc.Find("a.txt"), -1);
}

// ReadChunked takes no name: it goes on from where the file stands, so Seek has to place it first.
// A request is met in full or refused.
TEST(ArcOpen, ReadChunkedRefusesNothingToReadAndAClosedFile) {
    std::string path = arctest::TempPath(".aos");
    arctest::Cleanup gone(path);
    arctest::WriteFile(path, kGood);
    CArc arc;
    char buf[8];
    EXPECT_EQ(arc.ReadChunked(buf, 4), -1);
    ASSERT_EQ(arc.Open(path, 0), 1);
    EXPECT_EQ(arc.ReadChunked(buf, 0), -1);
    ASSERT_NE(arc.Seek("a.txt"), nullptr);
    EXPECT_EQ(arc.ReadChunked(buf, 5), 5);
    EXPECT_EQ(std::string(buf, 5), "alpha");
    // The first read ended at 358, where 4 bytes remain. Asking for 5 gives -1, not a short count
    // of 4.
    EXPECT_EQ(arc.ReadChunked(buf, 5), -1);  // only "beta" is left
}

// The chunk size comes from the device; when there is none to ask, nothing
// changes. Reading works in whatever chunk size was learnt.
TEST(ArcOpen, SectorSizeOfTheDeviceHoldingThePath) {
    // Both failures, a path that does not exist and a file system without a device, are reported
    // as 0 and not as a guessed size.
    CArc arc;
    EXPECT_EQ(arc.QuerySectorSize("/no such folder/GRP.AOS"), 0u);
    EXPECT_EQ(plat::SectorSize("/proc/self/status"), 0u);  // no block device behind procfs

    std::string path = arctest::TempPath(".aos");
    arctest::Cleanup gone(path);
    std::string big(70000, '\0');
    // 7 is odd, so the low byte runs through all 256 values before it repeats; data shifted by 1
    // to 255 bytes would not match.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    arctest::WriteFile(path, arctest::Pack({{"big.ogg", big}, {"tail", "t"}}));
    uint32_t sector = plat::SectorSize(path);
    // The build tree may itself lie on a file system without a block device, so 0 is accepted
    // here. Otherwise the size must be a power of two: 512 & 511 is 0, while 768 & 767 is 512.
    if (sector != 0) {
        EXPECT_GE(sector, 512u);
        EXPECT_EQ(sector & (sector - 1), 0u) << sector;
    }
    EXPECT_EQ(arc.QuerySectorSize(path), sector);
    ASSERT_EQ(arc.Open(path, 1), 1);
    std::string got(big.size(), '\0');
    ASSERT_EQ(arc.Read("big.ogg", got.data(), got.size()), static_cast<int64_t>(big.size()));
    EXPECT_EQ(got, big);
}

}  // namespace
