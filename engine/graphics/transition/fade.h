// The cross-fade between two pictures.
#pragma once
#include "engine/graphics/blit/blit.h"

// All transition laws take the destination, the picture shown at p = 0
// ("from") and the one shown at p = 1 ("to"), work on the area the pictures
// share, clamp p to 0..1 and write only colour bytes.

// destination := from, then `to` blended at opacity trunc(p * 256) (255 at
// most, as BlendConst clamps it): d = from + ((to - from) * g >> 8). The
// destination may be either picture.
void FadeBlend(const PixelView& dst, const PixelView& from, const PixelView& to, double p);
