// AlphaRun: the run coding of the pictures with per-pixel alpha. A stream
// is a series of two-byte tokens (t, v):
//   t = 0       v transparent units,
//   t = 255     v literal units follow the token (opaque),
//   t = 1..254  one unit of value v with alpha t.
// For colour pictures a unit is one colour byte (blue, green, red, pixel
// after pixel) and a pixel takes the alpha of the token that wrote its
// third byte; for indexed pictures a unit is one pixel index.
//
// Every routine here checks the stream against its size and the pixel
// count: a stream that ends early, or a run that would pass the last pixel,
// makes it return -1. They never read or write outside their buffers.
#pragma once
#include <cstddef>
#include <cstdint>

// Walks a stream of `units` units without writing; the stream bytes used,
// or -1. Colour streams have 3 x pixels units, index streams one per pixel.
int64_t MeasureAlphaRuns(const uint8_t* src, size_t size, size_t units);

// Colour stream into `pixels` BGRA pixels at `dst`.
int64_t DecodeColourRuns(const uint8_t* src, size_t size, uint8_t* dst, size_t pixels);

// Index stream into `pixels` index bytes and as many mask bytes
// (transparent runs give index 0 and mask 0).
int64_t DecodeIndexRuns(const uint8_t* src, size_t size, uint8_t* index, uint8_t* mask, size_t pixels);

// Index stream straight to BGRA through a 1,024-byte palette (blue, green,
// red, reserved): transparent runs take entry 0's colour with alpha 0,
// literal pixels alpha 255, single pixels alpha t.
int64_t DecodePaletteRuns(const uint8_t* src, size_t size, uint8_t* dst, size_t pixels, const uint8_t* palette);
