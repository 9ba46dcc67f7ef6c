// Damaged picture files: both readers refuse them without reading or
// writing outside a buffer and keep the picture they held.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/graphics/picture/imageslot.h"
#include "engine/graphics/picture/screenimage.h"
#include "engine/core/heap.h"
#include "fixtures.h"

namespace {

// Stores v low byte first, as the file headers do; b must already reach at + 4 bytes.
void Set32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// Takes the file by value, so one good file can serve many cases and calls can be nested to change
// two fields.
Bytes With32(Bytes b, size_t at, uint32_t v) {
    Set32(b, at, v);
    return b;
}

// Reads entry k of the frame offset table, which starts at byte 66 with 4 bytes per frame. The
// result counts from the start of the file, so it can be used directly as a position for With32.
size_t FrameOffsetOf(const Bytes& file, int k) {
    const uint8_t* p = &file[66 + 4 * size_t(k)];
    return size_t(p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24);
}

// remove must not exceed the file size, or the unsigned subtraction wraps to a huge length.
Bytes Cut(Bytes b, size_t remove) {
    b.resize(b.size() - remove);
    return b;
}

// Frames get different seeds, so they differ in content; the one sequence plays frames 0 and 1.
Bytes Strip(int kind, int frames = 2) {
    std::vector<BgraPicture> list;
    for (int k = 0; k < frames; ++k) list.push_back(TestPicture(6, 4, k + 1, 1));
    Bytes out;
    std::string error;
    EXPECT_TRUE(WriteFrameStrip(kind, list, {{0, {0, 1}}}, out, error)) << error;
    return out;
}

// A 10 x 8 base frame and a 3 x 2 patch at 2, 2, with a second sequence that uses both frames.
Bytes Parts() {
    std::vector<PartFrameSource> frames = {{0, 0, 0, TestPicture(10, 8, 1, 0)}, {2, 2, 1, TestPicture(3, 2, 2, 1)}};
    Bytes out;
    std::string error;
    EXPECT_TRUE(WritePartAnimation(10, 8, frames, {{0, {0}}, {1, {0, 1}}}, out, error)) << error;
    return out;
}

// A kind 32 header over a hand-made stream.
Bytes Runs32(int width, int height, const Bytes& stream) {
    Bytes b = Write32(TestPicture(width, height, 1, 0));
    // Keeps the 54 header bytes with the requested size and replaces the writer's own stream.
    b.resize(54);
    b.insert(b.end(), stream.begin(), stream.end());
    return b;
}

struct Case {
    std::string what;
    Bytes file;
};

// Starts from valid files and breaks them by cutting the tail or overwriting header and table
// fields. The number before a label's colon is the kind. Bytes 18 and 22 hold width and height;
// the word at 56 holds the sequence count in its low half and the frame count in its high half, so
// 5 | 2 << 16 claims five sequences and two frames.
std::vector<Case> DamagedFiles() {
    Bytes p24 = Write24(TestPicture(6, 4, 1, 0));
    Bytes p32 = Write32(TestPicture(6, 4, 2, 1));
    Bytes p8 = Write8(QuantisePicture(TestPicture(6, 4, 3, 0), false));
    Bytes pm8 = WriteIndexRuns(QuantisePicture(TestPicture(6, 4, 4, 1), true));
    Bytes s1 = Strip(1), s3 = Strip(3), parts = Parts();
    // Two offsets of 4 bytes follow byte 66, so the sequence table starts at 74. Its first record
    // is number, step count, then frames, 16 bits each; writing 0x00070000 at 78 turns steps 0, 1
    // into 0, 7, and frame 7 does not exist.
    const uint32_t tableAt1 = 66 + 4 * 2;  // two frames
    Bytes noFrameTable = s3;
    Set32(noFrameTable, 62, 4 + 2 * 2);
    // The oversized cases also exceed 32-bit arithmetic: 60000 x 60000 pixels of 4 bytes are 14.4
    // billion bytes, so a wrapped product could pass for a small picture.
    std::vector<Case> cases = {
        {"shorter than the header", Cut(p24, p24.size() - 40)},
        {"24: rows past the end", Cut(p24, 1)},
        {"24: pixel data after the end", With32(p24, 10, uint32_t(p24.size() + 1))},
        {"24: width 0", With32(p24, 18, 0)},
        {"24: negative width", With32(p24, 18, uint32_t(-6))},
        {"24: width beyond 16 bits", With32(p24, 18, 70000)},
        {"24: height 0", With32(p24, 22, 0)},
        {"24: rows of a huge height", With32(p24, 22, uint32_t(-60000))},
        {"32: stream ends early", Cut(p32, 3)},
        {"32: pixel data after the end", With32(p32, 10, uint32_t(p32.size() + 9))},
        {"32: transparent run past the last pixel", Runs32(2, 1, {0, 7})},
        {"32: literal run past the last pixel", Runs32(1, 1, {255, 4, 1, 2, 3, 4})},
        {"32: literal run past the file", Runs32(2, 1, {255, 6, 1, 2})},
        {"32: larger than the read buffers", With32(With32(Runs32(1, 1, {0, 3}), 18, 60000), 22, uint32_t(-60000))},
        {"8: palette cut", Cut(p8, p8.size() - 600)},
        {"8: rows past the end", Cut(p8, 1)},
        {"-8: stream ends early", Cut(pm8, 1)},
        {"-8: no palette", Cut(pm8, pm8.size() - 100)},
        {"1: frame 0 cut", Cut(s1, s1.size() - 70 - tableAt1)},
        {"1: frame offset after the end", With32(s1, 66 + 4, uint32_t(s1.size()))},
        {"3: frame stream ends early", Cut(s3, 2)},
        {"3: frame count beyond the file", With32(s3, 56, 1 | 0xFFFF << 16)},
        {"3: no frames", With32(s3, 56, 1)},
        {"3: no sequences", With32(s3, 56, 2 << 16)},
        {"3: table past the end", With32(s3, 62, uint32_t(s3.size()))},
        {"3: more sequences than the table holds", With32(s3, 56, 5 | 2 << 16)},
        {"3: a sequence names a missing frame", With32(s3, tableAt1 + 4, 0x00070000)},
        {"3: height 0", With32(s3, 22, 0)},
        {"3: negative height", With32(s3, 22, uint32_t(-4))},
        {"3: strip larger than the read buffers", With32(With32(s3, 18, 65535), 22, 65535)},
        {"2: frame record after the end", With32(parts, 66 + 4, uint32_t(parts.size() - 10))},
        {"2: negative frame width", With32(parts, FrameOffsetOf(parts, 1) + 8, uint32_t(-3))},
        {"2: frame larger than the read buffers", With32(With32(parts, FrameOffsetOf(parts, 1) + 8, 65535),
                                                          FrameOffsetOf(parts, 1) + 12, 65535)},
        {"2: frame stream ends early", Cut(parts, 1)},
        {"2: more groups than sequences", With32(parts, 56, 1 | 2 << 16)},
    };
    return cases;
}

}  // namespace

