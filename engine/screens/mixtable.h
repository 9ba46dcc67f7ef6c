// The cross-fade and brightness arithmetic of the game screens. The core
// builds the product table once; the mixing tables of the fades are never
// stored, as each entry is a sum of two product-table entries.
#pragma once
#include <cstdint>

#include "engine/graphics/blit/blit.h"

constexpr int kProductTableSize = 256 * 256;

// P[r][c] = (c * (r + 1)) >> 8.
void BuildProductTable(uint8_t* table);

// One cross-fade step k (0-255): every byte x of `next` and y of `previous`
// gives x when they are equal, else min(255, P[k][x] + P[255 - k][y]).
// All three views are 1280 x 720-sized or smaller; the smallest is used.
void MixStep(const PixelView& dst, const PixelView& next, const PixelView& previous, int k, const uint8_t* product);

// A brightness step: every byte c of `src` becomes P[r][c] in `dst`.
void BrightnessStep(const PixelView& dst, const PixelView& src, int r);
