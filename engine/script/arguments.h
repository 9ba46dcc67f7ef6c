// The argument list of the display and system commands (numbers 128 and
// above): up to ten values, each in a 256-byte cell with a type code.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/script/tokens.h"

class NamedList;

constexpr int kArgumentCount = 10;
constexpr size_t kArgumentCellSize = 256;

struct CArgumentCells {
    alignas(4) uint8_t cell[kArgumentCount][kArgumentCellSize];
    int32_t type[kArgumentCount];  // '%', '!', '$' as written; 0 for no argument

    // The cell read as each kind, whatever its type code.
    int32_t Int(int i) const {
        int32_t v;
        std::memcpy(&v, cell[i], 4);
        return v;
    }
    float Real(int i) const {
        float v;
        std::memcpy(&v, cell[i], 4);
        return v;
    }
    const char* Str(int i) const { return reinterpret_cast<const char*>(cell[i]); }
    // By the type code: an integer, a real truncated toward zero, else 0.
    int32_t IntValue(int i) const {
        if (type[i] == '%') return Int(i);
        if (type[i] == '!') return TruncateToInt(Real(i));
        return 0;
    }
    // IntValue held to [lo, hi]. Numbers come from scripts and may be any
    // 32-bit value; every command that does arithmetic on one holds it to
    // the range its use can carry first, through this one function.
    int32_t IntIn(int i, int32_t lo, int32_t hi) const {
        const int32_t v = IntValue(i);
        return v < lo ? lo : v > hi ? hi : v;
    }
    // Number of arguments: cells up to the first empty type code.
    int Count() const {
        int n = 0;
        while (n < kArgumentCount && type[n] != 0) ++n;
        return n;
    }
};

// Clears every cell to integer 0 and every type code to 0; when the line
// goes on with '(', reads the arguments up to ')' (consumed): variables
// (%, !, $ and a name, from `vars`), quoted strings, numbers and named
// constants (from `constants`), separated by commas. The messages of a
// missing or mistyped variable, an undefined or badly typed constant and of
// an eleventh argument are shown as they arise; the cells read so far stay.
void ParseArguments(const char*& p, const NamedList& vars, const NamedList& constants, CArgumentCells& cells);
