// Squeezes: the picture pressed between black bars while it shrinks.
#pragma once
#include "engine/graphics/blit/blit.h"

// p = 0 copies the colours, p = 1 fills black; otherwise, with
// b := trunc(p * height * 0.5) and c := trunc(p * source width * 0.5), the
// top and bottom b rows are black and the rows between show the source
// columns [c, width - c) over the full source height, stretched (nearest)
// to width x (height - 2b). The destination must not share pixels with the
// source.
void SqueezeVertical(const PixelView& dst, const PixelView& src, double p);
// The same turned: black side bars of d := trunc(p * width * 0.5) columns,
// between them the source rows [b, height - b), b := trunc(p * source
// height * 0.5), over the full source width.
void SqueezeHorizontal(const PixelView& dst, const PixelView& src, double p);
