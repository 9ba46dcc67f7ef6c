// DecodeImageSlot on files made by the picture writers.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/graphics/picture/imageslot.h"
#include "engine/graphics/transform/scaleindexed.h"
#include "fixtures.h"

namespace {

// FromPixels gets a pointer and one width and height, so this reads four bytes a pixel and, from a
// strip of frames, just the first frame.
BgraPicture SlotPicture(const ImageSlot& s) { return FromPixels(s.m_pcPix, s.m_wWidth, s.m_wHeight); }

int Decode(ImageSlot& slot, const Bytes& file, int requestKind = 0, bool expand = false) {
    return DecodeImageSlot(slot, file.data(), file.size(), "pic", requestKind, expand);
}

std::vector<PictureSequence> Sequences(std::vector<std::pair<uint8_t, std::vector<uint16_t>>> list) {
    std::vector<PictureSequence> out;
    for (auto& [mode, frames] : list) out.push_back({mode, frames});
    return out;
}

}  // namespace

// Slot s takes kinds 24, 32, 8 and -8 in turn, so each decode after the first must also replace a
// store of another kind.
TEST(Slot, PlainAndRunKindsRoundTrip) {
    BgraPicture opaque = TestPicture(33, 17, 1, 0);
    BgraPicture mixed = TestPicture(33, 17, 2, 1);
    OwnedSlot s;

    ASSERT_EQ(Decode(s.slot, Write24(opaque)), kSlotDecoded);
    EXPECT_EQ(s.slot.m_cKind, 24);
    EXPECT_EQ(SlotPicture(s.slot).pixels, opaque.pixels);

    ASSERT_EQ(Decode(s.slot, Write32(mixed)), kSlotDecoded);
    EXPECT_EQ(s.slot.m_cKind, 32);
    EXPECT_EQ(SlotPicture(s.slot).pixels, AsCoded(mixed).pixels);

    IndexedPicture few = QuantisePicture(TestPicture(33, 17, 3, 0), false);
    ASSERT_EQ(Decode(s.slot, Write8(few)), kSlotDecoded);
    EXPECT_EQ(s.slot.m_cKind, 8);
    EXPECT_EQ(Bytes(s.slot.m_pcPix, s.slot.m_pcPix + 33 * 17), few.index);
    ASSERT_NE(s.slot.m_pPalette, nullptr);
    EXPECT_EQ(0, std::memcmp(s.slot.m_pPalette, few.palette.data(), 1024));

    // Expanded: the palette colours with alpha 255, kind 24, no palette copy.
    OwnedSlot e;
    // A slot of its own, so the null palette checked below cannot depend on the palette that the
    // plain decode left in s.
    ASSERT_EQ(Decode(e.slot, Write8(few), 0, true), kSlotDecoded);
    EXPECT_EQ(e.slot.m_cKind, 24);
    EXPECT_EQ(e.slot.m_pPalette, nullptr);
    for (size_t i = 0; i < few.index.size(); ++i) {
        const uint8_t* c = &few.palette[4 * size_t(few.index[i])];
        ASSERT_EQ(0, std::memcmp(e.slot.m_pcPix + 4 * i, c, 3)) << i;
        ASSERT_EQ(e.slot.m_pcPix[4 * i + 3], 255);
    }

    // Kind -8: indexes and mask; transparent runs give index 0 and mask 0.
    IndexedPicture masked = QuantisePicture(mixed, true);
    ASSERT_EQ(Decode(s.slot, WriteIndexRuns(masked)), kSlotDecoded);
    EXPECT_EQ(s.slot.m_cKind, -8);
    EXPECT_EQ(Bytes(s.slot.m_pcMask, s.slot.m_pcMask + 33 * 17), masked.mask);
    // Any mask above 0 counts as visible here, so a pixel with mask 1 must still keep its index.
    for (size_t i = 0; i < masked.index.size(); ++i)
        ASSERT_EQ(s.slot.m_pcPix[i], masked.mask[i] ? masked.index[i] : 0) << i;
    EXPECT_EQ(std::string(s.slot.m_szName), "pic");
}

