// Blending a coverage bitmap in one colour into 32-bit pixels.
#pragma once
#include <cstddef>
#include <cstdint>

// `rows` rows of `width` coverage bytes (`stride` apart) onto pixels at
// `dst` (`pitch` bytes per row), in the colour reference 0x00BBGGRR.
// Plain law, where the coverage c is not 0: each colour byte
// d := d + ((k - d) * c >> 8), alpha unchanged. Packed law (the vector
// unit's, `packed`): all four bytes d := d + ((k - d) * (c >> 1) >> 7)
// with k's alpha 0, so the alpha byte moves toward 0.
void BlendCoverage(uint8_t* dst, ptrdiff_t pitch, const uint8_t* coverage, size_t stride, int width, int rows,
                   uint32_t colour, bool packed);
