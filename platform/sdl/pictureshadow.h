// The window's own copy of the picture it shows. Every transfer is
// compared with it first, so that only pixels that really changed are
// uploaded and shown again: a frame presented whole but changed in one
// corner costs the corner, and an unchanged one nothing.
#pragma once
#include <cstdint>
#include <vector>

#include <SDL.h>

namespace plat {

class PictureShadow {
public:
    PictureShadow(int width, int height);

    // Copies w x h pixels of `src` (row pitch in bytes) at (sx, sy) into the
    // copy at the same place, cut to the picture; the changed part joins
    // Pending(). False when nothing changed.
    bool Update(const uint8_t* src, int pitch, int sx, int sy, int w, int h);
    // The bounding box of the changes not yet taken (empty: w == 0).
    const SDL_Rect& Pending() const { return m_Pending; }
    void TakePending() { m_Pending = SDL_Rect{0, 0, 0, 0}; }
    // Everything counts as changed (a picture lost by the window).
    void MarkAllPending() { m_Pending = SDL_Rect{0, 0, m_nWidth, m_nHeight}; }

    const uint8_t* Pixels() const { return reinterpret_cast<const uint8_t*>(m_Pixels.data()); }
    uint8_t* Pixels() { return reinterpret_cast<uint8_t*>(m_Pixels.data()); }
    int Pitch() const { return m_nWidth * 4; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }

private:
    void Unite(int left, int top, int right, int bottom);

    int m_nWidth;
    int m_nHeight;
    std::vector<uint32_t> m_Pixels;
    SDL_Rect m_Pending{0, 0, 0, 0};
};

}  // namespace plat
