// The colour filters by mode and picture kind, and the reading of the voice
// companion block.
#include <vector>

#include "engine/graphics/picture/format.h"
#include "engine/scene/sprite/colourfilter.h"
#include "engine/scene/sprite/lipsync.h"
#include "sprite_fixture.h"

namespace {

struct Bgr {
    int b, g, r;
};

Bgr Filtered(int mode, Bgr in) {
    // 77 is a marker: a filter may change the three colour bytes but must leave the fourth alone.
    uint8_t px[4] = {uint8_t(in.b), uint8_t(in.g), uint8_t(in.r), 77};
    ApplyColourFilter(mode, px, 1);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot be
    // used in a function that returns one.
    EXPECT_EQ(px[3], 77) << "alpha, mode " << mode;
    return {px[0], px[1], px[2]};
}

// Appends the word low byte first, the order in which the companion block is read.
void Put(std::vector<uint8_t>& v, uint32_t w) {
    for (int i = 0; i < 4; ++i) v.push_back(uint8_t(w >> (8 * i)));
}

}  // namespace

TEST(ColourFilter, EveryModeOnOnePixel) {
    // (B, G, R) = (200, 100, 50): grey y = (151 * 200 + 77 * 100 + 28 * 50) >> 8 = 153.
    struct Case {
        int mode;
        // Mode 0 leaves the pixel alone and mode 5 inverts it (255 - 200 = 55). Numbers outside
        // 0..8, here 9 and -3, give the same grey as mode 1.
        Bgr want;
    } cases[] = {
        {0, {200, 100, 50}},  {1, {153, 153, 153}}, {2, {120, 149, 172}}, {3, {161, 81, 50}},
        {4, {206, 75, 38}},   {5, {55, 155, 205}},  {6, {200, 69, 126}},  {7, {125, 119, 32}},
        {8, {50, 25, 75}},    {9, {153, 153, 153}}, {-3, {153, 153, 153}},
    };
    for (const Case& c : cases) {
        Bgr got = Filtered(c.mode, {200, 100, 50});
        EXPECT_EQ(got.b, c.want.b) << "mode " << c.mode;
        EXPECT_EQ(got.g, c.want.g) << "mode " << c.mode;
        EXPECT_EQ(got.r, c.want.r) << "mode " << c.mode;
    }
    // The extremes stay bytes without wrapping.
    for (int mode = 1; mode <= 8; ++mode) {
        Bgr white = Filtered(mode, {255, 255, 255});
        Bgr black = Filtered(mode, {0, 0, 0});
        for (int v : {white.b, white.g, white.r, black.b, black.g, black.r}) {
            EXPECT_GE(v, 0);
            EXPECT_LE(v, 255);
        }
    }
    // A red pushed past 255 would wrap to a small number here. The next check shows the other end:
    // mode 8 raises the red of black to 31.
    EXPECT_EQ(Filtered(2, {255, 255, 255}).r, 255);
    EXPECT_EQ(Filtered(8, {0, 0, 0}).r, 31);
}

TEST(ColourFilter, OnlyColourKindsAreFiltered) {
    CColourFilter filter;
    // Inversion makes a filtered byte easy to tell: 1 becomes 254 and 5 becomes 250, while the
    // alpha 4 stays.
    filter.SetMode(5);
    uint8_t pixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    struct Case {
        int8_t kind;
        bool filtered;
    } cases[] = {{kPicture24, true}, {kPicture32, true},  {kPictureStrip, true},      {kPictureRunStrip, true},
                 {kPicture8, false}, {kPictureIndexRuns, false}, {99, false}};
    for (const Case& c : cases) {
        uint8_t store[8];
        // Apply works in place through the slot's pointer, so each case needs a fresh copy;
        // otherwise a second inversion would restore the first values.
        std::memcpy(store, pixels, 8);
        ImageSlot slot{};
        slot.m_cKind = c.kind;
        // The slot only borrows this local array, so it is not handed to FreeImageSlot, unlike the
        // decoded slot in the next test.
        slot.m_pcPix = store;
        slot.m_nPixSize = 8;
        filter.Apply(slot);
        EXPECT_EQ(store[0], c.filtered ? 254 : 1) << int(c.kind);
        EXPECT_EQ(store[3], 4) << int(c.kind);
        EXPECT_EQ(store[4], c.filtered ? 250 : 5) << int(c.kind);
    }
    // Off: nothing changes.
    filter.SetMode(kFilterOff);
    uint8_t store[8];
    std::memcpy(store, pixels, 8);
    ImageSlot slot{};
    slot.m_cKind = kPicture24;
    slot.m_pcPix = store;
    slot.m_nPixSize = 8;
    filter.Apply(slot);
    EXPECT_EQ(store[0], 1);
}

