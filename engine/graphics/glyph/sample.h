// The sample plane of the anti-aliased glyphs: a character drawn at four
// times its size, and the reduction of each 4 x 4 block of samples to one
// coverage byte.
#pragma once
#include <cstddef>
#include <cstdint>

namespace plat {
struct GlyphImage;
}

// The plane is 256 x 256 grey samples, top row first. All draws are grey,
// so one byte per sample holds what the red byte of a colour sample would.
constexpr int kSampleSide = 256;
constexpr size_t kSampleBytes = static_cast<size_t>(kSampleSide) * kSampleSide;

constexpr int RoundUp8(int v) { return (v + 7) & ~7; }

// Draws a glyph in grey level `grey` with its pen at (x, y), as text output
// on a transparent background draws: each sample moves toward the grey by
// the glyph's coverage. Clipped to the plane.
void StampGlyph(uint8_t* samples, const plat::GlyphImage& glyph, int x, int y, int grey);

// Stretches a `pictureSide`-square 8-bit picture onto a `side`-square with
// its top-left at (x, y) (nearest neighbour), takes each value v at
// `intensity` (0..1, truncated) and blends it where v is not 0 with the
// law d := d + ((v - d) * 255 >> 8). Clipped to the plane.
void StampPicture(uint8_t* samples, const uint8_t* picture, int pictureSide, int side, int x, int y,
                  float intensity);

// Reduces the plane into RoundUp8(cellWidth) x RoundUp8(pointSize) bytes
// at `out`, rows top first. Output column i (from 1) of row r averages
// sample rows 4r..4r+3 and sample columns 4(i-1)..4(i-1)+3: the sum of the
// 16 shifted right by 4 while i + 3 <= cellWidth; nearer the cell's right
// edge only the columns 4(i-1)+k with i - 1 + k < cellWidth count, the sum
// divided by their number of samples, 0 when none counts. Samples outside
// the plane count as 0.
void ReduceSamples(const uint8_t* samples, int cellWidth, int pointSize, uint8_t* out);
