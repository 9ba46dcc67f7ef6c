/*
 * Fills the table with products rounded down: 128 * 128 / 255 stores 64.
 */
#include "engine/graphics/blit/alphatable.h"

void BuildAlphaTable(uint8_t* table) {
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) table[a * 256 + b] = static_cast<uint8_t>(a * b / 255);
    }
}
