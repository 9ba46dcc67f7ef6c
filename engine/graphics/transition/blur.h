// The horizontal box blur.
#pragma once
#include "engine/graphics/blit/blit.h"

// Radius n := min(320, trunc(p * 320)). With n <= 1 the colours are copied;
// otherwise each pixel becomes the average (integer division) of the source
// pixels of its row within distance n, the window cut at the row's ends,
// and its alpha byte becomes 0. The destination must not share rows with
// the source.
void BlurHorizontal(const PixelView& dst, const PixelView& src, double p);
