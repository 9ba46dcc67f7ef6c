// Picture decoding in MB/s of decoded pixels: a 1280 x 720 kind 32 sprite
// (transparent surround, opaque body, soft edge) through both readers, and
// a packed 1280 x 720 kind 24 background (unpacked, then decoded), and the
// unpacking of a packed logo.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/archive/huffman.h"
#include "engine/graphics/picture/imageslot.h"
#include "engine/graphics/picture/screenimage.h"
#include "engine/core/heap.h"
#include "tools/common/huffpack.h"
#include "tools/common/picwriter.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr size_t kPixelBytes = size_t(kWidth) * kHeight * 4;

// Painted artwork: large areas of few colours with soft gradients.
BgraPicture Artwork(bool sprite) {
    BgraPicture p;
    p.width = kWidth;
    p.height = kHeight;
    p.pixels.resize(kPixelBytes);
    // A fixed seed makes the picture, and so its packed size, the same in every run. The generator
    // relies on unsigned wraparound, and its top bits are used because the low bits of such a
    // sequence repeat quickly.
    uint32_t grain = 12345;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            grain = grain * 1103515245u + 12345u;
            uint8_t* px = &p.pixels[(size_t(y) * kWidth + size_t(x)) * 4];
            // Tiles of 160 x 120 pixels form diagonal bands of five colours: at x = 800, y = 240
            // the sum is 5 + 2 = 7, which is region 2.
            int region = (x / 160 + y / 120) % 5;
            // The channels stay within a byte: blue reaches at most 160 + 29 + 1 = 190, and red
            // never falls below 80.
            px[0] = uint8_t(region * 40 + y / 24 + (grain >> 31));
            px[1] = uint8_t(region * 25 + y / 12);
            px[2] = uint8_t(200 - region * 30 + (grain >> 31));
            px[3] = 255;
            if (sprite) {
                // r is the distance from the centre of an ellipse 300 pixels wide and 340 high to
                // each side, reaching 1.0 on its outline.
                double dx = (x - 640) / 300.0, dy = (y - 360) / 340.0;
                double r = std::sqrt(dx * dx + dy * dy);
                // Alpha is 0 outside and 255 inside, and falls from 254 to 1 across the thin rim;
                // r = 0.985 gives 0.5 * 254 + 1 = 128.
                px[3] = r >= 1.0 ? 0 : r > 0.97 ? uint8_t((1.0 - r) / 0.03 * 254 + 1) : 255;
            }
        }
    }
    return p;
}

std::vector<uint8_t> Kind32File() {
    std::vector<uint8_t> out;
    std::string error;
    WritePicture32(Artwork(true), out, error);
    return out;
}

std::vector<uint8_t> PackedKind24File() {
    std::vector<uint8_t> out;
    std::string error;
    WritePicture24(Artwork(false), out, error);
    return PackHuffman(out.data(), out.size());
}

// One slot serves all iterations and is freed after the loop, so from the second pass on the
// decoder is given a slot already used.
void BM_Kind32IntoSlot(benchmark::State& state) {
    std::vector<uint8_t> file = Kind32File();
    ImageSlot slot{};
    for (auto _ : state) {
        if (DecodeImageSlot(slot, file.data(), file.size(), "bench", 0, true) != kSlotDecoded)
            state.SkipWithError("not decoded");
        // Half of kPixelBytes is the first byte of row 360, so the check reads a byte of the
        // decoded picture itself.
        benchmark::DoNotOptimize(slot.m_pcPix[kPixelBytes / 2]);
    }
    FreeImageSlot(slot);
    // Counts the four-byte pixels produced, not the bytes of the file, which keeps the rates of
    // the decoding benchmarks comparable.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kPixelBytes));
}
BENCHMARK(BM_Kind32IntoSlot)->Unit(benchmark::kMillisecond);

void BM_Kind32IntoScreenImage(benchmark::State& state) {
    std::vector<uint8_t> file = Kind32File();
    ScreenImage image;
    for (auto _ : state) {
        // Each pass hands DecodeScreenImage a new block that is not freed here, so the block must
        // not be used after the call. The allocation and the copy are part of the measured time.
        auto* block = static_cast<uint8_t*>(EngineAlloc(file.size()));
        std::memcpy(block, file.data(), file.size());
        if (!DecodeScreenImage(image, block, file.size(), "bench")) state.SkipWithError("not decoded");
        benchmark::DoNotOptimize(image.m_Buffer.m_pPixels[kPixelBytes / 2]);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kPixelBytes));
}
BENCHMARK(BM_Kind32IntoScreenImage)->Unit(benchmark::kMillisecond);

