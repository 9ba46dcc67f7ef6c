// Writers of the plain picture files the tests feed the engine: Windows
// bitmaps with the 54-byte header, rows bottom-up.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace testsupport {

// A zeroed bitmap file of `width` x `height` at `bits` per pixel with a
// palette of `paletteEntries` and `rowBytes` per stored row; the header is
// filled in, pixels start at 54 + 4 * paletteEntries.
inline std::vector<uint8_t> BitmapFile(int width, int height, int bits, int paletteEntries, size_t rowBytes) {
    const size_t offset = 54 + 4 * size_t(paletteEntries);
    std::vector<uint8_t> f(offset + rowBytes * size_t(height), 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) f[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    f[0] = 'B';
    f[1] = 'M';
    put32(2, uint32_t(f.size()));
    put32(10, uint32_t(offset));
    put32(14, 40);
    put32(18, uint32_t(width));
    put32(22, uint32_t(height));
    f[26] = 1;
    f[28] = uint8_t(bits);
    return f;
}

inline void WriteFileBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// An 8-bit grey picture (palette entry i is grey i, rows padded to four
// bytes) whose value at (x, y) is value(x, y): the rule masks.
template <class F>
std::vector<uint8_t> GreyBitmap(int w, int h, F value) {
    const size_t pitch = (size_t(w) + 3) & ~size_t(3);
    std::vector<uint8_t> f = BitmapFile(w, h, 8, 256, pitch);
    for (int i = 0; i < 256; ++i) f[54 + 4 * i] = f[55 + 4 * i] = f[56 + 4 * i] = uint8_t(i);
    const size_t offset = 54 + 1024;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) f[offset + size_t(h - 1 - y) * pitch + size_t(x)] = uint8_t(value(x, y));
    return f;
}

// A 24-bit picture file of colour cells stacked vertically (w x h each;
// each colour 0x00RRGGBB, stored as blue, green, red bytes), bottom row
// first and, as the engine reads it, without row padding: the window,
// button and log-button pictures of the scene tests.
inline void WriteCellBitmap(const std::filesystem::path& path, int w, int h, const std::vector<uint32_t>& colours) {
    const int height = h * int(colours.size());
    const size_t row = size_t(w) * 3;
    std::vector<uint8_t> bmp = BitmapFile(w, height, 24, 0, row);
    for (int y = 0; y < height; ++y) {
        const uint32_t c = colours[size_t(y / h)];
        uint8_t* p = &bmp[54 + size_t(height - 1 - y) * row];
        for (int x = 0; x < w; ++x) {
            p[x * 3] = uint8_t(c);
            p[x * 3 + 1] = uint8_t(c >> 8);
            p[x * 3 + 2] = uint8_t(c >> 16);
        }
    }
    WriteFileBytes(path, bmp);
}

}  // namespace testsupport
