/*
 * Stretches 32-bit pictures, clipping against both the destination and the source while keeping
 * the destination's alpha. StretchRect takes the nearest sample, using one position table per axis
 * built by BuildAxis. StretchSmooth averages whole blocks when the shrink is exactly 2 or 4 on
 * both axes, and otherwise falls back to StretchRect without blending.
 */
#include "engine/graphics/transform/stretch.h"

#include <algorithm>
#include <cstdint>

#include "engine/graphics/transform/scaleindexed.h"
#include "engine/graphics/transform/kernels.h"

namespace {

using xform::Load32;
using xform::Store32;

// One axis of a stretch: the destination positions [first, last) that lie
// inside the destination and whose samples lie inside the source, and the
// samples themselves (table[k - first]).
struct Axis {
    int first = 0, last = 0;
};

// Samples grow with k, so the valid positions form one run; the table is
// filled for the destination's clip and then trimmed at both ends.
bool BuildAxis(int dstPos, int dstExtent, int dstLimit, int srcPos, int srcExtent, int srcLimit,
               xform::ScratchInts& table, Axis& axis) {
    // Widened to 64 bits so that negating or subtracting extreme positions cannot overflow.
    const int64_t lo = std::max<int64_t>(0, -int64_t{dstPos});
    const int64_t hi = std::min<int64_t>(dstExtent, int64_t{dstLimit} - dstPos);
    if (lo >= hi) return false;
    int first = static_cast<int>(lo), last = static_cast<int>(hi);
    for (int k = first; k < last; ++k) {
        // Far-off origins saturate to just outside the source.
        const int64_t s = int64_t{srcPos} + SampleIndex(k, srcExtent, dstExtent);
        // The limits -1 and srcLimit serve as marks for "before" and "past" the source, which the
        // trimming below looks for.
        table[size_t(k - first)] = static_cast<int>(std::clamp<int64_t>(s, -1, srcLimit));
    }
    // With srcPos = -2 and equal extents of 4 the table reads -1, -1, 0, 1, so skip becomes 2.
    int skip = 0;
    while (first + skip < last && table[size_t(skip)] < 0) ++skip;
    while (last > first + skip && table[size_t(last - 1 - first)] >= srcLimit) --last;
    if (first + skip >= last) return false;
    if (skip) {
        // Moves the kept samples to the front, because callers index the table from the new first.
        // Going upwards is right here, as each entry is read before it is overwritten.
        for (int k = first + skip; k < last; ++k) table[size_t(k - first - skip)] = table[size_t(k - first)];
        first += skip;
    }
    axis = {first, last};
    return true;
}

bool Empty(const PixelRect& r) { return r.w <= 0 || r.h <= 0; }

// The positions k of a block shrink by `f` whose destination lies inside
// the destination and whose f source pixels lie inside the source.
bool BlockAxis(int dstPos, int dstExtent, int dstLimit, int srcPos, int srcLimit, int f, Axis& axis) {
    int64_t lo = std::max<int64_t>(0, -int64_t{dstPos});
    // Rounds up to the first block wholly inside: srcPos = -3 and f = 2 give k = 2, whose block
    // starts at 1, while k = 1 would start at -1.
    if (srcPos < 0) lo = std::max<int64_t>(lo, (-int64_t{srcPos} + f - 1) / f);
    int64_t hi = std::min<int64_t>(dstExtent, int64_t{dstLimit} - dstPos);
    // Rounds down, so a block cut by the far edge is dropped: 9 remaining pixels and f = 4 leave k
    // = 0 and 1.
    hi = std::min<int64_t>(hi, (int64_t{srcLimit} - srcPos) / f);
    if (lo >= hi) return false;
    axis = {static_cast<int>(lo), static_cast<int>(hi)};
    return true;
}

// Shrinks by F on both axes, replacing each F x F block by its truncated mean per colour. F must
// be 2 or 4, the sizes the shift is made for. Destination pixels whose block is not wholly inside
// the source stay unchanged.
template <int F>
void Average(const PixelView& dst, PixelRect to, const PixelView& src, PixelRect from) {
    Axis ax, ay;
    if (!BlockAxis(to.x, to.w, dst.width, from.x, src.width, F, ax)) return;
    if (!BlockAxis(to.y, to.h, dst.height, from.y, src.height, F, ay)) return;
    // The shift divides by the number of pixels in a block: 4 for F = 2, 16 for F = 4.
    constexpr int kShift = F == 2 ? 2 : 4;
    // Locals only, so that the byte stores cannot alias what the loops read.
    const ptrdiff_t pitch = src.pitch;
    const int j0 = ax.first, j1 = ax.last;
    for (int k = ay.first; k < ay.last; ++k) {
        uint8_t* d = xform::RowOf(dst, to.y + k) + ptrdiff_t(to.x) * 4;
        const uint8_t* s0 = xform::RowOf(src, from.y + k * F) + ptrdiff_t(from.x) * 4;
        for (int j = j0; j < j1; ++j) {
            unsigned b = 0, g = 0, r = 0;
            const uint8_t* block = s0 + ptrdiff_t(j) * F * 4;
            for (int v = 0; v < F; ++v, block += pitch) {
                for (int u = 0; u < F; ++u) {
                    b += block[u * 4];
                    g += block[u * 4 + 1];
                    r += block[u * 4 + 2];
                }
            }
            uint8_t* o = d + ptrdiff_t(j) * 4;
            o[0] = static_cast<uint8_t>(b >> kShift);
            o[1] = static_cast<uint8_t>(g >> kShift);
            o[2] = static_cast<uint8_t>(r >> kShift);
        }
    }
}

}  // namespace

