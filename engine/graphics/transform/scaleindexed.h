// Nearest-neighbour stretch of 8-bit pictures (transition masks).
#pragma once
#include <cstddef>
#include <cstdint>

// Source position k of a stretch of `srcExtent` onto `dstExtent`:
// trunc(0.5 + srcExtent x k / dstExtent) in single precision, kept inside
// the source (for enlargements the rounding would otherwise pick the index
// one past the last).
int SampleIndex(int k, int srcExtent, int dstExtent);

// Stretches the srcWidth x srcHeight picture at `src` (rows `srcPitch`
// bytes apart, the first stored row being the top one unless `bottomUp`)
// onto dstWidth x dstHeight top-down bytes at `dst`.
void ScaleIndexed(uint8_t* dst, int dstWidth, int dstHeight, const uint8_t* src, int srcWidth, int srcHeight,
                  size_t srcPitch, bool bottomUp);
