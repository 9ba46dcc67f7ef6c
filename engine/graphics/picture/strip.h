// Frame strips, kinds 1 and 3: every frame has the picture's width and
// (positive) height and is stored top row first; kind 1's frame 0 is plain
// 24-bit, every other frame an AlphaRun colour stream.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/graphics/picture/format.h"

// Bytes of the decoded strip (frames one below the other, BGRA), or 0 when
// the header cannot describe a strip (height not positive, too large).
size_t FrameStripBytes(const PictureHeader& header, const AnimHeader& anim);

// True when every frame lies in the file and every stream codes exactly
// its frame; nothing is written.
bool CheckFrameStrip(const uint8_t* file, size_t size, const PictureHeader& header, const AnimHeader& anim);

// Decodes every frame into `dst` (FrameStripBytes of it). False when a
// frame does not lie in the file or its stream is damaged; `dst` may then
// hold some frames already.
bool DecodeFrameStrip(const uint8_t* file, size_t size, const PictureHeader& header, const AnimHeader& anim,
                      uint8_t* dst);
