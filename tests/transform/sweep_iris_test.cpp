// The fan and clock wipes, the iris and the small irises: every pixel
// against the law, on the screen size and on a smaller odd-sized screen
// that cuts the fixed geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "engine/graphics/transition/iris.h"
#include "engine/graphics/transition/multiiris.h"
#include "engine/graphics/transition/sweep.h"
#include "pictures.h"

namespace {

using namespace xftest;

// A split of the law: truncated, clamped to 0..640, a zero divisor 640.
int Cut(double v) { return v <= 0 ? 0 : (v >= 640 ? 640 : int(v)); }
// A zero divisor must give the full quadrant width even when n is 0 too. Otherwise the row with i
// = 0 would stay unfilled when the fan reaches p = 1.
int Div(double n, double d) { return d == 0 ? 640 : Cut(n / d); }

// Where the fixed geometry puts a pixel: quadrant (left?, bottom?), the row
// index i and the column within the quadrant.
struct Place {
    // The centre stays at (640, 360) whatever the picture size, so a smaller picture sees only
    // part of the right and bottom quadrants.
    bool left, bottom;
    int i, col;
};
Place Locate(int X, int Y) {
    Place q;
    q.left = X < 640;
    q.bottom = Y >= 360;
    // In the top half i is 0 just above the centre line and 359 at the top edge; in the bottom
    // half it is 0 at row 719 and 359 at row 360. The laws therefore use i above and 360 - i
    // below, and both grow away from the centre.
    q.i = q.bottom ? 719 - Y : 359 - Y;
    q.col = q.left ? X : X - 640;
    return q;
}

// 1 = `to`, 0 = `from`, -1 = not written.
int FanLaw(int X, int Y, double p) {
    // Four edges turn clockwise together, one per quadrant. Bottom-left and top-right measure
    // their edge from the vertical with a, the other two from the horizontal with the remainder e,
    // so e shrinking to 0 fills them.
    const double a = p * 90, e = 90 - a;
    const Place q = Locate(X, Y);
    const int i = q.i;
    if (q.bottom && q.left) {
        const int t = a <= 45 ? Cut(8 * a * (360 - i) / 360) : Div(640.0 * (360 - i), e * 14.222222);
        return q.col >= 640 - t;
    }
    if (q.bottom) {
        const int A = e <= 45 ? Cut(8 * e * (360 - i) / 360) : Div(640.0 * (360 - i), a * 14.222222);
        return q.col >= A;
    }
    if (q.left) {
        const int D = e <= 45 ? Cut(8 * e * i / 360) : Div(640.0 * i, a * 14.222222);
        return q.col < 640 - D;
    }
    // The two formulas meet at 45 degrees, where 8 * 45 / 360 and 640 / (45 * 14.222222) are both
    // 1, giving F = i. At p = 0.75, e is 22.5 and row i = 100 is split at 64000 / 320 = 200.
    const int F = a <= 45 ? Cut(8 * a * i / 360) : Div(640.0 * i, e * 14.222222);
    return q.col < F;
}

int ClockLaw(int X, int Y, double p) {
    // One edge passes through the quadrants in turn: top-right, bottom-right, bottom-left,
    // top-left, 90 degrees each. Finished quadrants show `to`, and those not yet entered are not
    // written at all, not even with `from`.
    const double b = p * 360;
    const Place q = Locate(X, Y);
    const int i = q.i;
    if (!q.bottom && !q.left) {
        const double a = b;
        if (a >= 90) return 1;
        const int s = a <= 45 ? Cut(8 * a * i / 360) : Div(640.0 * i, (90 - a) * 14.222222);
        return q.col < s;
    }
    if (q.bottom && !q.left) {
        // At exactly 90 degrees the top-right quadrant is complete and this one is still
        // unwritten; p = 0.25 tests that boundary.
        if (b <= 90) return -1;
        const double a = b - 90;
        if (a >= 90) return 1;
        // For p = 0.4, b is 144 and a is 54, so the bottom row (i = 0) splits at 36 * 8 = 288,
        // with `to` from that column rightwards.
        const int s = a >= 45 ? Cut((90 - a) * 8 * (360 - i) / 360) : Div(640.0 * (360 - i), a * 14.222222);
        return q.col >= s;
    }
    if (q.bottom) {
        if (b <= 180) return -1;
        const double a = b - 180;
        if (a >= 90) return 1;
        const int s = a <= 45 ? Cut(8 * a * (360 - i) / 360) : Div(640.0 * (360 - i), (90 - a) * 14.222222);
        return q.col >= 640 - s;
    }
    if (b <= 270) return -1;
    const double a = b - 270;
    if (a >= 90) return 1;
    const int s = a >= 45 ? Cut((90 - a) * 8 * i / 360) : Div(640.0 * i, a * 14.222222);
    return q.col < 640 - s;
}

template <class Wipe, class Law>
void CheckSweep(Wipe wipe, Law law, int w, int h, const char* what) {
    // The two sources are larger than the destination in different directions, so their pitches
    // and heights differ and mixing up the views would show.
    Image from(w + 3, h, 61), to(w, h + 5, 62), fresh(w, h, 63);
    for (double p : {-1.0, 0.0, 0.1, 0.25, 0.4, 0.5, 0.62, 0.75, 0.9, 1.0, 2.0}) {
        Image dst = fresh;
        wipe(dst.View(), from.View(), to.View(), p);
        ExpectColours(
            dst, fresh,
            [&](int X, int Y) {
                const int pick = law(X, Y, Clamp01(p));
                return pick < 0 ? fresh.Px(X, Y) : (pick ? to.Px(X, Y) : from.Px(X, Y));
            },
            (std::string(what) + " p=" + std::to_string(p)).c_str());
    }
}

TEST(Sweeps, FanWipeOnTheScreen) { CheckSweep(FanWipe, FanLaw, 1280, 720, "fan"); }
TEST(Sweeps, ClockWipeOnTheScreen) { CheckSweep(ClockWipe, ClockLaw, 1280, 720, "clock"); }
// A 701 x 411 picture keeps 61 columns right of the centre and 51 rows below it.
TEST(Sweeps, SmallerPicturesCutTheGeometry) {
    CheckSweep(FanWipe, FanLaw, 701, 411, "fan small");
    CheckSweep(ClockWipe, ClockLaw, 701, 411, "clock small");
}

TEST(Sweeps, EndsShowOnePicture) {
    Image from(1280, 720, 64), to(1280, 720, 65), dst(1280, 720, 66);
    for (auto wipe : {FanWipe, ClockWipe}) {
        wipe(dst.View(), from.View(), to.View(), 1.0);
        for (int y = 0; y < 720; y += 7)
            for (int x = 0; x < 1280; x += 5) ASSERT_EQ(dst.Colour(x, y), to.Colour(x, y)) << x << "," << y;
    }
    // Only the fan is tried at 0, because the clock wipe then writes just the top-right quadrant
    // and leaves the rest of dst.
    FanWipe(dst.View(), from.View(), to.View(), 0.0);
    for (int y = 0; y < 720; y += 7)
        for (int x = 0; x < 1280; x += 5) ASSERT_EQ(dst.Colour(x, y), from.Colour(x, y)) << x << "," << y;
}

// The midpoint circle as a set of plotted points, written from the
// algorithm's usual statement.
std::set<std::pair<int, int>> MidpointPoints(int r) {
    // One octant is traced and mirrored eight ways; the set absorbs the duplicates where x is 0 or
    // equals y. For r = 3 the trace is (0, 3), (1, 3), (2, 2).
    std::set<std::pair<int, int>> pts;
    int x = 0, y = r, d = 1 - r;
    while (x <= y) {
        for (int sx : {-1, 1})
            for (int sy : {-1, 1}) {
                pts.insert({sx * x, sy * y});
                pts.insert({sx * y, sy * x});
            }
        ++x;
        if (d < 0) {
            d += 2 * x + 1;
        } else {
            --y;
            d += 2 * (x - y) + 1;
        }
    }
    return pts;
}

// Per row offset dy, the widest |dx| plotted; -1 for rows not reached.
std::vector<int> RowReach(int r) {
    // Row dy is stored at dy + r. The maximum is needed because several points can share a row:
    // for r = 3 the result is 1, 2, 3, 3, 3, 2, 1.
    std::vector<int> reach(size_t(2 * r + 1), -1);
    for (auto [dx, dy] : MidpointPoints(r)) reach[size_t(dy + r)] = std::max(reach[size_t(dy + r)], std::abs(dx));
    return reach;
}

TEST(Iris, HalfWidthsFollowTheMidpointTrace) {
    for (int r : {0, 1, 2, 3, 5, 9, 10, 57, 360, 734}) {
        // CircleHalfWidths gets room for r + 1 entries, rows 0 to r of one half; the other half is
        // checked as its mirror image.
        std::vector<int> half(size_t(r) + 1);
        CircleHalfWidths(r, half.data());
        const std::vector<int> reach = RowReach(r);
        for (int dy = 0; dy <= r; ++dy) {
            ASSERT_EQ(half[size_t(dy)], reach[size_t(dy + r)]) << "r " << r << " dy " << dy;
            ASSERT_EQ(half[size_t(dy)], reach[size_t(r - dy)]);
            // Every traced point lies within about half a pixel of the circle.
            ASSERT_LE(std::abs(std::hypot(half[size_t(dy)], dy) - r), 0.75) << "r " << r << " dy " << dy;
        }
    }
}

TEST(Iris, RowsInsideTheCircleSplitRowsOutsideStay) {
    Image inner(1280, 720, 71), outer(1280, 724, 72), fresh(1280, 720, 73);
    // Radii 359 to 361 straddle the top row, whose dy is -360: it stays untouched at 359 and is
    // first split at 360. The huge radius is kept out of RowReach, which would trace and store
    // every row of it.
    for (int r : {-1, 0, 1, 40, 359, 360, 361, 734, 1000000}) {
        Image dst = fresh;
        IrisWipe(dst.View(), inner.View(), outer.View(), r);
        const std::vector<int> reach = r >= 0 && r <= 1000 ? RowReach(r) : std::vector<int>{};
        ExpectColours(
            dst, fresh,
            [&](int X, int Y) {
                if (r < 0) return fresh.Px(X, Y);
                if (r > 1000) return inner.Px(X, Y);  // every row inside across its width
                const int dy = Y - 360;
                if (dy < -r || dy > r) return fresh.Px(X, Y);
                const int w = reach[size_t(dy + r)];
                return std::abs(X - 640) <= w ? inner.Px(X, Y) : outer.Px(X, Y);
            },
            ("iris r=" + std::to_string(r)).c_str());
    }
}

TEST(Iris, SmallPicturesAreCut) {
    Image inner(301, 203, 74), outer(301, 203, 75), fresh(301, 203, 76);
    Image dst = fresh;
    // The centre lies outside this picture. Its rows have dy from -360 to -158, all within the
    // radius, so each row is split and the reach index stays in range.
    IrisWipe(dst.View(), inner.View(), outer.View(), 500);
    const std::vector<int> reach = RowReach(500);
    ExpectColours(
        dst, fresh,
        [&](int X, int Y) {
            return std::abs(X - 640) <= reach[size_t(Y - 360 + 500)] ? inner.Px(X, Y) : outer.Px(X, Y);
        },
        "iris cut");
}

TEST(SmallIris, TableStartsOnTheGridAndScattersItsEnds) {
    const SmallIrisTable& t = SmallIrisCircles();
    const int firstEnds[4][2] = {{391, 21}, {742, 381}, {34, 117}, {600, 223}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(t.endX[i], firstEnds[i][0]);
        EXPECT_EQ(t.endY[i], firstEnds[i][1]);
    }
    std::set<std::pair<int, int>> ends;
    for (int i = 0; i < kSmallIrisCount; ++i) {
        ASSERT_EQ(t.startX[i], 12 + 25 * (i % 32));
        ASSERT_EQ(t.startY[i], 9 + int(18.75 * (i / 32)));
        ASSERT_GE(t.endX[i], 1);
        ASSERT_LE(t.endX[i], 799);
        ASSERT_GE(t.endY[i], 0);
        ASSERT_LE(t.endY[i], 599);
        ends.insert({t.endX[i], t.endY[i]});
    }
    // Row 31 of the grid: 9 + int(581.25) = 590. The step of 18.75 is truncated after multiplying,
    // so the error does not build up.
    EXPECT_EQ(t.startY[kSmallIrisCount - 1], 590);
    EXPECT_GT(ends.size(), 1000u);  // a scatter, not a few repeated points
}

TEST(SmallIris, CirclesCarryTheInnerPictureFromTheirStart) {
    const SmallIrisTable& t = SmallIrisCircles();
    Image inner(1280, 720, 81);
    for (double p : {-0.2, 0.0, 0.3, 0.5, 0.95, 1.0}) {
        for (int size : {0, 1}) {
            const int w = size ? 1280 : 523, h = size ? 720 : 317;
            Image fresh(w, h, 82);
            Image dst = fresh;
            MultiIrisWipe(dst.View(), inner.View(), p);
            // Paint the law circle by circle, later circles over earlier.
            Image want = fresh;
            const double q = Clamp01(p);
            // The radius shrinks from 9 to 0, and at 0 each circle is still one pixel. At p =
            // 0.95, (1 - q) * 9 is 0.45, so that happens before the end.
            const int r = int((1 - q) * 9);
            const std::vector<int> reach = RowReach(r);
            for (int i = 0; i < kSmallIrisCount; ++i) {
                const int sx = t.startX[i], sy = t.startY[i];
                // The distance travelled is truncated toward zero before it is subtracted. Circle
                // 0 goes from (12, 9) to (391, 21); halfway its x is 12 + int(189.5) = 201 and its
                // y is 15.
                const int cx = sx - int(q * (sx - t.endX[i])), cy = sy - int(q * (sy - t.endY[i]));
                for (int dy = -r; dy <= r; ++dy) {
                    const int hw = reach[size_t(dy + r)];
                    for (int dx = -hw; dx <= hw; ++dx) {
                        const int X = cx + dx, Y = cy + dy;
                        if (X < 0 || Y < 0 || X >= w || Y >= h) continue;
                        // The pixel is read around the circle's start, not its present place, so
                        // each circle carries its piece along. Starts and radii keep these reads
                        // within columns 3-796 and rows 0-599, so only the destination needs
                        // clipping.
                        want.Set(X, Y, (want.Px(X, Y) & 0xFF000000u) | inner.Colour(sx + dx, sy + dy));
                    }
                }
            }
            ExpectColours(
                dst, fresh, [&](int X, int Y) { return want.Px(X, Y); }, ("small iris p=" + std::to_string(p)).c_str());
        }
    }
}

}  // namespace
