// The sprite blends the blit family does not have: silhouettes and indexed
// pictures blended through their mask. Both clip by the rule of ClipBlit.
#pragma once
#include <cstdint>

#include "engine/graphics/blit/blit.h"

// Colour bytes d := d + (a * (level - d) >> 8) with a the source alpha and
// level 0 (black silhouette) or 255 (white); the destination's alpha byte
// is kept.
void BlendSilhouette(const PixelView& dst, const PixelView& src, int x, int y, int w, int h, int sx, int sy,
                     int level);

// An 8-bit picture (`index`, one byte per pixel) with its mask plane of the
// same layout: colours come from the palette (256 entries of blue, green,
// red, unused); with u = the mask value, or (opacity * mask) >> 8 for an
// opacity below 255, colours d := d + ((c - d) * u >> 8) and alpha := u,
// the law of BlendAlphaConst.
void BlendIndexedMask(const PixelView& dst, const PixelView& index, const uint8_t* mask, const uint8_t* palette,
                      int x, int y, int w, int h, int sx, int sy, int opacity);
