// The brightness step computes the products the core's table holds, for
// every level and every byte (the fades once looked them up there).
#include <gtest/gtest.h>

#include <vector>

#include "engine/screens/mixtable.h"

TEST(MixTable, ABrightnessStepGivesTheProductTablesEntries) {
    std::vector<uint8_t> table(kProductTableSize);
    BuildProductTable(table.data());
    // 64 x 2 pixels of every byte value, with a pitch wider than the row.
    std::vector<uint8_t> src(2 * 300), dst(2 * 300, 0xEE);
    for (int i = 0; i < 512; ++i) src[size_t(i / 256 * 300 + i % 256)] = uint8_t(i);
    PixelView in{src.data(), 64, 2, 300};
    PixelView out{dst.data(), 64, 2, 300};
    for (int r = 0; r < 256; ++r) {
        BrightnessStep(out, in, r);
        for (int y = 0; y < 2; ++y) {
            for (int c = 0; c < 256; ++c)
                ASSERT_EQ(dst[size_t(y * 300 + c)], table[size_t(r * 256 + c)]) << "level " << r << " byte " << c;
            EXPECT_EQ(dst[size_t(y * 300 + 256)], 0xEE) << "past the row";
        }
    }
}
