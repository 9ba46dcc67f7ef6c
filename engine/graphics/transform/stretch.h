// Nearest-neighbour stretches of 32-bit pictures, and the smoothed variant
// with 2 x 2 and 4 x 4 averaging for exact half and quarter shrinks.
#pragma once
#include "engine/graphics/blit/blit.h"

// A rectangle by its top-left corner and size.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Stretches the `from` area of `src` onto the `to` area of `dst`:
// destination column k (0 <= k < to.w) takes source column
// from.x + trunc(0.5 + from.w * k / to.w) in single precision, rows alike.
// With `alpha` the colours are blended by the source alpha,
// d := d + ((s - d) * a >> 8); else they are copied. The destination's
// alpha byte is kept. Pixels whose place or sample falls outside its
// picture are left alone; empty rectangles draw nothing.
void StretchRect(const PixelView& dst, PixelRect to, const PixelView& src, PixelRect from, bool alpha);

// With `smooth`, a `to` of exactly half the size of `from` in both extents
// averages 2 x 2 source pixels per channel ((a + b + c + d) >> 2), one of
// exactly a quarter averages 4 x 4 (sum >> 4); any other size, or no
// `smooth`, is StretchRect without alpha.
void StretchSmooth(const PixelView& dst, PixelRect to, const PixelView& src, PixelRect from, bool smooth);
