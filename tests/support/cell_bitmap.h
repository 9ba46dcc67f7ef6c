// A 24-bit picture file of colour cells stacked vertically (w x h each;
// each colour 0x00RRGGBB, stored as blue, green, red bytes), bottom row
// first and, as the engine reads it, without row padding: the window,
// button and log-button pictures of the scene tests.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace testsupport {

inline void WriteCellBitmap(const std::filesystem::path& path, int w, int h, const std::vector<uint32_t>& colours) {
    const int height = h * int(colours.size());
    const int row = w * 3;
    std::vector<uint8_t> bmp(54 + size_t(row) * height, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) bmp[at + i] = uint8_t(v >> (8 * i));
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, uint32_t(bmp.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(w));
    put32(22, uint32_t(height));
    bmp[26] = 1;
    bmp[28] = 24;
    // Bottom row first.
    for (int y = 0; y < height; ++y) {
        const uint32_t c = colours[size_t(y / h)];
        uint8_t* p = &bmp[54 + size_t(height - 1 - y) * row];
        for (int x = 0; x < w; ++x) {
            p[x * 3] = uint8_t(c);
            p[x * 3 + 1] = uint8_t(c >> 8);
            p[x * 3 + 2] = uint8_t(c >> 16);
        }
    }
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bmp.data()), std::streamsize(bmp.size()));
}

}  // namespace testsupport
