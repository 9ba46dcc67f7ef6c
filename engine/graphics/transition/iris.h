// The iris: one circle about the screen centre (640, 360) separating two
// pictures, traced with the midpoint circle algorithm.
#pragma once
#include "engine/graphics/blit/blit.h"

// The half-widths of a circle of radius r >= 0 traced by the midpoint
// algorithm: half[dy] (dy = 0..r) is the largest |dx| the trace reaches on
// the rows centre - dy and centre + dy.
void CircleHalfWidths(int r, int* half);

// Every row the circle of radius r about (640, 360) touches shows `inner`
// on its span inside the circle and `outer` to the left and right; other
// rows are not written (the caller prepares them). A negative radius draws
// nothing. The destination may be either picture.
void IrisWipe(const PixelView& dst, const PixelView& inner, const PixelView& outer, int r);