TEST(ColourFilter, PartAnimationsFilterFramesAndPatches) {
    Bytes file = FileParts(4, 4, {{0, 0, 0, Solid(4, 4, 0xFF102030)}, {1, 1, 1, Solid(2, 2, 0xFF405060)}},
                           {{0, {0}}, {1, {0, 1}}});
    ImageSlot slot{};
    ASSERT_EQ(DecodeImageSlot(slot, file.data(), file.size(), "p", 0, true), kSlotDecoded);
    CColourFilter filter;
    filter.SetMode(5);
    filter.Apply(slot);
    const PartSet& set = slot.m_Parts;
    ASSERT_EQ(set.nFrames, 2);
    // The low byte of 0xFF102030 is blue, 0x30, and inverts to 0xCF.
    EXPECT_EQ(set.pFrames[0].pPix[0], 0xFF - 0x30);
    EXPECT_EQ(set.pFrames[1].pPix[0], 0xFF - 0x60);
    // Patches follow the nFrames frames in the same array, so index 2 is the first patch. It must
    // be filtered exactly once: inverting it twice would bring 0x30 back.
    EXPECT_EQ(set.pFrames[2].pPix[0], 0xFF - 0x30);  // group 1's patch of the base
    EXPECT_EQ(set.pFrames[2].pPix[3], 0xFF);
    FreeImageSlot(slot);
}

TEST(LipSync, ReadsTheCompanionBlock) {
    std::vector<uint8_t> block;
    Put(block, 1000);  // length
    // The number of pauses, followed by a start and an end for each, counted from the start of the
    // voice.
    Put(block, 2);
    Put(block, 100);
    Put(block, 200);
    Put(block, 500);
    Put(block, 500);  // empty pause
    CLipSync lip;
    ASSERT_EQ(lip.Load(block.data(), block.size()), 1);
    EXPECT_EQ(lip.Pauses(), 2);
    EXPECT_FALSE(lip.Speaking(50));  // not started
    // The 32-bit clock wraps 296 ticks later. At elapsed 500 it reads 204, and only the unsigned
    // difference from the start still gives 500.
    lip.Start(4294967000u);          // the clock wraps during the voice
    struct Case {
        uint32_t elapsed;
        // A pause includes its start but not its end: 100 is silent and 200 speaks again. The
        // pause 500..500 therefore silences nothing, and the voice is over at its length, 1000.
        bool speaking;
    } cases[] = {{0, true}, {99, true}, {100, false}, {199, false}, {200, true},
                 {500, true}, {999, true}, {1000, false}, {5000, false}};
    for (const Case& c : cases) EXPECT_EQ(lip.Speaking(4294967000u + c.elapsed), c.speaking) << c.elapsed;
    lip.Stop();
    EXPECT_FALSE(lip.Speaking(4294967100u));
}

TEST(LipSync, ShortAndOverlongBlocks) {
    CLipSync lip;
    const uint8_t tiny[7] = {};
    // Seven bytes cannot hold the two leading words, which take eight. After a refused load, Start
    // must not set the voice running.
    EXPECT_EQ(lip.Load(tiny, sizeof tiny), 0);
    lip.Start(0);
    EXPECT_FALSE(lip.Running());
    EXPECT_EQ(lip.Load(nullptr, 100), 0);

    // 40 pauses announced, 3 and a half in the block: the whole pairs count.
    std::vector<uint8_t> block;
    Put(block, 10000);
    Put(block, 40);
    for (int i = 0; i < 3; ++i) {
        Put(block, 100 * i);
        Put(block, 100 * i + 50);
    }
    // Half a pair: 8 + 3 * 8 + 4 = 36 bytes, and (36 - 8) / 8 = 3 whole pairs. The lone start at
    // 900 must not open a pause, so 950 still speaks.
    Put(block, 900);
    ASSERT_EQ(lip.Load(block.data(), block.size()), 1);
    EXPECT_EQ(lip.Pauses(), 3);
    lip.Start(0);
    EXPECT_FALSE(lip.Speaking(210));
    EXPECT_TRUE(lip.Speaking(950));

    // More than 16 in the block: the first 16 count.
    block.clear();
    Put(block, 10000);
    Put(block, 20);
    for (int i = 0; i < 20; ++i) {
        Put(block, 100 * i);
        Put(block, 100 * i + 50);
    }
    ASSERT_EQ(lip.Load(block.data(), block.size()), 1);
    EXPECT_EQ(lip.Pauses(), CLipSync::kMaxPauses);
    lip.Start(0);
    // The 16th pause runs from 1500 to 1550, so 1510 is silent; this shows that the last one kept
    // is used.
    EXPECT_FALSE(lip.Speaking(1510));
    EXPECT_TRUE(lip.Speaking(1610));  // the 17th pause is not read
}
