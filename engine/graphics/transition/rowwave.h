// The row wave: every row shifted sideways along a moving sine.
#pragma once
#include "engine/graphics/blit/blit.h"

// The wave's phase, 0 to 2 pi; it moves on by 0.1 with every call.
struct WavePhase {
    float m_fPhase = 0.0f;
};

// p = 0 copies the colours; otherwise row y is shifted right by
// trunc(p * 1280 * sin(phase + 0.05 y)) pixels (left when negative), the
// uncovered part black, a row shifted by the full width or more all black.
// Afterwards phase := phase + 0.1, back to 0 once it exceeds 2 pi. The
// destination must not share rows with the source.
void RowWave(const PixelView& dst, const PixelView& src, double p, WavePhase& phase);