void BM_PackedKind24IntoSlot(benchmark::State& state) {
    std::vector<uint8_t> packed = PackedKind24File();
    // Large enough for the unpacked file: three bytes a pixel and 54 more make 2,764,854 bytes,
    // against 3,686,400 here.
    std::vector<uint8_t> unpacked(kPixelBytes);
    ImageSlot slot{};
    for (auto _ : state) {
        int64_t n = UnpackHuffman(packed.data(), packed.size(), unpacked.data(), unpacked.size());
        // The sign is tested first because a negative n cast to size_t would become an enormous
        // length.
        if (n < 0 || DecodeImageSlot(slot, unpacked.data(), size_t(n), "bench", 0, true) != kSlotDecoded)
            state.SkipWithError("not decoded");
        benchmark::DoNotOptimize(slot.m_pcPix[kPixelBytes / 2]);
    }
    FreeImageSlot(slot);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kPixelBytes));
    state.counters["packed_ratio"] = double(packed.size()) / double(size_t(kWidth) * kHeight * 3 + 54);
}
BENCHMARK(BM_PackedKind24IntoSlot)->Unit(benchmark::kMillisecond);

// The rate counts unpacked bytes, using the length returned by the last pass; the input is the
// same each time. The ratio is packed size over unpacked size, with 1 as divisor when nothing was
// unpacked.
void RunUnpack(benchmark::State& state, const std::vector<uint8_t>& packed) {
    std::vector<uint8_t> unpacked(kPixelBytes);
    int64_t n = 0;
    for (auto _ : state) {
        n = UnpackHuffman(packed.data(), packed.size(), unpacked.data(), unpacked.size());
        benchmark::DoNotOptimize(unpacked[0]);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * n);
    state.counters["packed_ratio"] = double(packed.size()) / double(n > 0 ? n : 1);
}

// The file is made while the argument is evaluated, before the timed loop, and the temporary lives
// until RunUnpack returns.
void BM_UnpackHuffman(benchmark::State& state) { RunUnpack(state, PackedKind24File()); }
BENCHMARK(BM_UnpackHuffman)->Unit(benchmark::kMillisecond);

// A logo: a dark field with a few lines of drawn text, packing to about
// two fifths of its size (short codes, several per table lookup).
std::vector<uint8_t> PackedLogoFile() {
    BgraPicture p;
    p.width = kWidth;
    p.height = kHeight;
    p.pixels.assign(kPixelBytes, 0);
    uint32_t grain = 777;
    for (size_t i = 0; i < kPixelBytes; i += 4) {
        grain = grain * 1103515245u + 12345u;
        size_t x = (i / 4) % kWidth, y = (i / 4) / kWidth;
        // Ink falls in rows 40 to 79 of every 160, in columns 12 to 35 of every 36, and there on
        // about 9 pixels in 16, which imitates broken strokes.
        bool ink = y / 40 % 4 == 1 && x / 12 % 3 != 0 && (grain >> 28) < 9;
        // The top five bits add 0 to 31 to the ink, so blue runs from 120 to 151, while the field
        // varies only between 4 and 5; so few distinct values give the field short codes.
        p.pixels[i] = uint8_t(ink ? 120 + (grain >> 27) : 4 + (grain >> 31));
        p.pixels[i + 1] = uint8_t(ink ? 150 + (grain >> 27) : 3);
        p.pixels[i + 2] = uint8_t(ink ? 180 + (grain >> 27) : 6);
        p.pixels[i + 3] = 255;
    }
    std::vector<uint8_t> out;
    std::string error;
    WritePicture24(p, out, error);
    return PackHuffman(out.data(), out.size());
}

void BM_UnpackHuffmanLogo(benchmark::State& state) { RunUnpack(state, PackedLogoFile()); }
BENCHMARK(BM_UnpackHuffmanLogo)->Unit(benchmark::kMillisecond);

}  // namespace
