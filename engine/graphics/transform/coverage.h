// Coverage maps (8-bit) drawn as grey pixels, for the heart glyphs.
#pragma once
#include "engine/graphics/blit/blit.h"
#include "engine/graphics/transform/stretch.h"

// Stretches the 8-bit `map` (nearest neighbour, the sampling of StretchRect)
// onto the `area` of `dst`. Each value v = trunc(q * m), q clamped to 0..1,
// becomes the whole pixel (v, v, v, 255) when v != 0 and 0 otherwise.
void ScaleCoverage(const PixelView& dst, PixelRect area, const PixelView& map, double q);
