// Random smears: every row cut into runs of random length, each run one
// colour.
#pragma once
#include <cstdint>

#include "engine/graphics/blit/blit.h"

// The C library's classic generator: state := state * 214013 + 2531011,
// values (state >> 16) & 0x7FFF; it starts, like the library's, at 1.
struct SmearRandom {
    uint32_t m_dwState = 1;
    int Next() {
        m_dwState = m_dwState * 214013u + 2531011u;
        return static_cast<int>((m_dwState >> 16) & 0x7FFF);
    }
};

// f := trunc(p * 256 + 16); from the left of every row, runs of length
// Next() % f + 1 (the last one cut at the row's end), each filled with the
// colour of the source pixel at the run's middle (start + length / 2). The
// destination may be the source itself.
void RandomSmear(const PixelView& dst, const PixelView& src, double p, SmearRandom& random);
// The same runs filled with their average colour (integer division).
void RandomSmearAverage(const PixelView& dst, const PixelView& src, double p, SmearRandom& random);
