// COverlay: loading the picture (loose file, missing, damaged), the fade
// laws, the drift with its wrap-around, and the tile drawn over the screen
// checked pixel by pixel against the mapping (sx - x) mod width.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/archive/arc.h"
#include "engine/graphics/weather/overlay.h"
#include "engine/graphics/picture/loader.h"
#include "fixtures.h"

namespace {

using wtest::Screen;

// A kind -8 picture whose colours and alphas vary with the position: rows
// y % 3 == 0 opaque, 1 with alpha 1..254, 2 transparent.
struct TestPicture {
    int width, height;
    // 256 entries of four bytes: blue, green, red and an unused zero. The first byte equals the
    // index, so no two entries are alike.
    uint8_t palette[1024];

    TestPicture(int w, int h) : width(w), height(h) {
        for (int i = 0; i < 256; ++i) {
            palette[4 * i] = uint8_t(i);
            palette[4 * i + 1] = uint8_t(255 - i);
            palette[4 * i + 2] = uint8_t(i * 7);
            palette[4 * i + 3] = 0;
        }
    }
    // The mask keeps the index inside the palette: (40, 1) gives 293 & 255 = 37.
    int Index(int x, int y) const { return (x * 7 + y * 13) & 255; }
    // The middle rows stay within 1 to 254 because File uses 0 and 255 to open runs. At (50, 4)
    // the remainder is 254 % 254 = 0, so the alpha is 1.
    int Alpha(int x, int y) const { return y % 3 == 0 ? 255 : y % 3 == 1 ? 1 + (x * 5 + y) % 254 : 0; }
    // The BGRA pixel the decoder gives (transparent pixels take entry 0).
    void Pixel(int x, int y, uint8_t* out) const {
        const int a = Alpha(x, y), i = a ? Index(x, y) : 0;
        std::memcpy(out, palette + 4 * i, 3);
        out[3] = uint8_t(a);
    }
    // Builds the file in memory: a 54-byte header, the palette, then the coded rows from top to
    // bottom. Alpha and Index supply the same values that Pixel expects back.
    std::vector<uint8_t> File() const {
        std::vector<uint8_t> f(54, 0);
        f.insert(f.end(), palette, palette + 1024);
        // Writes a 32-bit value with its low byte first.
        auto put = [&](size_t at, uint32_t v) {
            for (int i = 0; i < 4; ++i) f[at + i] = uint8_t(v >> (8 * i));
        };
        put(10, 54 + 1024);
        put(18, uint32_t(width));
        // A negative height marks the rows as stored from the top down, the order in which the
        // loop below writes them.
        put(22, uint32_t(-height));
        // 0xF8 read as a signed byte is -8, the kind of the picture.
        f[28] = 0xF8;
        for (int y = 0; y < height; ++y) {
            if (y % 3 == 2) {
                // A transparent run is a 0 and a count, with no indices. A count fits one byte, so
                // a row of 1300 pixels takes five runs of 255 and one of 25.
                for (int left = width; left > 0; left -= 255) f.insert(f.end(), {0, uint8_t(std::min(left, 255))});
            } else if (y % 3 == 1) {
                // Partly transparent pixels are not grouped: each one is its alpha followed by its
                // index.
                for (int x = 0; x < width; ++x) f.insert(f.end(), {uint8_t(Alpha(x, y)), uint8_t(Index(x, y))});
            } else {
                // An opaque run is 255, a count, and then one index for each pixel. Runs end with
                // the row and never continue into the next.
                for (int x = 0; x < width; x += 255) {
                    const int n = std::min(255, width - x);
                    f.insert(f.end(), {255, uint8_t(n)});
                    for (int k = 0; k < n; ++k) f.push_back(uint8_t(Index(x + k, y)));
                }
            }
        }
        return f;
    }
};

class Overlay : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test has a folder of its own, emptied first, so files left by an earlier run cannot
        // be found by mistake.
        m_Folder = std::filesystem::path(TAV_BINARY_DIR) / "test_scratch" / "weather" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(m_Folder);
        std::filesystem::create_directories(m_Folder / "GRP");
        m_pLoader = std::make_unique<CPictureLoader>(m_Buffers, m_Archive, m_Folder.string());
        overlay.Init(&skip);
    }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // loader reads it.
    void Put(const std::string& file, const std::vector<uint8_t>& bytes) {
        std::ofstream(m_Folder / "GRP" / file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // Overwrites the same file each time, and passes the name without folder or extension, which
    // the loader adds.
    int Start(const TestPicture& pic) {
        Put("mist.abm", pic.File());
        return overlay.Start(*m_pLoader, "mist");
    }

    // Every screen pixel against the tile law.
    void ExpectTile(const TestPicture& pic) {
        Screen drawn(1280, 720, 60), expect(1280, 720, 60);
        overlay.Draw(drawn.View());
        // The remainder of a negative number is negative in C++, so the width is added and the
        // remainder taken again. With x = 1261 and width 1300 this gives 39, the picture column at
        // the left screen edge.
        const int ox = ((-overlay.X()) % pic.width + pic.width) % pic.width;
        const int oy = ((-overlay.Y()) % pic.height + pic.height) % pic.height;
        uint8_t src[4];
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 1280; ++x) {
                pic.Pixel((x + ox) % pic.width, (y + oy) % pic.height, src);
                wtest::BlendPixel(expect.At(x, y), src, overlay.Opacity());
            }
        ASSERT_TRUE(drawn.pixels == expect.pixels) << "at " << overlay.X() << ", " << overlay.Y();
    }

    std::filesystem::path m_Folder;
    ReadBuffers m_Buffers;
    CArc m_Archive;  // never opened: only loose files are found
    // Declared after the buffers and the archive it is built with, so it is destroyed before them.
    std::unique_ptr<CPictureLoader> m_pLoader;
    testsupport::BoxRecorder m_Boxes;
    int skip = 0;
    COverlay overlay;
};

}  // namespace

