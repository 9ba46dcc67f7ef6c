// Lantern Lane: the old street of lantern shops climbing from the harbour,
// seen up its stone steps at night, lanterns along both eaves.
#include <cmath>

#include "tools/demobuilder/places.h"
#include "tools/demobuilder/random.h"
#include "tools/demobuilder/scenery.h"

namespace {

constexpr double kVx = 640, kVy = 300;  // vanishing point

// A point on the facade plane of one side: u = 0 at the picture edge,
// 1 at the vanishing point; v = 0 at the ground line, 1 at the eaves.
struct Side {
    double edgeX, groundY, eavesY;  // where the facade meets the picture edge
    double Px(double u) const { return edgeX + (kVx - edgeX) * u; }
    double Ground(double u) const { return groundY + (kVy - groundY) * u; }
    double Eaves(double u) const { return eavesY + (kVy - eavesY) * u; }
};

// A quadrilateral on the facade between u0 and u1, from height v0 up to v1
// (0 = ground line, 1 = eaves line).
void FacadeQuad(cairo_t* cr, const Side& s, double u0, double u1, double v0, double v1) {
    auto y = [&](double u, double v) { return s.Ground(u) + (s.Eaves(u) - s.Ground(u)) * v; };
    cairo_move_to(cr, s.Px(u0), y(u0, v0));
    cairo_line_to(cr, s.Px(u1), y(u1, v0));
    cairo_line_to(cr, s.Px(u1), y(u1, v1));
    cairo_line_to(cr, s.Px(u0), y(u0, v1));
    cairo_close_path(cr);
}

void Facade(cairo_t* cr, const Side& s, uint32_t seed) {
    const double u1 = 0.86;
    FacadeQuad(cr, s, 0, u1, 0, 1);
    SetLinear(cr, s.Px(0), 0, s.Px(u1), 0, {{0, Hex(0x2A1A16)}, {1, Hex(0x120C12)}});
    cairo_fill(cr);
    Random rng(seed);
    double u = 0;
    while (u < u1 - 0.01) {
        const double a = u, b = std::min(u1, u + 0.11 * (1 - u) + 0.015);
        const double fade = 1 - a * 0.6;  // distant shops are dimmer
        const double m = (b - a) * 0.06;
        const int kind = rng.Int(0, 5);
        if (kind <= 2) {
            // Paper screens lit from inside, with their lattice.
            FacadeQuad(cr, s, a + m, b - m, 0.04, 0.5);
            SetColour(cr, Mix(Hex(0x5A3018), Hex(0xF8C874), rng.Range(0.65, 1.0) * fade));
            cairo_fill(cr);
            SetColour(cr, Hex(0x2A160E, 0.75));
            cairo_set_line_width(cr, 1.2 * (1 - a) + 0.4);
            for (int k = 1; k < 4; ++k) {
                const double t = a + m + (b - a - 2 * m) * k / 4.0;
                FacadeQuad(cr, s, t, t, 0.04, 0.5);
                cairo_stroke(cr);
            }
            for (int k = 1; k < 3; ++k) {
                const double v = 0.04 + 0.46 * k / 3.0;
                FacadeQuad(cr, s, a + m, b - m, v, v);
                cairo_stroke(cr);
            }
            Glow(cr, (s.Px(a) + s.Px(b)) / 2, s.Ground((a + b) / 2) + (s.Eaves((a + b) / 2) - s.Ground((a + b) / 2)) * 0.25,
                 std::fabs(s.Px(b) - s.Px(a)) * 1.1, Hex(0xFFB060, 0.16 * fade));
        } else if (kind == 3) {
            // An open doorway with an indigo noren and its white crest.
            FacadeQuad(cr, s, a + m, b - m, 0.0, 0.48);
            SetColour(cr, Hex(0x3A2014));
            cairo_fill(cr);
            FacadeQuad(cr, s, a + m, b - m, 0.3, 0.48);
            SetColour(cr, Hex(0x1E2A5A));
            cairo_fill(cr);
            const double cu = (a + b) / 2;
            const double cy = s.Ground(cu) + (s.Eaves(cu) - s.Ground(cu)) * 0.39;
            SetColour(cr, Hex(0xE8E0D0, 0.9));
            cairo_arc(cr, s.Px(cu), cy, std::fabs(s.Px(b) - s.Px(a)) * 0.14, 0, 2 * M_PI);
            cairo_fill(cr);
        } else {
            // A closed shop: wooden lattice over a dim room.
            FacadeQuad(cr, s, a + m, b - m, 0.04, 0.5);
            SetColour(cr, Hex(0x4A2A18));
            cairo_fill(cr);
            SetColour(cr, Hex(0x1A0E08, 0.9));
            cairo_set_line_width(cr, 1.6 * (1 - a) + 0.4);
            for (int k = 1; k < 9; ++k) {
                const double t = a + m + (b - a - 2 * m) * k / 9.0;
                FacadeQuad(cr, s, t, t, 0.04, 0.5);
                cairo_stroke(cr);
            }
        }
        // The lower roof over the shop fronts, and the upper window.
        FacadeQuad(cr, s, a, b, 0.52, 0.6);
        SetColour(cr, Hex(0x0E0A0E));
        cairo_fill(cr);
        if (rng.Chance(0.45)) {
            FacadeQuad(cr, s, a + (b - a) * 0.25, b - (b - a) * 0.25, 0.68, 0.88);
            SetColour(cr, Mix(Hex(0x3A2214), Hex(0xF0C070), rng.Range(0.4, 0.9) * fade));
            cairo_fill(cr);
        }
        // A post between shops.
        SetColour(cr, Hex(0x120A08));
        const double pw = 6 * (1 - a) + 1;
        cairo_rectangle(cr, s.Px(a) - pw / 2, s.Eaves(a), pw, s.Ground(a) - s.Eaves(a));
        cairo_fill(cr);
        u = b;
    }
    // The top eaves, dark against the sky.
    cairo_move_to(cr, s.Px(0), s.Eaves(0) + 30);
    cairo_line_to(cr, s.Px(u1), s.Eaves(u1) + 4);
    cairo_line_to(cr, s.Px(u1), s.Eaves(u1) - 10);
    cairo_line_to(cr, s.Px(0) + (kVx > s.edgeX ? -40 : 40), s.Eaves(0) - 60);
    cairo_close_path(cr);
    SetColour(cr, Hex(0x0C080C));
    cairo_fill(cr);
}

}  // namespace