// Loads a good picture first and then a damaged one into the same object, so a reader that changes
// its state before it has checked the whole file fails here. The slot and the screen image are
// tested in turn with the same bytes.
TEST(DamagedPictures, BothReadersRefuseAndKeepTheirPicture) {
    const BgraPicture held = TestPicture(6, 4, 9, 0);
    const Bytes heldFile = Write24(held);
    for (const Case& c : DamagedFiles()) {
        SCOPED_TRACE(c.what);
        OwnedSlot s;
        ASSERT_EQ(DecodeImageSlot(s.slot, heldFile.data(), heldFile.size(), "held", 0, false), kSlotDecoded);
        // Remembers the pixel block itself: the refused load must leave the same allocation in
        // place, not an equal copy.
        uint8_t* store = s.slot.m_pcPix;
        EXPECT_EQ(DecodeImageSlot(s.slot, c.file.data(), c.file.size(), "bad", 0, true), kSlotDamaged);
        EXPECT_EQ(s.slot.m_cKind, 24);
        EXPECT_EQ(s.slot.m_pcPix, store);
        EXPECT_EQ(FromPixels(s.slot.m_pcPix, 6, 4).pixels, held.pixels);
        EXPECT_EQ(std::string(s.slot.m_szName), "held");

        // Made anew for each case, so the count of one below belongs to this file alone.
        testsupport::BoxRecorder boxes;
        ScreenImage image;
        // Blocks for the screen reader come from EngineAlloc and are handed over: the test does
        // not free them after either result.
        auto* good = static_cast<uint8_t*>(EngineAlloc(heldFile.size()));
        std::memcpy(good, heldFile.data(), heldFile.size());
        ASSERT_EQ(DecodeScreenImage(image, good, heldFile.size(), "held"), 1);
        auto* bad = static_cast<uint8_t*>(EngineAlloc(c.file.size()));
        std::memcpy(bad, c.file.data(), c.file.size());
        EXPECT_EQ(DecodeScreenImage(image, bad, c.file.size(), "bad.bmp"), 0);
        EXPECT_EQ(image.m_cKind, 24);
        EXPECT_EQ(FromPixels(image.m_Buffer.m_pPixels, 6, 4).pixels, held.pixels);
        // ASSERT stops the test before boxes[0] is read from an empty list.
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].title, "ファイルリードエラー");
        EXPECT_EQ(boxes.boxes[0].text, "不正なグラフィック指定：bad.bmp");
    }
}

TEST(DamagedPictures, TruncatingAnyPictureAnywhereIsSafe) {
    // Every prefix of every kind: either refused or (for kinds whose tail
    // is not needed) decoded, never a read past the end.
    std::vector<Bytes> files = {Write24(TestPicture(5, 3, 1, 0)), Write32(TestPicture(5, 3, 2, 1)),
                                WriteIndexRuns(QuantisePicture(TestPicture(5, 3, 3, 1), true)), Strip(1), Strip(3),
                                Parts()};
    for (const Bytes& f : files) {
        // Stops one short of the full size, since the whole file is valid. Length 0 is included,
        // where data() may be null.
        for (size_t n = 0; n < f.size(); ++n) {
            Bytes cut(f.begin(), f.begin() + long(n));
            // Asks for storage without spare capacity, so a read past the prefix leaves the
            // allocation and a memory checker can notice it.
            cut.shrink_to_fit();
            OwnedSlot s;
            // The check is stricter than the note above: a prefix that decodes fails the test.
            EXPECT_EQ(DecodeImageSlot(s.slot, cut.data(), cut.size(), "t", 0, false), kSlotDamaged) << n;
        }
    }
}
