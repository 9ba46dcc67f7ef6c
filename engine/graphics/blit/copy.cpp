// CopyRect: whole pixels, row by row, safe for overlapping areas of one
// buffer (scrolling a screen onto itself).
#include <cstdint>
#include <cstring>

#include "engine/graphics/blit/blit.h"
#include "engine/graphics/blit/kernels.h"

void CopyRect(const PixelView& dst, const PixelView& src, int x, int y, int w, int h, int sx, int sy) {
    blitk::Rows r;
    if (!blitk::ClipRows(dst, src, {x, y, w, h, sx, sy}, r)) return;
    const size_t rowBytes = static_cast<size_t>(r.w) * 4;
    // Whole contiguous blocks (full-width screens) go in one move.
    if (r.dPitch == r.sPitch && static_cast<size_t>(r.dPitch) == rowBytes) {
        std::memmove(r.d, r.s, rowBytes * static_cast<size_t>(r.h));
        return;
    }
    // When the destination lies below its own source, the rows must be
    // walked from the bottom so that none is overwritten before it is read.
    const auto d = reinterpret_cast<uintptr_t>(r.d);
    const auto s = reinterpret_cast<uintptr_t>(r.s);
    const bool upward = d > s && d < s + static_cast<uintptr_t>(r.sPitch) * static_cast<uintptr_t>(r.h);
    for (int k = 0; k < r.h; ++k) {
        const int j = upward ? r.h - 1 - k : k;
        std::memmove(r.d + j * r.dPitch, r.s + j * r.sPitch, rowBytes);
    }
}