// A BMP tells its row order by the sign of the height. Both files hold the same p, so a decoder
// that took no notice of the sign would turn one of the two upside down.
TEST(Slot, BothRowOrdersOfKind24GiveTheSamePicture) {
    BgraPicture p = TestPicture(7, 5, 4, 0);  // 21-byte rows: unpadded here
    OwnedSlot topDown, bottomUp;
    ASSERT_EQ(Decode(topDown.slot, Write24(p)), kSlotDecoded);
    ASSERT_EQ(Decode(bottomUp.slot, BottomUp24(p, false)), kSlotDecoded);
    EXPECT_EQ(SlotPicture(topDown.slot).pixels, p.pixels);
    EXPECT_EQ(SlotPicture(bottomUp.slot).pixels, p.pixels);
    EXPECT_EQ(bottomUp.slot.m_wHeight, 5);
}

TEST(Slot, StoreIsReusedForTheSameKindAndSize) {
    OwnedSlot s;
    ASSERT_EQ(Decode(s.slot, Write24(TestPicture(20, 10, 1, 0))), kSlotDecoded);
    uint8_t* store = s.slot.m_pcPix;
    BgraPicture second = TestPicture(20, 10, 2, 0);
    ASSERT_EQ(Decode(s.slot, Write24(second)), kSlotDecoded);
    EXPECT_EQ(s.slot.m_pcPix, store);
    EXPECT_EQ(SlotPicture(s.slot).pixels, second.pixels);

    // A damaged picture of the same kind and size leaves the reused store alone.
    Bytes cut = Write32(TestPicture(20, 10, 3, 1));
    // This whole picture differs from the cut one, so rows written before the damage was noticed
    // would show up in the comparison with before.
    ASSERT_EQ(Decode(s.slot, Write32(TestPicture(20, 10, 4, 1))), kSlotDecoded);
    BgraPicture before = SlotPicture(s.slot);
    cut.resize(cut.size() - 5);
    EXPECT_EQ(Decode(s.slot, cut), kSlotDamaged);
    EXPECT_EQ(SlotPicture(s.slot).pixels, before.pixels);
}

// Under kRequestMask the files of 640 x 360, 642 x 361 and 1280 x 720 all give a store of 1280 x
// 720. The stored value depends on both column and row, so a wrong sample in either direction
// shows.
TEST(Slot, TransitionMaskIsScaledOrCopied) {
    OwnedSlot small;
    ASSERT_EQ(Decode(small.slot, Kind8File(640, 360, 640), kRequestMask), kSlotDecoded);
    EXPECT_EQ(small.slot.m_wWidth, 1280);
    EXPECT_EQ(small.slot.m_wHeight, 720);
    for (int y : {0, 1, 2, 359, 717, 719}) {
        for (int x : {0, 1, 2, 3, 640, 1277, 1279}) {
            int sx = SampleIndex(x, 640, 1280), sy = SampleIndex(y, 360, 720);
            // The far corner, x 1279 and y 719, samples column 639 and row 359: 639 + 1077 is
            // 1716, and 1716 & 255 is 180.
            ASSERT_EQ(small.slot.m_pcPix[size_t(y) * 1280 + size_t(x)], uint8_t((sx + 3 * sy) & 255)) << x << "," << y;
        }
    }
    // Nearest sample with rounding: destination 1 reads source 1 (0.5 + 0.5).
    EXPECT_EQ(SampleIndex(1, 640, 1280), 1);
    // 1279 * 0.5 + 0.5 is 640, one past the last source column, so the result has to be held at
    // 639.
    EXPECT_EQ(SampleIndex(1279, 640, 1280), 639);

    // Stored rows of an odd width are read with the 4-byte padding.
    OwnedSlot odd;
    // 642 bytes a row are stored as 644. Reading on without skipping the two padding bytes would
    // be 720 bytes off by source row 360, so the last pixel shows the mistake.
    ASSERT_EQ(Decode(odd.slot, Kind8File(642, 361, 644), kRequestMask), kSlotDecoded);
    int sx = SampleIndex(1279, 642, 1280), sy = SampleIndex(719, 361, 720);
    EXPECT_EQ(odd.slot.m_pcPix[719 * 1280 + 1279], uint8_t((sx + 3 * sy) & 255));

    OwnedSlot exact;
    ASSERT_EQ(Decode(exact.slot, Kind8File(1280, 720, 1280), kRequestMask), kSlotDecoded);
    for (int y = 0; y < 720; y += 71)
        for (int x = 0; x < 1280; x += 13)
            ASSERT_EQ(exact.slot.m_pcPix[size_t(y) * 1280 + size_t(x)], uint8_t((x + 3 * y) & 255));

    // A rule picture must be 8-bit.
    EXPECT_EQ(Decode(exact.slot, Write24(TestPicture(4, 4, 1, 0)), kRequestMask), kSlotDamaged);
    EXPECT_EQ(exact.slot.m_cKind, 8);
}

