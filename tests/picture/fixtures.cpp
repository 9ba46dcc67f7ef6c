/*
 * Makes the input data for the picture tests: repeatable pictures, picture files, archives and
 * scratch folders. The Write functions run the picture writers and report their errors through
 * gtest, while the bitmap and archive builders place bytes at fixed offsets, so those layouts do
 * not depend on the writers under test.
 */
#include "fixtures.h"

#include "support/bitmap.h"

#include <cstring>
#include <fstream>

#include <gtest/gtest.h>

BgraPicture TestPicture(int width, int height, int seed, int alphaMode) {
    BgraPicture p;
    p.width = width;
    p.height = height;
    p.pixels.resize(size_t(width) * size_t(height) * 4);
    // Unsigned arithmetic wraps by definition, so the same arguments give the same pixels on each
    // run.
    uint32_t state = uint32_t(seed) * 2654435761u + 1;
    for (size_t i = 0; i < size_t(width) * size_t(height); ++i) {
        state = state * 1103515245u + 12345u;
        // The lowest state byte is left out of the colours because the low bits of such a
        // generator repeat after short periods.
        p.pixels[4 * i] = uint8_t(state >> 8);
        p.pixels[4 * i + 1] = uint8_t(state >> 16);
        p.pixels[4 * i + 2] = uint8_t(state >> 24);
        uint8_t a = 255;
        if (alphaMode == 1) {
            // Runs of transparent and opaque pixels with partial ones between.
            int band = int((i / 7) % 4);
            // Bands are 7 pixels long and repeat after 28. The partial band yields 1 to 254, so it
            // never collides with the two special alphas. A picture of 7 pixels or fewer is wholly
            // transparent.
            a = band == 0 ? 0 : band == 1 ? 255 : band == 2 ? uint8_t(1 + (state >> 3) % 254) : 255;
        }
        p.pixels[4 * i + 3] = a;
    }
    return p;
}

BgraPicture AsCoded(const BgraPicture& p) {
    BgraPicture q = p;
    for (size_t i = 0; i < q.pixels.size(); i += 4) {
        // TestPicture gives transparent pixels a colour too, which the run streams drop.
        if (q.pixels[i + 3] == 0) std::memset(&q.pixels[i], 0, 4);
    }
    return q;
}

BgraPicture FromPixels(const uint8_t* pixels, int width, int height) {
    BgraPicture p;
    p.width = width;
    p.height = height;
    p.pixels.assign(pixels, pixels + size_t(width) * size_t(height) * 4);
    return p;
}

namespace {
// Callers keep the writer's result in `ok` first: with the call written as an argument, `out`
// could be copied before it is filled.
Bytes Checked(bool ok, Bytes out, const std::string& error) {
    EXPECT_TRUE(ok) << error;
    return out;
}
}  // namespace

Bytes Write24(const BgraPicture& p) {
    Bytes out;
    std::string error;
    bool ok = WritePicture24(p, out, error);
    return Checked(ok, out, error);
}
Bytes Write32(const BgraPicture& p) {
    Bytes out;
    std::string error;
    bool ok = WritePicture32(p, out, error);
    return Checked(ok, out, error);
}
Bytes Write8(const IndexedPicture& p) {
    Bytes out;
    std::string error;
    bool ok = WritePicture8(p, out, error);
    return Checked(ok, out, error);
}
Bytes WriteIndexRuns(const IndexedPicture& p) {
    Bytes out;
    std::string error;
    bool ok = WritePictureIndexRuns(p, out, error);
    return Checked(ok, out, error);
}

namespace {
void Put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}
}  // namespace

Bytes Kind8File(int width, int height, int pitch) {
    Bytes f = testsupport::BitmapFile(width, height, 8, 256, size_t(pitch));
    // Entry 10 becomes 10, 245, 5, so mixed-up channels show.
    for (int i = 0; i < 256; ++i) {
        f[54 + 4 * i] = uint8_t(i);
        f[54 + 4 * i + 1] = uint8_t(255 - i);
        f[54 + 4 * i + 2] = uint8_t(i / 2);
    }
    for (int y = 0; y < height; ++y) {
        // Stored row r is picture row height - 1 - r.
        size_t row = 54 + 1024 + size_t(height - 1 - y) * size_t(pitch);
        // pitch must be at least width, or rows overlap.
        for (int x = 0; x < width; ++x) f[row + size_t(x)] = uint8_t((x + 3 * y) & 255);
    }
    return f;
}

Bytes BottomUp24(const BgraPicture& p, bool padded) {
    size_t rowBytes = size_t(p.width) * 3;
    // Rounds up to a multiple of 4: 7 pixels take 21 bytes, stored as 24.
    if (padded) rowBytes = (rowBytes + 3) & ~size_t(3);
    Bytes f = testsupport::BitmapFile(p.width, p.height, 24, 0, rowBytes);
    for (int y = 0; y < p.height; ++y) {
        size_t row = 54 + size_t(p.height - 1 - y) * rowBytes;
        for (int x = 0; x < p.width; ++x)
            std::memcpy(&f[row + size_t(x) * 3], &p.pixels[(size_t(y) * size_t(p.width) + size_t(x)) * 4], 3);
    }
    return f;
}

Bytes ArchiveBytes(const std::vector<std::pair<std::string, Bytes>>& entries) {
    const uint32_t dirSize = uint32_t(entries.size() * 40);
    // Records of 40 bytes start at byte 273, so two entries put the data at 353.
    const uint32_t base = 273 + dirSize;
    Bytes out(base, 0);
    Put32(out, 4, base);
    Put32(out, 8, dirSize);
    // Offsets count from the start of the data, not of the file: sizes 100 and 50 give 0 and 100.
    uint32_t offset = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        size_t rec = 273 + 40 * i;
        // A name has 32 bytes before its offset field; the zeroed buffer pads shorter ones.
        std::memcpy(&out[rec], entries[i].first.data(), entries[i].first.size());
        Put32(out, rec + 32, offset);
        Put32(out, rec + 36, uint32_t(entries[i].second.size()));
        offset += uint32_t(entries[i].second.size());
    }
    for (const auto& e : entries) out.insert(out.end(), e.second.begin(), e.second.end());
    return out;
}

std::filesystem::path ScratchFolder(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(TAV_BINARY_DIR) / "test_picture" / name;
    // Clears leftovers of an earlier run, so tests sharing a name would delete each other's files.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
