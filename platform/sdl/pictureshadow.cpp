/*
 * Keeps a copy of a picture and finds which pixels of each new transfer differ from it. Update
 * compares row by row, copies the changed span and hands the box around all changes to Unite,
 * which grows the pending rectangle until its user takes it.
 */
#include "platform/sdl/pictureshadow.h"

#include <algorithm>
#include <cstring>

namespace plat {

PictureShadow::PictureShadow(int width, int height)
    : m_nWidth(width), m_nHeight(height), m_Pixels(size_t(width) * size_t(height), 0) {}

// A width of 0 marks nothing pending, so the first box is taken as it is. Later ones grow it: {10,
// 10, 5, 5} with 20..30 by 0..5 gives {10, 0, 20, 15}.
void PictureShadow::Unite(int left, int top, int right, int bottom) {
    if (m_Pending.w <= 0) {
        m_Pending = SDL_Rect{left, top, right - left, bottom - top};
        return;
    }
    const int l = std::min(m_Pending.x, left), t = std::min(m_Pending.y, top);
    const int r = std::max(m_Pending.x + m_Pending.w, right), b = std::max(m_Pending.y + m_Pending.h, bottom);
    m_Pending = SDL_Rect{l, t, r - l, b - t};
}

// src points at pixel (0, 0) of the whole source, not at (sx, sy).
bool PictureShadow::Update(const uint8_t* src, int pitch, int sx, int sy, int w, int h) {
    const int left = std::max(sx, 0), top = std::max(sy, 0);
    const int right = std::min(sx + w, m_nWidth), bottom = std::min(sy + h, m_nHeight);
    if (!src || right <= left || bottom <= top) return false;
    int changedLeft = right, changedRight = left, changedTop = -1, changedBottom = -1;
    for (int y = top; y < bottom; ++y) {
        const uint32_t* s = reinterpret_cast<const uint32_t*>(src + size_t(y) * size_t(pitch)) + left;
        uint32_t* d = m_Pixels.data() + size_t(y) * size_t(m_nWidth) + left;
        const int n = right - left;
        // Rows past this test hold a difference, which is what stops the two scans below. With
        // pixels 10 and 40 changed, 31 pixels are copied and the row adds 10..41.
        if (std::memcmp(d, s, size_t(n) * 4) == 0) continue;
        // Only the span between the first and the last changed pixel.
        int first = 0, last = n - 1;
        while (s[first] == d[first]) ++first;
        while (s[last] == d[last]) --last;
        std::memcpy(d + first, s + first, size_t(last - first + 1) * 4);
        changedLeft = std::min(changedLeft, left + first);
        changedRight = std::max(changedRight, left + last + 1);
        if (changedTop < 0) changedTop = y;
        changedBottom = y + 1;
    }
    if (changedTop < 0) return false;
    Unite(changedLeft, changedTop, changedRight, changedBottom);
    return true;
}

}  // namespace plat
