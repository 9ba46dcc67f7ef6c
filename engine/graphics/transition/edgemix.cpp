/*
 * Crosses between two pictures in two halves: evenly mixed bands grow inwards from opposite edges
 * until they meet, then the base picture is swapped and the bands shrink back to the edges. Split
 * decides the base and the band size for both directions.
 */
#include "engine/graphics/transition/edgemix.h"

#include <algorithm>

#include "engine/graphics/transform/kernels.h"

namespace {

constexpr int kHalf = 128;

// Which picture is the base and how many lines at each edge are mixed.
struct EdgeSplit {
    bool fromIsBase;
    int lines;
};

// For an extent of 720, c = 200 gives 200 lines over `from` and c = 500 gives 720 - 500 = 220 over
// `to`. An odd extent of 721 reaches 720 - 721 = -1 at the end, which is held to 0.
EdgeSplit Split(int extent, int c) {
    const int half = extent / 2;
    if (c <= half) return {true, std::max(0, c)};
    return {false, std::max(0, 2 * half - c)};
}

}  // namespace

void EdgeMixVertical(const PixelView& dst, const PixelView& from, const PixelView& to, double p) {
    if (!xform::IsPixels(dst) || !xform::IsPixels(from) || !xform::IsPixels(to)) return;
    const xform::Extent e = xform::Common(dst, from, to);
    const EdgeSplit s = Split(e.h, static_cast<int>(e.h * xform::Progress(p)));
    const PixelView& base = s.fromIsBase ? from : to;
    const PixelView& other = s.fromIsBase ? to : from;
    for (int y = 0; y < e.h; ++y) {
        uint8_t* d = xform::RowOf(dst, y);
        // With an odd height the middle row is never mixed: of 5 rows, at most 0, 1, 3 and 4 are.
        if (y < s.lines || y >= e.h - s.lines)
            xform::MixColour(d, xform::RowOf(base, y), xform::RowOf(other, y), e.w, kHalf);
        else
            xform::CopyColour(d, xform::RowOf(base, y), e.w);
    }
}

void EdgeMixHorizontal(const PixelView& dst, const PixelView& from, const PixelView& to, double p) {
    if (!xform::IsPixels(dst) || !xform::IsPixels(from) || !xform::IsPixels(to)) return;
    const xform::Extent e = xform::Common(dst, from, to);
    int c = static_cast<int>(e.w * xform::Progress(p));
    // May pass an odd width, 7 becoming 8; Split then yields 0 lines.
    c += c & 1;
    const EdgeSplit s = Split(e.w, c);
    const PixelView& base = s.fromIsBase ? from : to;
    const PixelView& other = s.fromIsBase ? to : from;
    // The two bands never overlap (2 * lines <= width).
    const int n = s.lines, mid = e.w - 2 * n;
    for (int y = 0; y < e.h; ++y) {
        uint8_t* d = xform::RowOf(dst, y);
        const uint8_t* b = xform::RowOf(base, y);
        const uint8_t* o = xform::RowOf(other, y);
        xform::MixColour(d, b, o, n, kHalf);
        xform::CopyColour(d + ptrdiff_t(n) * 4, b + ptrdiff_t(n) * 4, mid);
        xform::MixColour(d + ptrdiff_t(n + mid) * 4, b + ptrdiff_t(n + mid) * 4, o + ptrdiff_t(n + mid) * 4, n, kHalf);
    }
}
