// The mask transition: a rule picture decides when each pixel changes.
#pragma once
#include "engine/graphics/blit/blit.h"

// f := trunc(p * 512); for each pixel with rule value m (8-bit `rule`),
// w := m - f + 256 and h := 0 when w < 0, else min(w >> 1, 128);
// d := to + (h * (from - to) >> 7) per colour byte. A pixel turns from
// `from` to `to` while f runs from m to m + 256, so small rule values change
// first. The destination may be either picture.
void RuleWipe(const PixelView& dst, const PixelView& from, const PixelView& to, const PixelView& rule, double p);
