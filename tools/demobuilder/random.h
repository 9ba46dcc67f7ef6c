// A small seeded generator, so that every build draws the same art and
// synthesises the same sounds on any standard library.
#pragma once
#include <cstdint>

class Random {
public:
    explicit Random(uint32_t seed) : m_State(seed * 2654435761u + 0x9E3779B9u) { Next(); }
    uint32_t Next() {
        // xorshift32: short period for our use is plenty and it is the same everywhere.
        uint32_t x = m_State;
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return m_State = x ? x : 0x6D2B79F5u;
    }
    // 0 <= value < 1.
    double Unit() { return double(Next() >> 8) / double(1u << 24); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    int Int(int lo, int hi) { return lo + int(Next() % uint32_t(hi - lo + 1)); }
    bool Chance(double p) { return Unit() < p; }

private:
    uint32_t m_State;
};
