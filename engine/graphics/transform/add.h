// Additive blending of 32-bit pictures.
#pragma once
#include "engine/graphics/blit/blit.h"

// d := min(255, d + s) per colour byte over the area clipped as by the blit
// family. On the packed path (the destination's vector flag at 1 and an
// even clipped width, measured on the whole surface as for the blit
// family) the alpha byte is added the same way; otherwise it is kept.
void BlendAdd(const PixelView& dst, const PixelView& src, int x, int y, int w, int h, int sx, int sy);
