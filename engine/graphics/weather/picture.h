// The pictures of the weather layers: the particle sprite sheets and the
// scrolling overlay. Both come as whole picture files of kind 32 (colour
// AlphaRun) or -8 (index AlphaRun with a palette) and become one 32-bit
// buffer.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/graphics/screen/buffer.h"

// Results of DecodeEffectPicture.
enum : int { kEffectPictureOk = 1, kEffectPictureDamaged = 0, kEffectPictureNoMemory = -1 };

// Decodes `file` (size bytes) into `out`, re-created with the picture's
// width and height. The stream is checked against the file before the
// buffer is touched: another kind, a damaged stream or a size beyond the
// image read buffer gives kEffectPictureDamaged and leaves `out` as it was;
// kEffectPictureNoMemory leaves it released.
int DecodeEffectPicture(const uint8_t* file, size_t size, CBuffer& out, const int* mmxAvailable);
