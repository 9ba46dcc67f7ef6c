// FillRect: a colour reference written as blue, green, red, alpha 0.
#include <climits>
#include <cstddef>
#include <cstring>

#include "engine/graphics/blit/blit.h"
#include "engine/graphics/blit/kernels.h"

// Swaps the outer bytes and drops the top one: 0x00332211 becomes 0x00112233, which lies in
// little-endian memory as 33 22 11 00.
uint32_t ColourToPixel(uint32_t colour) {
    return ((colour >> 16) & 0xFF) | (colour & 0xFF00) | ((colour & 0xFF) << 16);
}

void FillRect(PixelPath path, const PixelView& dst, int x, int y, int w, int h, uint32_t colour) {
    if (!dst.pixels || dst.bytesPerPixel != 4) return;
    // No source: only the destination bounds clip.
    BlitArea a{x, y, w, h, 0, 0};
    if (!ClipBlit(dst.width, dst.height, INT_MAX, INT_MAX, a)) return;
    blitk::Rows r{dst.pixels + static_cast<ptrdiff_t>(a.y) * dst.pitch + static_cast<ptrdiff_t>(a.x) * 4,
                  dst.pitch, nullptr, 0, a.w, a.h};
    const uint32_t pixel = ColourToPixel(colour);
    path = UsablePath(path);
#if TAV_BLIT_AVX2
    if (path >= PixelPath::Avx2) return blitk::FillAvx2(r.d, r.dPitch, r.w, r.h, pixel);
#endif
#if TAV_BLIT_SSE2
    if (path != PixelPath::Plain) return blitk::FillSse2(r.d, r.dPitch, r.w, r.h, pixel);
#endif
    for (int j = 0; j < r.h; ++j) {
        uint8_t* d = r.d + j * r.dPitch;
        for (int i = 0; i < r.w; ++i) std::memcpy(d + i * 4, &pixel, 4);
    }
}

void FillRect(const PixelView& dst, int x, int y, int w, int h, uint32_t colour) {
    FillRect(PathFor(dst), dst, x, y, w, h, colour);
}
