// The thumbnail beside a slot file: the 1280 x 720 screen halved to
// 640 x 360, each pixel the average of its 2 x 2 block, in the screen's
// own pixel layout.
#pragma once
#include <cstdint>

constexpr int kThumbnailWidth = 640;
constexpr int kThumbnailHeight = 360;

// `screen`: 1280 x 720 pixels, pitch 5,120; `out`: 640 x 360 pixels.
void ReduceToThumbnail(const uint8_t* screen, uint32_t* out);
