// The clipping rule shared by every blit routine, and the choice of path.
#include <algorithm>
#include <cstdint>

#include "engine/graphics/blit/blit.h"
#include "engine/graphics/blit/kernels.h"

namespace {

// One axis of the rule. 64-bit arithmetic so that absurd requests clip to
// nothing instead of overflowing.
bool ClipAxis(int64_t size, int64_t srcSize, int& pos, int& len, int& srcPos) {
    // The three references are written back only on success, so a false result leaves the request
    // as it was.
    int64_t p = pos, n = len, sp = srcPos;
    if (p < 0) {
        // Cutting the left edge moves the source start by the same amount. With size 8, srcSize
        // 20, pos -3, len 10 and srcPos 0, this gives p 0, n 7 and sp 3.
        sp -= p;
        n += p;
        p = 0;
    } else if (p >= size || n < 0) {
        return false;
    }
    if (sp < 0) {
        // A source start before 0 pushes the destination right: sp -2 with p 0 and n 7 becomes p
        // 2, n 5, sp 0.
        p -= sp;
        n += sp;
        sp = 0;
        if (p >= size) return false;
    }
    // A source start past the end of the source makes the last term zero or negative, so that case
    // is refused by the next test too.
    n = std::min({n, size - p, srcSize - sp});
    if (n <= 0) return false;
    pos = static_cast<int>(p);
    len = static_cast<int>(n);
    srcPos = static_cast<int>(sp);
    return true;
}

PixelPath DetectPath() {
#if TAV_BLIT_AVX2
    __builtin_cpu_init();
#if TAV_BLIT_AVX512
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")) return PixelPath::Avx512;
#endif
    if (__builtin_cpu_supports("avx2")) return PixelPath::Avx2;
#endif
#if TAV_BLIT_SSE2
    return PixelPath::Sse2;
#else
    return PixelPath::Plain;
#endif
}

}  // namespace

bool ClipBlit(int dstWidth, int dstHeight, int srcWidth, int srcHeight, BlitArea& area) {
    // Both axes work on a copy, so a request that passes in x and fails in y is not left half
    // clipped.
    BlitArea a = area;
    if (!ClipAxis(dstWidth, srcWidth, a.x, a.w, a.sx)) return false;
    if (!ClipAxis(dstHeight, srcHeight, a.y, a.h, a.sy)) return false;
    area = a;
    return true;
}

int SurfaceWidth(const PixelView& dst, int srcWidth, const BlitArea& request, int clippedWidth) {
    if (dst.surfaceWidth <= 0) return clippedWidth;
    // The request clipped inside the view, so its column on the surface
    // lies below the surface's width.
    int x = request.x + dst.surfaceLeft, w = request.w, sx = request.sx;
    return ClipAxis(dst.surfaceWidth, srcWidth, x, w, sx) ? w : 0;
}

PixelPath BestPackedPath() {
    static const PixelPath best = DetectPath();
    return best;
}

PixelPath UsablePath(PixelPath wanted) {
    // The paths are in order: each processor that has one has those before it.
    return std::min(wanted, BestPackedPath());
}

PixelPath PathFor(const PixelView& dst) {
    return dst.mmxAvailable && *dst.mmxAvailable == 1 ? BestPackedPath() : PixelPath::Plain;
}

bool blitk::ClipRows(const PixelView& dst, const PixelView& src, BlitArea area, Rows& r) {
    if (!dst.pixels || !src.pixels || dst.bytesPerPixel != 4 || src.bytesPerPixel != 4) return false;
    if (!ClipBlit(dst.width, dst.height, src.width, src.height, area)) return false;
    r.d = dst.pixels + static_cast<ptrdiff_t>(area.y) * dst.pitch + static_cast<ptrdiff_t>(area.x) * 4;
    r.dPitch = dst.pitch;
    r.s = src.pixels + static_cast<ptrdiff_t>(area.sy) * src.pitch + static_cast<ptrdiff_t>(area.sx) * 4;
    r.sPitch = src.pitch;
    r.w = area.w;
    r.h = area.h;
    return true;
}