TEST_F(Overlay, StartsAlignedAndFadesInToTwoFiftyTwo) {
    const TestPicture pic(1300, 740);
    ASSERT_EQ(Start(pic), 1);
    EXPECT_TRUE(m_Boxes.boxes.empty());
    EXPECT_STREQ(overlay.Name(), "mist");
    EXPECT_EQ(overlay.State(), kOverlayOn);
    EXPECT_EQ(overlay.Opacity(), 1);
    EXPECT_EQ(overlay.X(), 1300);
    EXPECT_EQ(overlay.Y(), 740);
    // Each step adds a quarter of the distance to 255, rounded down: 1 + 63 = 64, then 64 + 47 =
    // 111. At 252 a quarter of the remaining 3 rounds to 0, so the fade stops there.
    const int expect[] = {64, 111, 147, 174, 194, 209, 220, 228, 234, 239, 243, 246, 248, 249, 250, 251, 252};
    for (int o : expect) {
        overlay.Update(1);
        EXPECT_EQ(overlay.Opacity(), o);
    }
    for (int i = 0; i < 10; ++i) overlay.Update(1);
    EXPECT_EQ(overlay.Opacity(), 252);
    overlay.Update(0);
    EXPECT_EQ(overlay.Opacity(), 252);
}

TEST_F(Overlay, FadesOutAndTurnsOffBelowSixteen) {
    ASSERT_EQ(Start(TestPicture(1280, 720)), 1);
    for (int i = 0; i < 30; ++i) overlay.Update(1);
    overlay.Stop();
    // The fade starts from 252, not 255: 252 - 63 = 189. From 81 on the values are those of the
    // weather fade, and 16 - 4 = 12 again ends at 0.
    const int expect[] = {189, 142, 107, 81, 61, 46, 35, 27, 21, 16, 0};
    for (int o : expect) {
        EXPECT_EQ(overlay.State(), kOverlayFading);
        overlay.Update(1);
        EXPECT_EQ(overlay.Opacity(), o);
    }
    EXPECT_EQ(overlay.State(), kOverlayOff);
    Screen s(1280, 720, 60), untouched(1280, 720, 60);
    overlay.Draw(s.View());
    EXPECT_TRUE(s.pixels == untouched.pixels);
}

TEST_F(Overlay, DriftWrapsAroundBothRanges) {
    ASSERT_EQ(Start(TestPicture(1300, 740)), 1);
    struct Case {
        int dx, dy, steps;
        int x, y;
    } const cases[] = {
        {7, 0, 1, -1280, 740},     // 1307 is past the width: to -1280
        {5, 3, 2, -1270, -717},    // on from there; 743 is past the height: -720, then -717
        {-600, -10, 3, 100, 720},  // -1870 and -727 are below the ranges: to 1300 and 740
    };
    // The cases are not independent: each goes on from the position the one before it left, so
    // their order matters.
    for (const Case& c : cases) {
        overlay.SetDrift(c.dx, c.dy);
        for (int i = 0; i < c.steps; ++i) overlay.Update(1);
        EXPECT_EQ(overlay.X(), c.x) << c.dx;
        EXPECT_EQ(overlay.Y(), c.y) << c.dy;
    }
    EXPECT_EQ(overlay.DriftX(), -600);
    EXPECT_EQ(overlay.DriftY(), -10);
}

