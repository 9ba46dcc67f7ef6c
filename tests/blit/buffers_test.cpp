// CBuffer, the virtual screens with their screen-wide operations, the
// display object's surfaces and the alpha product table.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/graphics/blit/alphatable.h"
#include "engine/graphics/screen/buffer.h"
#include "engine/graphics/screen/surface.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "fake_output.h"
#include "platform/msgbox.h"
#include "support/box_recorder.h"

namespace {

using namespace blittest;

// InitHeader fills in the bitmap header and the layout fields only. The pixel pointer stays null,
// so the header alone does not mean there is memory to draw in.
TEST(Buffer, InitHeaderDescribesWithoutAllocating) {
    CBuffer b;
    b.InitHeader(101, 24, 30);
    EXPECT_EQ(b.m_bmiHeader.biSize, 40u);
    EXPECT_EQ(b.m_bmiHeader.biWidth, 101);
    // In a bitmap header a negative height means that the top row is stored first.
    EXPECT_EQ(b.m_bmiHeader.biHeight, -30);
    EXPECT_EQ(b.m_bmiHeader.biPlanes, 1);
    EXPECT_EQ(b.m_bmiHeader.biBitCount, 24);
    EXPECT_EQ(b.m_bmiHeader.biCompression, 0u);
    EXPECT_EQ(b.m_Pitch, 304);  // 303 bytes rounded up to 4
    EXPECT_EQ(b.m_BytesPerPixel, 3);
    EXPECT_EQ(b.m_bmiHeader.biSizeImage, 304u * 30);
    EXPECT_EQ(b.m_pPixels, nullptr);
}

// Both kinds of buffer must behave alike: 1280 * 4 gives a pitch of 5120, and 5120 * 720 gives
// 3686400 bytes.
TEST(Buffer, CreateGivesZeroedAlignedPixelsAndReleaseClears) {
    const int flag = 1;
    for (int kind : {kBufferSection, kBufferMemory}) {
        CBuffer b;
        ASSERT_EQ(b.CreateBuffer(kind, 1280, 720, &flag), kBufferOk);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(b.m_pPixels) % 8, 0u);
        EXPECT_EQ(b.m_Pitch, 5120);
        EXPECT_EQ(b.m_bmiHeader.biHeight, -720);
        EXPECT_EQ(b.m_bmiHeader.biSizeImage, 3686400u);
        const PixelView v = b.View();
        EXPECT_EQ(v.width, 1280);
        EXPECT_EQ(v.height, 720);
        // The view carries the address of the caller's flag, not a copy of its value, so the flag
        // has to outlive the buffer's use.
        EXPECT_EQ(v.mmxAvailable, &flag);
        std::vector<uint8_t> zero(5120, 0);
        // Only the last row is compared, which also shows that the allocation reaches down to row
        // 719.
        EXPECT_EQ(0, std::memcmp(b.m_pPixels + 719 * 5120, zero.data(), zero.size()));
        b.ReleaseBuffer();
        EXPECT_EQ(b.m_pPixels, nullptr);
        EXPECT_EQ(b.m_bmiHeader.biWidth, 0);
        // The header is cleared along with the pixels, so a view taken after release is empty and
        // does not describe memory that has gone.
        EXPECT_EQ(b.View().height, 0);
    }
}

// 70000 * 70000 pixels of 4 bytes are 19.6 billion bytes, more than the 32-bit image size can
// hold. The error code tells which kind of buffer was asked for, and zero or negative sides fail
// in the same way.
TEST(Buffer, SizesThatCannotBeDescribedFail) {
    CBuffer b;
    EXPECT_EQ(b.CreateBuffer(kBufferMemory, 70000, 70000, nullptr), kBufferNoMemory);
    EXPECT_EQ(b.CreateBuffer(kBufferSection, 70000, 70000, nullptr), kBufferNoSection);
    EXPECT_EQ(b.CreateBuffer(kBufferMemory, 0, 10, nullptr), kBufferNoMemory);
    EXPECT_EQ(b.CreateBuffer(kBufferMemory, 10, -1, nullptr), kBufferNoMemory);
    EXPECT_EQ(b.m_pPixels, nullptr);
}

