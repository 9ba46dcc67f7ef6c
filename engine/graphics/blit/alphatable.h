// The 256 x 256 alpha product table the blending code looks products up in.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr size_t kAlphaTableSize = 256 * 256;

// table[a * 256 + b] = a * b / 255 (integer division).
void BuildAlphaTable(uint8_t* table);
