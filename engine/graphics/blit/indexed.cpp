// The two table-driven routines: MixIndexed and ExpandIndexed. Both are
// lookups per byte, which packed units cannot speed up, so they have one
// path.
#include <algorithm>
#include <cstddef>

#include "engine/graphics/blit/blit.h"

// The table is read as 256 rows of 256 bytes, the row chosen by the byte of `first` and the column
// by that of `second`: 2 and 3 read entry 515. It must therefore hold 65,536 bytes.
void MixIndexed(const PixelView& dst, const PixelView& first, const PixelView& second, int x, int y, int w,
                int h, int sx, int sy, const uint8_t* table) {
    const int bpp = dst.bytesPerPixel;
    if (!table || !dst.pixels || !first.pixels || !second.pixels) return;
    if (bpp <= 0 || first.bytesPerPixel != bpp || second.bytesPerPixel != bpp) return;
    BlitArea a{x, y, w, h, sx, sy};
    // Both sources are read at the same sx, sy, so the smaller width and height bound the area:
    // widths 640 and 320 clip as 320.
    if (!ClipBlit(dst.width, dst.height, std::min(first.width, second.width), std::min(first.height, second.height),
                  a)) {
        return;
    }
    // Counting bytes instead of pixels lets one loop serve every pixel size; in 32-bit views the
    // fourth byte goes through the table as well.
    const int rowBytes = a.w * bpp;
    for (int j = 0; j < a.h; ++j) {
        uint8_t* d = dst.pixels + static_cast<ptrdiff_t>(a.y + j) * dst.pitch + a.x * bpp;
        const uint8_t* p = first.pixels + static_cast<ptrdiff_t>(a.sy + j) * first.pitch + a.sx * bpp;
        const uint8_t* q = second.pixels + static_cast<ptrdiff_t>(a.sy + j) * second.pitch + a.sx * bpp;
        for (int i = 0; i < rowBytes; ++i) {
            const uint8_t u = p[i], v = q[i];
            // The tables do not map equal bytes to themselves exactly, so
            // unchanged bytes are kept as they are.
            d[i] = u == v ? u : table[u * 256 + v];
        }
    }
}

void ExpandIndexed(const PixelView& dst, const PixelView& src, int x, int y, int w, int h, int sx, int sy,
                   const uint8_t* palette, bool bottomUp) {
    if (!palette || !dst.pixels || !src.pixels || dst.bytesPerPixel != 4 || src.bytesPerPixel != 1) return;
    BlitArea a{x, y, w, h, sx, sy};
    // Clipping happens before any flip, so sy counts from the top of the picture even when its
    // rows are stored bottom-up.
    if (!ClipBlit(dst.width, dst.height, src.width, src.height, a)) return;
    for (int j = 0; j < a.h; ++j) {
        // With a height of 10, picture row 0 is stored row 9. The clip keeps sy + j below the
        // height, so the flipped row stays in range.
        const int row = bottomUp ? src.height - 1 - (a.sy + j) : a.sy + j;
        uint8_t* d = dst.pixels + static_cast<ptrdiff_t>(a.y + j) * dst.pitch + a.x * 4;
        const uint8_t* s = src.pixels + static_cast<ptrdiff_t>(row) * src.pitch + a.sx;
        for (int i = 0; i < a.w; ++i) {
            // Entries are four bytes apart, so index 5 starts at byte 20. The fourth byte of an
            // entry is not used, and the destination's fourth byte keeps its value.
            const uint8_t* entry = palette + s[i] * 4;
            d[i * 4 + 0] = entry[0];
            d[i * 4 + 1] = entry[1];
            d[i * 4 + 2] = entry[2];
        }
    }
}