// Frame k starts k * 9 * 6 * 4, or k * 216, bytes into one shared store. The first sequence has
// four entries, with frame 1 twice, yet the slot holds three frames: sequences point into the
// strip and do not add to it.
TEST(Slot, FrameStripsHoldEveryFrameOneBelowTheOther) {
    std::vector<BgraPicture> frames = {TestPicture(9, 6, 1, 0), TestPicture(9, 6, 2, 1), TestPicture(9, 6, 3, 1)};
    auto seqs = Sequences({{0, {0, 1, 2, 1}}, {2, {2}}});
    for (int kind : {1, 3}) {
        Bytes file;
        std::string error;
        ASSERT_TRUE(WriteFrameStrip(kind, frames, seqs, file, error)) << error;
        OwnedSlot s;
        ASSERT_EQ(Decode(s.slot, file), kSlotDecoded);
        EXPECT_EQ(s.slot.m_cKind, kind);
        EXPECT_EQ(s.slot.m_wHeight, 6);
        EXPECT_EQ(s.slot.m_wFrames, 3);
        EXPECT_EQ(s.slot.m_wSeqCount, 2);
        ASSERT_EQ(s.slot.m_nPixSize, size_t(3 * 9 * 6 * 4));
        for (int k = 0; k < 3; ++k) {
            BgraPicture got = FromPixels(s.slot.m_pcPix + size_t(k) * 9 * 6 * 4, 9, 6);
            BgraPicture want = AsCoded(frames[size_t(k)]);
            if (kind == 1 && k == 0) want = frames[0];  // plain, opaque
            EXPECT_EQ(got.pixels, want.pixels) << "kind " << kind << " frame " << k;
        }
        SequenceView seq;
        ASSERT_TRUE(SlotSequence(s.slot, 1, seq));
        EXPECT_EQ(seq.mode, 2);
        ASSERT_EQ(seq.count, 1);
        EXPECT_EQ(seq.Entry(0), 2);
        ASSERT_TRUE(SlotSequence(s.slot, 0, seq));
        EXPECT_EQ(seq.count, 4);
        EXPECT_FALSE(SlotSequence(s.slot, 2, seq));
    }
}

