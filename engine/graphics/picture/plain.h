// Decoders of the plain kinds 24 and 8. Each checks that the rows lie in
// the file before it writes anything and returns false (nothing written)
// when they do not. A positive height stores the bottom row first; the
// output is always top-down.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/graphics/picture/format.h"

// Bytes of one stored row: `bytesPerPixel` x width, rounded up to a
// multiple of 4 when `padded` (the Windows bitmap rule).
size_t PlainRowBytes(int32_t width, int bytesPerPixel, bool padded);

// True when the rows of `bytesPerPixel` x width bytes (padded to 4 when
// asked) lie in the file after the pixel-data offset.
bool PlainRowsFit(size_t size, const PictureHeader& header, int bytesPerPixel, bool padded);

// 24-bit rows to BGRA pixels with alpha 255.
bool DecodeRows24(const uint8_t* file, size_t size, const PictureHeader& header, bool padded, uint8_t* dst);

// 8-bit rows (no padding) to BGRA through the palette at offset 54, alpha 255.
bool DecodeRows8Expanded(const uint8_t* file, size_t size, const PictureHeader& header, uint8_t* dst);

// 8-bit rows (no padding) copied as indexes.
bool CopyRows8(const uint8_t* file, size_t size, const PictureHeader& header, uint8_t* dst);
