// Rotation of a rectangle of pixels with 7-bit fixed-point sine and cosine.
#pragma once
#include "engine/graphics/blit/blit.h"

// s := trunc(sin t * 128), c := trunc(cos t * 128), t = degrees * 6.283185307 / 360.
struct RotationSteps {
    int s = 0, c = 128;
};
RotationSteps RotationFor(double degrees);

// Destination pixel (x + j, y + i), for 0 <= j < width and 0 <= i < height,
// takes source pixel (cx + (((j - cx) * c + (i - cy) * s) >> 7),
// cy + (((i - cy) * c - (j - cx) * s) >> 7)) when that lies inside `src`
// and stays unchanged otherwise; (cx, cy) and the source position are in
// the rectangle's own coordinates. With `alpha` the colours are blended by
// the source alpha, else copied; the destination's alpha byte is kept.
void RotateRect(const PixelView& dst, int x, int y, const PixelView& src, int width, int height, int cx, int cy,
                double degrees, bool alpha);
