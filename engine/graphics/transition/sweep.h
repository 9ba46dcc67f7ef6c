// Sweeping wipes about the screen centre (640, 360): the fan and the clock.
// Each quadrant is 640 x 360; row i (0..359) of the bottom half is 719 - i
// (i = 0 the bottom row) and of the top half 359 - i (i = 0 the row just
// above the centre). Every split is clamped to 0..640 and one whose divisor
// is 0 takes 640. Rows and columns outside the pictures are skipped.
#pragma once
#include "engine/graphics/blit/blit.h"

// a = p * 90 degrees, e = 90 - a:
// bottom-left: [0, 640 - t) from `from`, the rest from `to`;
//   t = trunc(8a (360 - i) / 360) when a <= 45, else trunc(640 (360 - i) / (e * 14.222222));
// bottom-right: the first A columns from `from`, the rest from `to`;
//   A = trunc(8e (360 - i) / 360) when e <= 45, else trunc(640 (360 - i) / (a * 14.222222));
// top-left: [0, 640 - D) from `to`, the last D from `from`;
//   D = trunc(8e i / 360) when e <= 45, else trunc(640 i / (a * 14.222222));
// top-right: the first F columns from `to`, the rest from `from`;
//   F = trunc(8a i / 360) when a <= 45, else trunc(640 i / (e * 14.222222)).
void FanWipe(const PixelView& dst, const PixelView& from, const PixelView& to, double p);

// b = p * 360 degrees; a quadrant whose local angle q has reached 90 shows
// `to` in full, and quadrants not reached yet are not written (the caller
// starts from `from`):
// top-right (always), q = b: the first s columns from `to`, the rest from `from`;
//   s = trunc(8q i / 360) when q <= 45, else trunc(640 i / ((90 - q) * 14.222222));
// bottom-right (b > 90), q = b - 90: the first s from `from`, the rest from `to`;
//   s = trunc((90 - q) 8 (360 - i) / 360) when q >= 45, else trunc(640 (360 - i) / (q * 14.222222));
// bottom-left (b > 180), q = b - 180: [0, 640 - s) from `from`, the last s from `to`;
//   s = trunc(8q (360 - i) / 360) when q <= 45, else trunc(640 (360 - i) / ((90 - q) * 14.222222));
// top-left (b > 270), q = b - 270: [0, 640 - s) from `to`, the last s from `from`;
//   s = trunc((90 - q) 8 i / 360) when q >= 45, else trunc(640 i / (q * 14.222222)).
void ClockWipe(const PixelView& dst, const PixelView& from, const PixelView& to, double p);