TEST(VirtualScreens, CreatedZeroedWithTheirHeader) {
    const int flag = 1;
    VirtualScreen* s = CreateVirtualScreen(&flag);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_bmiHeader.biWidth, 1280);
    EXPECT_EQ(s->m_bmiHeader.biHeight, -720);
    EXPECT_EQ(s->m_bmiHeader.biBitCount, 32);
    EXPECT_EQ(s->m_bmiHeader.biSizeImage, 3686400u);
    EXPECT_EQ(s->View().mmxAvailable, &flag);
    EXPECT_EQ(s->m_hFont, nullptr);
    // 3686399 is the last byte of 1280 * 720 * 4.
    EXPECT_EQ(s->m_pBits[3686399], 0);
    ReleaseVirtualScreen(s);
}

using ScreenOps = DisplayFixture;

TEST_F(ScreenOps, FillAndCopyBetweenScreensAndToTheWindow) {
    VirtualScreen* other = CreateVirtualScreen(nullptr);
    ASSERT_NE(other, nullptr);
    // A colour reference keeps red in its low byte, while a pixel is stored as blue, green, red,
    // alpha. Red therefore lands at byte 2 of a pixel, and for the last pixel at 3686400 - 2.
    FillScreen(screen, 0x000000FF);  // red
    EXPECT_EQ(screen->m_pBits[2], 0xFF);
    EXPECT_EQ(screen->m_pBits[3686400 - 4], 0);
    EXPECT_EQ(screen->m_pBits[3686400 - 2], 0xFF);

    // A copy to a different place of another screen.
    screen->m_pBits[(10 * 1280 + 20) * 4] = 0x5A;
    // The third and fourth numbers are the right and bottom edges of the source, not a size: 20 to
    // 30 and 10 to 15 make 10 columns by 5 rows. At the destination that is columns 100 to 109 and
    // rows 200 to 204, and the checks below look just inside and just outside it.
    CopyScreen(screen, other, 20, 10, 30, 15, 100, 200);
    EXPECT_EQ(other->m_pBits[(200 * 1280 + 100) * 4], 0x5A);
    EXPECT_EQ(other->m_pBits[(204 * 1280 + 109) * 4 + 2], 0xFF);
    EXPECT_EQ(other->m_pBits[(205 * 1280 + 100) * 4 + 2], 0);
    EXPECT_EQ(other->m_pBits[(200 * 1280 + 110) * 4 + 2], 0);

    // No destination screen: the window.
    CopyScreen(other, nullptr, 0, 0, 640, 360, 5, 6);
    ASSERT_EQ(output.transfers.size(), 1u);
    EXPECT_EQ(output.transfers[0], (Transfer{other->m_pBits, 5120, 0, 0, 640, 360, 5, 6}));
    ReleaseVirtualScreen(other);
}

using Surfaces = DisplayFixture;

TEST_F(Surfaces, CreateDrawAndReplace) {
    testsupport::BoxRecorder boxes;
    CDisplayObject d;
    ASSERT_EQ(d.CreateSurface(1, 320, 240), 1);
    const PixelView v = d.View(1);
    ASSERT_NE(v.pixels, nullptr);
    EXPECT_EQ(v.pitch, 1280);
    EXPECT_EQ(v.pixels[320 * 240 * 4 - 1], 0);

    d.DrawSurface(1, nullptr, 320, 240, 10, 20);
    ASSERT_EQ(output.transfers.size(), 1u);
    EXPECT_EQ(output.transfers[0], (Transfer{v.pixels, 1280, 0, 0, 320, 240, 10, 20}));

    // A larger request than the surface is cut to it.
    context.screenMode = kFullScreenCentered;
    context.pictureOffsetX = 320;
    context.pictureOffsetY = 180;
    // The request is cut to 320 by 240, and the centred mode adds the picture offset to the
    // position, so (0, 0) becomes (320, 180).
    d.DrawSurface(1, nullptr, 999, 999, 0, 0);
    EXPECT_EQ(output.transfers[1], (Transfer{v.pixels, 1280, 0, 0, 320, 240, 320, 180}));

    // Scaled: only the scaled present of the display screen.
    context.screenMode = kFullScreenScaled;
    context.presenterReady = true;
    d.DrawSurface(1, nullptr, 320, 240, 0, 0);
    // Still the two earlier transfers: in scaled mode the surface is not sent to the window by
    // itself.
    EXPECT_EQ(output.transfers.size(), 2u);
    EXPECT_EQ(output.scaled.size(), 1u);

    // A failed CreateSurface does not keep the old surface: slot 1 held 320 by 240 pixels and is
    // empty afterwards. The failure is also reported in one message box.
    EXPECT_EQ(d.CreateSurface(1, 0, 240), 0);
    EXPECT_EQ(d.View(1).pixels, nullptr);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // rfind with position 0 tests for a prefix, so the rest of the box's text may vary.
    EXPECT_EQ(boxes.boxes[0].Line().rfind("TAV|CreateSurface()のエラーです。", 0), 0u);
    // The size is fine here; it is the slot number 3 that is refused.
    EXPECT_EQ(d.CreateSurface(3, 10, 10), 0);
}

