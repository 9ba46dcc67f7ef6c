// The window's picture as the engine sees it: a target for block transfers
// of 32-bit BGRA pixels, and the scaled presenter of the full-screen mode.
#pragma once
#include <cstdint>

namespace plat {

// The logical picture every window shows, scaled or centred as its screen
// mode asks; engine screens have exactly this size.
constexpr int kPictureWidth = 1280;
constexpr int kPictureHeight = 720;

class IVideoOutput {
public:
    virtual ~IVideoOutput() = default;
    // Copies w x h pixels from `src` (row pitch in bytes) at (sx, sy) to the
    // window's picture at (dx, dy) and shows them.
    virtual void Transfer(const uint8_t* src, int pitch, int sx, int sy, int w, int h, int dx, int dy) = 0;
    // Full-screen scaled present: uploads the rectangle [left, right) x
    // [top, bottom) of the 1280 x 720 picture in `src` and shows the whole
    // picture scaled into (px, py, pw, ph) on a black screen with linear
    // filtering. False when presenting failed (the frame is lost).
    virtual bool PresentScaled(const uint8_t* src, int pitch, int left, int top, int right, int bottom,
                               int px, int py, int pw, int ph) = 0;
    // Fills a rectangle of the window black (the borders around the picture).
    virtual void FillBlack(int x, int y, int w, int h) = 0;
};

}  // namespace plat
