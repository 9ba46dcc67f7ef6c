// Zooms about the screen centre (640, 360), plain and rotated.
#pragma once
#include "engine/graphics/blit/blit.h"
#include "engine/graphics/transform/stretch.h"

// c > 1: the centred window trunc(width / c) x trunc(height / c) of `src`
// stretched over the full source size at (0, 0); c < 1: the whole source
// shrunk to trunc(c * width) x trunc(c * height) centred on (640, 360);
// c = 1: the whole source at full size. Drawn with StretchSmooth, so exact
// halves and quarters average with `smooth`. `*out` (when given) receives
// the destination rectangle; c <= 0 draws nothing and reports an empty one.
void ZoomAboutCentre(const PixelView& dst, const PixelView& src, double c, PixelRect* out, bool smooth);

// The rectangle of ZoomAboutCentre, each destination pixel's sample (sx, sy)
// rotated about (640, 360) with the 7-bit steps of RotationFor(degrees):
// u := s * (sy - 360) + c * (sx - 640), v := c * (sy - 360) - s * (sx - 640);
// the pixel takes source ((u >> 7) + 640, (v >> 7) + 360), or black when
// that lies outside the source. Alpha bytes are kept.
void ZoomRotate(const PixelView& dst, const PixelView& src, double zoom, double degrees);
