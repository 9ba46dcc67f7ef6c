// Transitions that mix the two pictures in growing bands at the edges.
#pragma once
#include "engine/graphics/blit/blit.h"

// c := trunc(height * p). While c <= height / 2 the destination shows
// `from` with its top c and bottom c rows mixed half and half with `to`
// (opacity 128); beyond, it shows `to` with c := 2 * (height / 2) - c rows
// at top and bottom mixed with `from`.
void EdgeMixVertical(const PixelView& dst, const PixelView& from, const PixelView& to, double p);
// The same with columns; c := trunc(width * p) rounded up to an even number.
void EdgeMixHorizontal(const PixelView& dst, const PixelView& from, const PixelView& to, double p);
