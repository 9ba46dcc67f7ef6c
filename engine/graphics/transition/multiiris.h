// The small irises: 1,024 little circles that carry the old picture while
// they shrink and drift over the top-left 800 x 600 pixels of the screen.
#pragma once
#include <cstdint>

#include "engine/graphics/blit/blit.h"

constexpr int kSmallIrisCount = 1024;

// Start points on a 32 x 32 grid over 800 x 600 (x = 12 + 25 * (i mod 32),
// y = 9 + trunc(18.75 * (i div 32))); end points a fixed scatter over
// 1-799 x 0-599 beginning with (391, 21), (742, 381), (34, 117), (600, 223).
struct SmallIrisTable {
    int32_t startX[kSmallIrisCount];
    int32_t startY[kSmallIrisCount];
    int32_t endX[kSmallIrisCount];
    int32_t endY[kSmallIrisCount];
};
const SmallIrisTable& SmallIrisCircles();

// Circle i has radius trunc((1 - p) * 9) and centre start - trunc(p * (start
// - end)) per coordinate; traced with the midpoint algorithm, each of its
// row spans is copied from `inner` at the same offset from the circle's
// start point (destination row centre y + d from source row start y + d;
// destination column from max(0, centre x - w), source column from
// start x - w, w the row's half-width). Rows and columns outside the
// pictures are skipped; later circles cover earlier ones. The caller fills
// the destination with the other picture first.
void MultiIrisWipe(const PixelView& dst, const PixelView& inner, double p);
