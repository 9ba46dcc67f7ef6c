/*
 * Replaces one picture by another along straight edges that turn clockwise about a fixed centre:
 * the fan turns one edge in each quadrant at once, the clock sends a single edge through the
 * quadrants in turn. For each row the angle is turned into a split column, and Quadrant copies one
 * picture before it and the other after it. All drawing goes through Quadrant, which also cuts the
 * fixed 1280 x 720 layout to the area the pictures share.
 */
#include "engine/graphics/transition/sweep.h"

#include <algorithm>

#include "engine/graphics/transform/kernels.h"

namespace {

constexpr int kQuadWidth = 640;
constexpr int kQuadHeight = 360;
constexpr double kStretch = 14.222222;  // 640 / 45

// A split value truncated and clamped to 0..640 (NaN counts as 0).
int Clamped(double v) {
    if (!(v > 0.0)) return 0;
    return v >= kQuadWidth ? kQuadWidth : static_cast<int>(v);
}
// num / den as a split, 640 when the divisor is 0.
int Ratio(double num, double den) { return den == 0.0 ? kQuadWidth : Clamped(num / den); }

// Holds references only, so it must not outlive the call whose arguments it bundles.
struct Pictures {
    const PixelView& dst;
    const PixelView& from;
    const PixelView& to;
    xform::Extent e;
};

// Row `row` of the quadrant starting at column x0: the first n columns
// from `first`, the rest of its 640 from `second`.
void Quadrant(const Pictures& k, int row, int x0, const PixelView& first, const PixelView& second, int n) {
    if (row >= k.e.h) return;
    const int mid = std::clamp(x0 + n, 0, k.e.w), end = std::min(x0 + kQuadWidth, k.e.w);
    const int start = std::min(x0, k.e.w);
    uint8_t* d = xform::RowOf(k.dst, row);
    // For a quadrant starting beyond the right edge, start, mid and end all equal the common
    // width, so this copies 0 columns.
    xform::CopyColour(d + ptrdiff_t(start) * 4, xform::RowOf(first, row) + ptrdiff_t(start) * 4, mid - start);
    if (end > mid) xform::CopyColour(d + ptrdiff_t(mid) * 4, xform::RowOf(second, row) + ptrdiff_t(mid) * 4, end - mid);
}

bool Usable(const PixelView& dst, const PixelView& from, const PixelView& to) {
    return xform::IsPixels(dst) && xform::IsPixels(from) && xform::IsPixels(to);
}

}  // namespace

void FanWipe(const PixelView& dst, const PixelView& from, const PixelView& to, double p) {
    if (!Usable(dst, from, to)) return;
    const Pictures k{dst, from, to, xform::Common(dst, from, to)};
    const double a = xform::Progress(p) * 90.0, e = 90.0 - a;
    for (int i = 0; i < kQuadHeight; ++i) {
        const int bottom = 2 * kQuadHeight - 1 - i, top = kQuadHeight - 1 - i;
        const int below = kQuadHeight - i;
        // Since 8 / 360 is 1 / 45 and 640 / 14.222222 is about 45, the split is below * a / 45 up
        // to 45 degrees and below * 45 / e beyond, two branches that meet at 45. For below = 180
        // and a = 60, e is 30 and t is 270.
        const int t = a <= 45.0 ? Clamped(8.0 * a * below / 360.0) : Ratio(640.0 * below, e * kStretch);
        Quadrant(k, bottom, 0, from, to, kQuadWidth - t);
        const int aa = e <= 45.0 ? Clamped(8.0 * e * below / 360.0) : Ratio(640.0 * below, a * kStretch);
        Quadrant(k, bottom, kQuadWidth, from, to, aa);
        // The top half measures from the centre upwards, so i takes the place of below.
        const int d = e <= 45.0 ? Clamped(8.0 * e * i / 360.0) : Ratio(640.0 * i, a * kStretch);
        Quadrant(k, top, 0, to, from, kQuadWidth - d);
        const int f = a <= 45.0 ? Clamped(8.0 * a * i / 360.0) : Ratio(640.0 * i, e * kStretch);
        Quadrant(k, top, kQuadWidth, to, from, f);
    }
}

void ClockWipe(const PixelView& dst, const PixelView& from, const PixelView& to, double p) {
    if (!Usable(dst, from, to)) return;
    const Pictures k{dst, from, to, xform::Common(dst, from, to)};
    const double b = xform::Progress(p) * 360.0;
    for (int i = 0; i < kQuadHeight; ++i) {
        const int bottom = 2 * kQuadHeight - 1 - i, top = kQuadHeight - 1 - i;
        const int below = kQuadHeight - i;
        double q = b;
        // Once the edge has left this quadrant the split stays at 640, so later calls redraw it
        // wholly from `to`.
        int s = q >= 90.0 ? kQuadWidth
                          : (q <= 45.0 ? Clamped(8.0 * q * i / 360.0) : Ratio(640.0 * i, (90.0 - q) * kStretch));
        Quadrant(k, top, kQuadWidth, to, from, s);
        if (b > 90.0) {
            q = b - 90.0;
            // Here the split counts the old picture's columns, so it shrinks as q grows and 0
            // means the quadrant is done.
            s = q >= 90.0
                    ? 0
                    : (q >= 45.0 ? Clamped((90.0 - q) * 8.0 * below / 360.0) : Ratio(640.0 * below, q * kStretch));
            Quadrant(k, bottom, kQuadWidth, from, to, s);
        }
        if (b > 180.0) {
            q = b - 180.0;
            s = q >= 90.0
                    ? kQuadWidth
                    : (q <= 45.0 ? Clamped(8.0 * q * below / 360.0) : Ratio(640.0 * below, (90.0 - q) * kStretch));
            Quadrant(k, bottom, 0, from, to, kQuadWidth - s);
        }
        if (b > 270.0) {
            q = b - 270.0;
            // With b = 300, q is 30, and row i = 100 gets s = 150: the last 150 columns still show
            // `from`.
            s = q >= 90.0 ? 0 : (q >= 45.0 ? Clamped((90.0 - q) * 8.0 * i / 360.0) : Ratio(640.0 * i, q * kStretch));
            Quadrant(k, top, 0, to, from, kQuadWidth - s);
        }
    }
}
