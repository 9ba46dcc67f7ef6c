// The mosaic: the picture in square blocks of their average colour.
#pragma once
#include "engine/graphics/blit/blit.h"

// Block size n := trunc(p * 32 + 8) (8 to 40); the blocks start at the
// top-left corner (blocks at the right and bottom edges are smaller) and
// each is filled with its average colour (integer division). The
// destination may be the source itself.
void Mosaic(const PixelView& dst, const PixelView& src, double p);
