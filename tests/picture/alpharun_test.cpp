/*
 * Runs hand-written and encoder-made streams through the colour, index and palette decoders and
 * compares both the return value and the output. An accepted stream returns the number of stream
 * bytes used, a refused one -1. Output buffers mostly start as 0xEE, so a byte the decoder skipped
 * shows up in the comparison.
 */
#include <gtest/gtest.h>

#include "engine/graphics/picture/alpharun.h"
#include "fixtures.h"

TEST(AlphaRun, TransparentRunThenLiteralRun) {
    // 0 3 covers three colour bytes without storing them; 255 3 is followed by its three. That
    // makes 2 + 5 = 7 stream bytes for two pixels.
    Bytes stream = {0, 3, 255, 3, 1, 2, 3};
    Bytes px(8, 0xEE);
    EXPECT_EQ(DecodeColourRuns(stream.data(), stream.size(), px.data(), 2), 7);
    EXPECT_EQ(px, (Bytes{0, 0, 0, 0, 1, 2, 3, 255}));
    // The measure takes colour bytes, not pixels: 2 pixels x 3 = 6.
    EXPECT_EQ(MeasureAlphaRuns(stream.data(), stream.size(), 6), 7);
}

TEST(AlphaRun, SingleBytesCarryTheirAlpha) {
    // An alpha other than 0 or 255 has no count: it is followed by one colour byte, so this pixel
    // takes three pairs.
    Bytes stream = {200, 7, 200, 7, 200, 7};
    Bytes px(4, 0xEE);
    EXPECT_EQ(DecodeColourRuns(stream.data(), stream.size(), px.data(), 1), 6);
    EXPECT_EQ(px, (Bytes{7, 7, 7, 200}));
}

TEST(AlphaRun, RunsMayEndInsideAPixel) {
    // Pixel 0: literal B, G then a transparent R -> alpha 0; pixel 1: a
    // transparent B, G then a single R with alpha 9 -> alpha 9.
    Bytes stream = {255, 2, 10, 20, 0, 3, 9, 30};
    Bytes px(8, 0xEE);
    EXPECT_EQ(DecodeColourRuns(stream.data(), stream.size(), px.data(), 2), 8);
    EXPECT_EQ(px, (Bytes{10, 20, 0, 0, 0, 0, 30, 9}));
}

TEST(AlphaRun, IndexStreamsAndThePalette) {
    // Here counts are pixels: 4 transparent, 2 opaque with indices 5 and 6, then index 9 at alpha
    // 77.
    Bytes stream = {0, 4, 255, 2, 5, 6, 77, 9};
    Bytes index(7, 0xEE), mask(7, 0xEE);
    EXPECT_EQ(DecodeIndexRuns(stream.data(), stream.size(), index.data(), mask.data(), 7), 8);
    EXPECT_EQ(index, (Bytes{0, 0, 0, 0, 5, 6, 9}));
    EXPECT_EQ(mask, (Bytes{0, 0, 0, 0, 255, 255, 77}));

    Bytes palette(1024);
    for (size_t i = 0; i < palette.size(); ++i) palette[i] = uint8_t(i * 7 + 1);
    Bytes px(28, 0xEE);
    EXPECT_EQ(DecodePaletteRuns(stream.data(), stream.size(), px.data(), 7, palette.data()), 8);
    for (int i = 0; i < 4; ++i) {
        // Transparent pixels take entry 0's colour with alpha 0.
        EXPECT_EQ(px[4 * i], palette[0]);
        EXPECT_EQ(px[4 * i + 2], palette[2]);
        EXPECT_EQ(px[4 * i + 3], 0);
    }
    // Pixel 4 has index 5, so its colour starts at palette byte 5 * 4 = 20; pixel 6 has index 9,
    // byte 36.
    EXPECT_EQ(px[16], palette[20]);
    EXPECT_EQ(px[19], 255);
    EXPECT_EQ(px[24], palette[36]);
    EXPECT_EQ(px[27], 77);
}

TEST(AlphaRun, DamagedStreamsAreRefused) {
    struct Case {
        const char* what;
        Bytes stream;
        size_t pixels;
    };
    // Two pixels need 6 colour bytes, so a run of 7 is one too long and {0, 3} stops 3 short.
    std::vector<Case> cases = {
        {"empty", {}, 1},
        {"ends inside a token", {255}, 1},
        {"ends before the last pixel", {0, 3}, 2},
        {"transparent run past the last pixel", {0, 7}, 2},
        {"literal run past the last pixel", {255, 7, 1, 2, 3, 4, 5, 6, 7}, 2},
        {"literal run past the file", {255, 6, 1, 2, 3}, 2},
    };
    for (const Case& c : cases) {
        Bytes px(c.pixels * 4), index(c.pixels), mask(c.pixels), palette(1024);
        EXPECT_EQ(MeasureAlphaRuns(c.stream.data(), c.stream.size(), c.pixels * 3), -1) << c.what;
        EXPECT_EQ(DecodeColourRuns(c.stream.data(), c.stream.size(), px.data(), c.pixels), -1) << c.what;
    }
    // Index streams count pixels, not colour bytes.
    Bytes longRun = {0, 3};
    Bytes index(2), mask(2), px(8), palette(1024);
    EXPECT_EQ(DecodeIndexRuns(longRun.data(), longRun.size(), index.data(), mask.data(), 2), -1);
    EXPECT_EQ(DecodePaletteRuns(longRun.data(), longRun.size(), px.data(), 2, palette.data()), -1);
}

TEST(AlphaRun, EncoderRoundTrips) {
    for (int seed = 0; seed < 4; ++seed) {
        BgraPicture p = TestPicture(37 + seed * 50, 11, seed, 1);
        size_t n = size_t(p.width) * size_t(p.height);
        Bytes stream = EncodeColourRuns(p.pixels.data(), n);
        Bytes out(n * 4);
        // Equality with the stream size also proves that the encoder leaves no unused tail.
        ASSERT_EQ(DecodeColourRuns(stream.data(), stream.size(), out.data(), n), int64_t(stream.size()));
        EXPECT_EQ(out, AsCoded(p).pixels);

        IndexedPicture q = QuantisePicture(p, true);
        Bytes indexStream = EncodeIndexRuns(q.index.data(), q.mask.data(), n);
        Bytes index(n), mask(n);
        ASSERT_EQ(DecodeIndexRuns(indexStream.data(), indexStream.size(), index.data(), mask.data(), n),
                  int64_t(indexStream.size()));
        EXPECT_EQ(mask, q.mask);
        for (size_t i = 0; i < n; ++i) {
            // The stream stores no index for a transparent pixel, so the original one cannot be
            // compared.
            if (mask[i]) {
                EXPECT_EQ(index[i], q.index[i]);
            }
        }
    }
}