TEST_F(Overlay, TheTileCoversTheScreenWhereverItIs) {
    const TestPicture pic(1300, 740);
    ASSERT_EQ(Start(pic), 1);
    ExpectTile(pic);  // aligned: one piece
    // After three steps x is 1261 and y is -702, having wrapped to -720 on the first. The screen
    // then begins at picture column 39 and row 702, and both directions run past the picture's
    // end.
    overlay.SetDrift(-13, 9);
    for (int i = 0; i < 3; ++i) overlay.Update(1);
    ExpectTile(pic);  // split both ways: four pieces
    // The first step takes y to -1002, below the range, so it wraps to 740. The fourth leaves x at
    // -339 and y at -160.
    overlay.SetDrift(-400, -300);
    for (int i = 0; i < 4; ++i) {
        overlay.Update(1);
        ExpectTile(pic);  // through negative positions and the wrap
    }
}

TEST_F(Overlay, APictureSmallerThanTheScreenIsNotDrawn) {
    // One column or one row too few. Loading still succeeds, and only the drawing is left out.
    for (auto [w, h] : {std::pair{1279, 720}, {1280, 719}}) {
        ASSERT_EQ(Start(TestPicture(w, h)), 1);
        overlay.Update(1);
        Screen s(1280, 720, 60), untouched(1280, 720, 60);
        overlay.Draw(s.View());
        EXPECT_TRUE(s.pixels == untouched.pixels);
    }
}

TEST_F(Overlay, TheSkipFlagFreezesAndHidesIt) {
    const TestPicture pic(1280, 720);
    ASSERT_EQ(Start(pic), 1);
    overlay.SetDrift(3, 2);
    skip = 1;
    overlay.Update(1);
    // A drift step would have taken 1283 past the width and wrapped it to -1280, as happens below
    // once the flag is cleared.
    EXPECT_EQ(overlay.X(), 1280);
    EXPECT_EQ(overlay.Opacity(), 64);  // the fade goes on
    Screen s(1280, 720, 60), untouched(1280, 720, 60);
    overlay.Draw(s.View());
    EXPECT_TRUE(s.pixels == untouched.pixels);
    skip = 0;
    overlay.Update(1);
    EXPECT_EQ(overlay.X(), -1280);
}

TEST_F(Overlay, FailuresTellAndLeaveItOff) {
    // An overlay is running first, so the failed start below is seen to turn it off.
    ASSERT_EQ(Start(TestPicture(1280, 720)), 1);
    EXPECT_EQ(overlay.Start(*m_pLoader, "fog"), 0);
    EXPECT_EQ(overlay.State(), kOverlayOff);
    std::vector<uint8_t> bad = TestPicture(1280, 720).File();
    // The last row, 719, is transparent and coded as six pairs. Cutting 10 of its 12 bytes leaves
    // one pair, so 1025 pixels are missing.
    bad.resize(bad.size() - 10);
    Put("cut.abm", bad);
    EXPECT_EQ(overlay.Start(*m_pLoader, "cut"), 0);
    bad = TestPicture(1280, 720).File();
    // Only the kind byte changes, so the refusal comes from the kind and not from a damaged
    // stream.
    bad[28] = 24;
    Put("plain.abm", bad);
    EXPECT_EQ(overlay.Start(*m_pLoader, "plain"), 0);
    EXPECT_EQ(overlay.State(), kOverlayOff);
    EXPECT_EQ(overlay.Picture().m_pPixels, nullptr);
    // One box for each failed start, in call order, and none for the one that succeeded.
    ASSERT_EQ(m_Boxes.boxes.size(), 3u);
    EXPECT_EQ(m_Boxes.boxes[0].Line(), "ファイルオープンエラー|不正なグラフィック指定：fog");
    EXPECT_EQ(m_Boxes.boxes[1].Line(), "ファイルリードエラー|不正なグラフィック指定：cut");
    EXPECT_EQ(m_Boxes.boxes[2].title, "ファイルリードエラー");
}

TEST_F(Overlay, KeepsAtMostThirtyOneBytesOfTheName) {
    const std::string name(40, 'm');
    Put(name + ".abm", TestPicture(1280, 720).File());
    // The file carries all 40 letters, so success shows that the full name is used for loading and
    // only the kept copy is cut.
    ASSERT_EQ(overlay.Start(*m_pLoader, name), 1);
    EXPECT_EQ(std::string(overlay.Name()), name.substr(0, 31));
}
