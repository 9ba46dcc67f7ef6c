// DecodeScreenImage: the game screens' reader.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/graphics/picture/screenimage.h"
#include "engine/core/heap.h"
#include "fixtures.h"

namespace {

// Copies the file into an EngineAlloc block and hands it to the reader; the helper does not free
// it afterwards.
int Decode(ScreenImage& image, const Bytes& file) {
    auto* block = static_cast<uint8_t*>(EngineAlloc(file.size()));
    std::memcpy(block, file.data(), file.size());
    return DecodeScreenImage(image, block, file.size(), "pic");
}

// Needs pixels in m_Buffer, so it does not suit a part animation, whose buffer pointer is null.
BgraPicture Held(const ScreenImage& image) {
    return FromPixels(image.m_Buffer.m_pPixels, image.m_Buffer.Width(), image.m_Buffer.Height());
}

}  // namespace

// Reuses one image for all the files, so each decode must also replace what the previous kind left
// behind.
TEST(ScreenImage, PlainAndRunKinds) {
    ScreenImage image;
    BgraPicture p = TestPicture(7, 5, 1, 0);
    ASSERT_EQ(Decode(image, Write24(p)), 1);  // negative height: top row first
    EXPECT_EQ(image.m_cKind, 24);
    EXPECT_EQ(Held(image).pixels, p.pixels);

    // Positive height: bottom row first, rows padded to 4 bytes (21 -> 24).
    BgraPicture q = TestPicture(7, 5, 2, 0);
    ASSERT_EQ(Decode(image, BottomUp24(q, true)), 1);
    EXPECT_EQ(Held(image).pixels, q.pixels);

    BgraPicture mixed = TestPicture(9, 4, 3, 1);
    ASSERT_EQ(Decode(image, Write32(mixed)), 1);
    EXPECT_EQ(image.m_cKind, 32);
    // Compared with the coded form, because colours under alpha 0 are lost in the file.
    EXPECT_EQ(Held(image).pixels, AsCoded(mixed).pixels);

    // Kind 8 is always expanded and stored as 24.
    IndexedPicture few = QuantisePicture(TestPicture(9, 4, 4, 0), false);
    ASSERT_EQ(Decode(image, Write8(few)), 1);
    EXPECT_EQ(image.m_cKind, 24);
    for (size_t i = 0; i < few.index.size(); ++i) {
        // Looks each index up in the source palette; the fourth palette byte is skipped, as alpha
        // must be 255 here.
        ASSERT_EQ(0, std::memcmp(image.m_Buffer.m_pPixels + 4 * i, &few.palette[4 * size_t(few.index[i])], 3));
        ASSERT_EQ(image.m_Buffer.m_pPixels[4 * i + 3], 255);
    }
}

TEST(ScreenImage, IndexRunsTakeThePaletteAndTransparentRunsEntryZero) {
    IndexedPicture p = QuantisePicture(TestPicture(9, 4, 5, 1), true);
    // Gives entry 0 a known colour before writing, so transparent pixels can be told from cleared
    // ones.
    p.palette[0] = 11;
    p.palette[1] = 22;
    p.palette[2] = 33;
    ScreenImage image;
    ASSERT_EQ(Decode(image, WriteIndexRuns(p)), 1);
    EXPECT_EQ(image.m_cKind, -8);
    const uint8_t* px = image.m_Buffer.m_pPixels;
    for (size_t i = 0; i < p.index.size(); ++i) {
        const uint8_t* c = p.mask[i] ? &p.palette[4 * size_t(p.index[i])] : &p.palette[0];
        ASSERT_EQ(0, std::memcmp(px + 4 * i, c, 3)) << i;
        // The mask value becomes the pixel's alpha unchanged, partial values included.
        ASSERT_EQ(px[4 * i + 3], p.mask[i]) << i;
    }
}

TEST(ScreenImage, StripsAndPartAnimations) {
    std::vector<BgraPicture> frames = {TestPicture(8, 3, 1, 1), TestPicture(8, 3, 2, 1)};
    Bytes strip;
    std::string error;
    // The sequence plays frame 1 before frame 0, so a table rebuilt in plain frame order would be
    // noticed.
    ASSERT_TRUE(WriteFrameStrip(3, frames, {{0, {1, 0}}}, strip, error)) << error;
    ScreenImage image;
    ASSERT_EQ(Decode(image, strip), 1);
    EXPECT_EQ(image.m_cKind, 3);
    EXPECT_EQ(image.m_Buffer.Width(), 8);
    // Frames are stacked downwards in one buffer: 2 x 3 rows give 6, while FrameHeight stays 3.
    EXPECT_EQ(image.m_Buffer.Height(), 6);
    EXPECT_EQ(image.FrameHeight(), 3);
    EXPECT_EQ(image.m_nFrames, 2);
    EXPECT_EQ(image.m_nSeqCount, 1);
    // Four 16-bit values, low byte first: sequence 0, two steps, frames 1 and 0.
    EXPECT_EQ(image.m_SeqTable, (Bytes{0, 0, 2, 0, 1, 0, 0, 0}));
    // Frame 1 starts after 8 x 3 pixels of 4 bytes, at byte 96.
    BgraPicture second = FromPixels(image.m_Buffer.m_pPixels + 8 * 3 * 4, 8, 3);
    EXPECT_EQ(second.pixels, AsCoded(frames[1]).pixels);

    // The 4 x 2 patch lies at column 2, row 3 of the 10 x 8 base.
    std::vector<PartFrameSource> parts = {{0, 0, 0, TestPicture(10, 8, 1, 0)}, {2, 3, 1, TestPicture(4, 2, 2, 0)}};
    Bytes anim;
    ASSERT_TRUE(WritePartAnimation(10, 8, parts, {{0, {0}}, {1, {0, 1}}}, anim, error)) << error;
    ASSERT_EQ(Decode(image, anim), 1);
    EXPECT_EQ(image.m_cKind, 2);
    EXPECT_EQ(image.m_Buffer.m_pPixels, nullptr);  // its pixels live in the frames
    ASSERT_EQ(image.m_Parts.nGroups, 2);
    EXPECT_EQ(image.m_Parts.pGroups[1].nX, 2);
    EXPECT_EQ(image.m_Parts.pGroups[1].nY, 3);
    EXPECT_EQ(image.m_Parts.pGroups[1].nWidth, 4);
    EXPECT_EQ(image.m_Parts.pGroups[1].nHeight, 2);
    // The base frame has its hole, the patch the base's pixels.
    const PartFrame& base = image.m_Parts.pFrames[0];
    uint32_t hole;
    // The patch's top left corner in the base is pixel 3 * 10 + 2 = 32, byte 128. The base is
    // cleared there, and the original pixel is looked for in the patch below.
    std::memcpy(&hole, base.pPix + (3 * 10 + 2) * 4, 4);
    EXPECT_EQ(hole, 0u);
    EXPECT_EQ(0, std::memcmp(PartPatch(image.m_Parts, 1).pPix, &parts[0].picture.pixels[(3 * 10 + 2) * 4], 4));

    // Back to a plain picture: the animation records go.
    ASSERT_EQ(Decode(image, Write24(TestPicture(3, 3, 1, 0))), 1);
    // Stale frame pointers, counts or sequences here would describe an animation the image no
    // longer holds.
    EXPECT_EQ(image.m_Parts.pFrames, nullptr);
    EXPECT_EQ(image.m_nFrames, 0);
    EXPECT_TRUE(image.m_SeqTable.empty());
}
