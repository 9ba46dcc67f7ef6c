// Smooth value noise that wraps around a period, so pictures made from it
// tile without seams (the drifting mist) and masks get soft organic edges.
#pragma once
#include <cmath>
#include <cstdint>

inline double LatticeValue(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / double(0xFFFFFF);
}

// Noise in 0..1 with a lattice cell of 1, wrapping every px by py cells.
inline double PeriodicNoise(double x, double y, int px, int py, uint32_t seed) {
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    auto at = [&](int i, int j) { return LatticeValue(((i % px) + px) % px, ((j % py) + py) % py, seed); };
    const double a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// Several octaves; (x, y) in pixels of a picture of w x h that tiles.
inline double Cloudy(double x, double y, int w, int h, double cell, int octaves, uint32_t seed) {
    double sum = 0, amp = 1, total = 0;
    int px = std::max(1, int(w / cell)), py = std::max(1, int(h / cell));
    for (int o = 0; o < octaves; ++o) {
        sum += amp * PeriodicNoise(x / w * px, y / h * py, px, py, seed + uint32_t(o) * 101);
        total += amp;
        amp *= 0.5;
        px *= 2;
        py *= 2;
    }
    return sum / total;
}