// Decoding separates the base from its parts: the areas of groups 1 and 2 are zeroed in both base
// frames, group 3's area stays, and each part group gets a patch with the base's first frame under
// it. What a hole removes from that frame is thus still at hand.
TEST(Slot, PartAnimationLeavesGroupThreeOverAnIntactBase) {
    // Base 40 x 30 with two frames (sequence 0 lists both), parts in groups
    // 1 (eyes), 2 (mouth) and 3 (an overlay whose area keeps the base).
    std::vector<PartFrameSource> frames;
    frames.push_back({0, 0, 0, TestPicture(40, 30, 1, 0)});
    frames.push_back({0, 0, 0, TestPicture(40, 30, 2, 0)});
    frames.push_back({5, 4, 1, TestPicture(8, 3, 3, 0)});
    frames.push_back({5, 4, 1, TestPicture(8, 3, 4, 0)});
    frames.push_back({12, 20, 2, TestPicture(6, 5, 5, 0)});
    frames.push_back({30, 2, 3, TestPicture(7, 7, 6, 1)});
    // The place in this list is the group number. Group 1 lists base frame 0 before its own frames
    // 2 and 3, and that entry counts towards nCount.
    auto seqs = Sequences({{0, {0, 1}}, {1, {0, 2, 3}}, {2, {0, 4}}, {0, {5}}});
    Bytes file;
    std::string error;
    ASSERT_TRUE(WritePartAnimation(40, 30, frames, seqs, file, error)) << error;
    OwnedSlot s;
    ASSERT_EQ(Decode(s.slot, file), kSlotDecoded);
    const PartSet& set = s.slot.m_Parts;
    ASSERT_EQ(set.nGroups, 4);
    ASSERT_EQ(set.nFrames, 6);

    struct Area {
        int x, y, w, h;
    };
    // Group 1's area is the 8 x 3 of its own frames; base frame 0, which its sequence also lists,
    // does not widen it to 40 x 30.
    const Area areas[4] = {{0, 0, 40, 30}, {5, 4, 8, 3}, {12, 20, 6, 5}, {30, 2, 7, 7}};
    for (int g = 0; g < 4; ++g) {
        EXPECT_EQ(set.pGroups[g].nX, areas[g].x);
        EXPECT_EQ(set.pGroups[g].nY, areas[g].y);
        EXPECT_EQ(set.pGroups[g].nWidth, areas[g].w);
        EXPECT_EQ(set.pGroups[g].nHeight, areas[g].h);
        EXPECT_EQ(set.pGroups[g].nPos, 0);
    }
    EXPECT_EQ(set.pGroups[1].nCount, 3);
    EXPECT_EQ(set.pGroups[1].bFree, 1);
    EXPECT_EQ(set.pGroups[2].bFree, 0);  // follows the voice
    EXPECT_EQ(set.pGroups[3].bFree, 1);

    auto inside = [](const Area& a, int x, int y) { return x >= a.x && x < a.x + a.w && y >= a.y && y < a.y + a.h; };
    for (int k = 0; k < 2; ++k) {
        const PartFrame& f = set.pFrames[k];
        ASSERT_EQ(f.nWidth, 40);
        const BgraPicture& original = frames[size_t(k)].picture;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                size_t at = (size_t(y) * 40 + size_t(x)) * 4;
                bool hole = inside(areas[1], x, y) || inside(areas[2], x, y);
                uint32_t got, want = 0;
                std::memcpy(&got, f.pPix + at, 4);
                // Inside a hole want stays 0, so the alpha byte has to be cleared along with the
                // colours.
                if (!hole) std::memcpy(&want, &original.pixels[at], 4);
                ASSERT_EQ(got, want) << "frame " << k << " at " << x << "," << y;
            }
        }
    }
    // Patches hold the base's first frame under each part group.
    for (int g = 1; g < 4; ++g) {
        // The expected pixels come from the source picture, since the decoded base has holes where
        // groups 1 and 2 lie.
        const PartFrame& patch = PartPatch(s.slot.m_Parts, g);
        ASSERT_EQ(patch.nWidth, areas[g].w);
        ASSERT_EQ(patch.nHeight, areas[g].h);
        for (int y = 0; y < areas[g].h; ++y)
            for (int x = 0; x < areas[g].w; ++x)
                ASSERT_EQ(0, std::memcmp(patch.pPix + (size_t(y) * size_t(areas[g].w) + size_t(x)) * 4,
                                         &frames[0].picture.pixels[(size_t(y + areas[g].y) * 40 + size_t(x + areas[g].x)) * 4], 4));
    }
    // Part frames are decoded as stored.
    EXPECT_EQ(FromPixels(set.pFrames[5].pPix, 7, 7).pixels, AsCoded(frames[5].picture).pixels);
}

TEST(Slot, UnknownKindGetsAZeroedStoreOfTheFileSize) {
    Bytes file = Write24(TestPicture(4, 4, 1, 0));
    // Byte 28 is the low byte of the BMP bit count, which carries the kind here. The rest of the
    // file still fits kind 24, and none of its bytes may reach the store.
    file[28] = 16;
    OwnedSlot s;
    ASSERT_EQ(Decode(s.slot, file), kSlotDecoded);
    EXPECT_EQ(s.slot.m_cKind, 16);
    ASSERT_EQ(s.slot.m_nPixSize, file.size());
    EXPECT_EQ(Bytes(s.slot.m_pcPix, s.slot.m_pcPix + file.size()), Bytes(file.size(), 0));
}

// The name is read back up to its zero byte, so a cut without a terminator would fail as well.
// Decode fixes the name to "pic", hence the direct call.
TEST(Slot, LongNamesAreCutTo31Bytes) {
    OwnedSlot s;
    std::string name(40, 'n');
    Bytes file = Write24(TestPicture(2, 2, 1, 0));
    ASSERT_EQ(DecodeImageSlot(s.slot, file.data(), file.size(), name, 0, false), kSlotDecoded);
    EXPECT_EQ(std::string(s.slot.m_szName), name.substr(0, 31));
}