void StretchRect(const PixelView& dst, PixelRect to, const PixelView& src, PixelRect from, bool alpha) {
    if (!xform::IsPixels(dst) || !xform::IsPixels(src) || Empty(to) || Empty(from)) return;
    // The clipped run on an axis is no longer than either the target size or the destination, so
    // the smaller of the two is enough room. Ok must be tested before BuildAxis writes into the
    // tables.
    xform::ScratchInts cols(size_t(std::min(to.w, dst.width)));
    xform::ScratchInts rows(size_t(std::min(to.h, dst.height)));
    if (!cols.Ok() || !rows.Ok()) return;
    Axis ax, ay;
    if (!BuildAxis(to.x, to.w, dst.width, from.x, from.w, src.width, cols, ax)) return;
    if (!BuildAxis(to.y, to.h, dst.height, from.y, from.h, src.height, rows, ay)) return;
    const int n = ax.last - ax.first;
    const int* col = cols.Data();
    for (int k = ay.first; k < ay.last; ++k) {
        // The tables start at ax.first and ay.first, so the row pointer is advanced by ax.first
        // and i counts from 0.
        uint8_t* d = xform::RowOf(dst, to.y + k) + (ptrdiff_t(to.x) + ax.first) * 4;
        const uint8_t* s = xform::RowOf(src, rows[size_t(k - ay.first)]);
        if (alpha) {
            for (int i = 0; i < n; ++i) {
                const uint8_t* p = s + ptrdiff_t(col[i]) * 4;
                uint8_t* o = d + i * 4;
                const int a = p[3];
                // The difference may be negative; for 200 over 100 with alpha 128 the step is
                // 12,800 >> 8 = 50, giving 150.
                o[0] = static_cast<uint8_t>(o[0] + (((p[0] - o[0]) * a) >> 8));
                o[1] = static_cast<uint8_t>(o[1] + (((p[1] - o[1]) * a) >> 8));
                o[2] = static_cast<uint8_t>(o[2] + (((p[2] - o[2]) * a) >> 8));
            }
        } else {
            for (int i = 0; i < n; ++i) {
                Store32(d + i * 4, (Load32(d + i * 4) & xform::kAlphaMask) |
                                       (Load32(s + ptrdiff_t(col[i]) * 4) & ~xform::kAlphaMask));
            }
        }
    }
}

void StretchSmooth(const PixelView& dst, PixelRect to, const PixelView& src, PixelRect from, bool smooth) {
    if (!xform::IsPixels(dst) || !xform::IsPixels(src) || Empty(to) || Empty(from)) return;
    // Both axes must shrink by the same exact factor: 640 x 360 from 1280 x 720 is averaged, 640 x
    // 300 is sampled. The products are 64-bit so that a large size cannot overflow.
    if (smooth && int64_t{to.w} * 2 == from.w && int64_t{to.h} * 2 == from.h) return Average<2>(dst, to, src, from);
    if (smooth && int64_t{to.w} * 4 == from.w && int64_t{to.h} * 4 == from.h) return Average<4>(dst, to, src, from);
    StretchRect(dst, to, src, from, false);
}