TEST_F(Surfaces, CopyToBottomUpBufferOrFallBack) {
    CDisplayObject d;
    ASSERT_EQ(d.CreateSurface(0, 4, 3), 1);
    const PixelView v = d.View(0);
    for (int r = 0; r < 3; ++r) {
        // Values run from 1 to 24 and are never 0, so a copied pixel cannot be mistaken for the
        // cleared buffer. Row 2, column 0 holds 21.
        for (int x = 0; x < 4; ++x) v.pixels[r * v.pitch + x * 4] = static_cast<uint8_t>(r * 10 + x + 1);
    }
    std::vector<uint8_t> buffer(10 * 8 * 4, 0);
    // The buffer is 10 by 8 pixels, bottom row first, and the surface goes to column 2, picture
    // row 1. Surface row 0 ends up in buffer row 6 and surface row 2 in buffer row 4.
    d.CopySurfaceToBuffer(0, buffer.data(), 10, 8, 2, 1);
    auto at = [&](int x, int row) { return buffer[(row * 10 + x) * 4]; };
    // Surface row r is picture row 1 + r, stored at buffer row 8 - 1 - (1 + r).
    EXPECT_EQ(at(2, 6), 1);
    EXPECT_EQ(at(5, 6), 4);
    EXPECT_EQ(at(2, 4), 21);
    EXPECT_EQ(at(1, 6), 0);
    EXPECT_EQ(at(2, 7), 0);
    EXPECT_TRUE(output.transfers.empty());

    // Past the buffer's edge, or the screen's: shown instead of copied.
    const std::vector<uint8_t> before = buffer;
    // Columns 7 to 10 would be needed, but the buffer ends at column 9.
    d.CopySurfaceToBuffer(0, buffer.data(), 10, 8, 7, 0);
    // The vector is far smaller than the 2000 by 800 claimed here, so this call relies on nothing
    // being written. 1278 + 4 passes the screen width of 1280, and the transfer is cut to 2
    // columns.
    d.CopySurfaceToBuffer(0, buffer.data(), 2000, 800, 1278, 0);
    EXPECT_EQ(buffer, before);
    ASSERT_EQ(output.transfers.size(), 2u);
    EXPECT_EQ(output.transfers[0], (Transfer{v.pixels, 16, 0, 0, 4, 3, 7, 0}));
    EXPECT_EQ(output.transfers[1], (Transfer{v.pixels, 16, 0, 0, 2, 3, 1278, 0}));
}

// Entry a * 256 + b holds a * b / 255 rounded down, so 254 * 1 gives 0 and only a factor of 255
// leaves the other value unchanged. The table starts out as 0xEE to show that zero products are
// really written.
TEST(AlphaTable, ProductsOverTwoFiftyFive) {
    std::vector<uint8_t> t(kAlphaTableSize, 0xEE);
    BuildAlphaTable(t.data());
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[255 * 256 + 255], 255);
    EXPECT_EQ(t[255 * 256 + 1], 1);
    EXPECT_EQ(t[254 * 256 + 1], 0);
    EXPECT_EQ(t[128 * 256 + 255], 128);
    EXPECT_EQ(t[128 * 256 + 128], 64);  // 16384 / 255 = 64.25
    EXPECT_EQ(t[200 * 256 + 100], 78);  // 20000 / 255 = 78.4
    EXPECT_EQ(t[100 * 256 + 200], 78);
}

}  // namespace