void PaintStreet(Canvas& c) {
    cairo_t* cr = c.Cr();
    c.VerticalGradient({{0, Hex(0x070B24)}, {0.35, Hex(0x1A2250)}, {0.5, Hex(0x3A3060)}});
    PaintStars(c, 300, 160, 201, 0.8);
    PaintMoon(c, 700, 70, 22, 0.7);
    // The hillside at the top of the steps, a shrine gate against the sky.
    PaintHills(c, 300, 40, Hex(0x14142C), 202);
    SetColour(cr, Hex(0x0E0A14));
    cairo_rectangle(cr, 612, 238, 6, 64);
    cairo_rectangle(cr, 662, 238, 6, 64);
    cairo_rectangle(cr, 602, 244, 76, 6);
    cairo_fill(cr);
    cairo_move_to(cr, 594, 236);
    cairo_curve_to(cr, 620, 240, 660, 240, 686, 236);
    cairo_line_to(cr, 684, 230);
    cairo_curve_to(cr, 660, 234, 620, 234, 596, 230);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The ground, then stone steps narrowing to the vanishing point.
    cairo_move_to(cr, 0, 720);
    cairo_line_to(cr, kVx, kVy);
    cairo_line_to(cr, 1280, 720);
    cairo_close_path(cr);
    SetColour(cr, Hex(0x181218));
    cairo_fill(cr);
    for (int i = 0; i < 26; ++i) {
        const double t0 = std::pow(i / 26.0, 1.6), t1 = std::pow((i + 1) / 26.0, 1.6);
        const double y0 = 720 - (720 - kVy) * t0, y1 = 720 - (720 - kVy) * t1;
        const double w0 = 520 * (1 - t0) + 30, w1 = 520 * (1 - t1) + 30;
        cairo_move_to(cr, kVx - w0, y0);
        cairo_line_to(cr, kVx + w0, y0);
        cairo_line_to(cr, kVx + w1, y1);
        cairo_line_to(cr, kVx - w1, y1);
        cairo_close_path(cr);
        const Rgba stone = Mix(Hex(0x5A4A48), Hex(0x2A2230), t0);
        SetColour(cr, i % 2 ? stone : Mix(stone, Hex(0x000000), 0.25));
        cairo_fill(cr);
        // The lit nose of each step.
        SetColour(cr, Hex(0xFFC890, 0.18 * (1 - t0)));
        cairo_set_line_width(cr, 2 * (1 - t0) + 0.5);
        cairo_move_to(cr, kVx - w1, y1);
        cairo_line_to(cr, kVx + w1, y1);
        cairo_stroke(cr);
    }
    Glow(cr, 640, 640, 420, Hex(0xFF9A50, 0.22));
    Facade(cr, Side{-60, 760, 60}, 203);
    Facade(cr, Side{1340, 760, 60}, 204);
    // Lantern rows under both eaves, shrinking into the distance.
    for (int side = -1; side <= 1; side += 2) {
        const Side s = side < 0 ? Side{-60, 760, 60} : Side{1340, 760, 60};
        for (int k = 0; k < 9; ++k) {
            const double u = 1 - std::pow(0.78, k + 1.3);
            const double x = s.Px(u) + side * 18 * (1 - u);
            const double y = s.Eaves(u) + (s.Ground(u) - s.Eaves(u)) * 0.12 + 40 * (1 - u);
            const double size = 70 * (1 - u) + 5;
            PaintHangingLantern(cr, x, y, size, k % 2 ? Hex(0xF0E2C0) : Hex(0xC8382A), 1.0);
        }
    }
    FinishPlace(c, 205, 0.5);
}
