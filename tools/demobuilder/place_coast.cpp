// The coast outside the town: the cape with the lighthouse (at dusk and by
// night), the beach at dawn, and the open sea seen from a small boat.
#include <cmath>

#include "tools/demobuilder/places.h"
#include "tools/demobuilder/random.h"
#include "tools/demobuilder/scenery.h"

namespace {

// Paints the headland, its grass and the path. The night flag changes only colours, not the random
// draws, so blades and stones sit in the same places at dusk and by night. The outline runs to 730
// and 1290, past the canvas, to keep its closing edges out of sight.
void Cliff(cairo_t* cr, bool night) {
    // The headland rises from the left into the cape on the right.
    cairo_move_to(cr, 380, 730);
    cairo_curve_to(cr, 520, 560, 640, 500, 760, 470);
    cairo_curve_to(cr, 880, 440, 1000, 420, 1290, 410);
    cairo_line_to(cr, 1290, 730);
    cairo_close_path(cr);
    SetLinear(cr, 0, 410, 0, 720,
              night ? std::initializer_list<Stop>{{0, Hex(0x141A30)}, {1, Hex(0x05070E)}}
                    : std::initializer_list<Stop>{{0, Hex(0x3A2A40)}, {1, Hex(0x120C18)}});
    cairo_fill(cr);
    // Grass along the top, lit by the sky.
    cairo_set_line_width(cr, 2);
    Random rng(401);
    for (int i = 0; i < 420; ++i) {
        const double x = rng.Range(520, 1280);
        const double t = (x - 520) / 760;
        // The roots follow a formula, not the curve above: about 500 at x = 520, 455 at x = 710
        // and 410 at x = 1280. If the outline moves, this must move with it.
        const double y = 500 - 90 * std::sqrt(t) + rng.Range(-2, 2);
        SetColour(cr, night ? Hex(0x2A3860, 0.5) : Hex(0x8A5A60, 0.45));
        cairo_move_to(cr, x, y + 4);
        cairo_line_to(cr, x + rng.Range(-4, 4), y - rng.Range(4, 14));
        cairo_stroke(cr);
    }
    // A path of stones up to the tower.
    SetColour(cr, night ? Hex(0x2C3450, 0.6) : Hex(0x6A4A50, 0.6));
    Random stones(411);
    for (int i = 0; i < 22; ++i) {
        const double t = i / 22.0;
        const double x = 640 + 380 * t + stones.Range(-10, 10) * (1 - t);
        // The square root spaces the stones for perspective: the first step climbs about 59
        // pixels, the last about 6. Sideways scatter and size shrink with 1 - t as well.
        const double y = 705 - 275 * std::sqrt(t) + stones.Range(-3, 3);
        Ellipse(cr, x, y, (18 * (1 - t) + 4) * stones.Range(0.6, 1.2), (5 * (1 - t) + 1.5) * stones.Range(0.7, 1.1));
        cairo_fill(cr);
    }
}

}  // namespace

// Paints from back to front: sky, sea, sun or light, headland, then the buildings. Later layers
// cover earlier ones, so the order matters.
void PaintCape(Canvas& c, bool night) {
    cairo_t* cr = c.Cr();
    const double horizon = 470;
    if (night) {
        c.VerticalGradient({{0, Hex(0x050822)}, {0.45, Hex(0x141C46)}, {0.65, Hex(0x2C2C5A)}});
        PaintStars(c, 440, 600, 402, 1.0);
        PaintMilkyWay(c, 100, 0, 700, 360, 403);
    } else {
        c.VerticalGradient({{0, Hex(0x1A2050)}, {0.35, Hex(0x50406E)}, {0.52, Hex(0xC06A6A)}, {0.65, Hex(0xF2A45E)}});
        PaintStars(c, 160, 60, 404, 0.5);
        Glow(cr, 300, horizon, 520, Hex(0xFF9A50, 0.5));
        PaintClouds(c, 150, 400, 18, Hex(0x6A4A78, 0.55), Hex(0xFFC890, 0.45), 405);
    }
    PaintSea(c, horizon, night ? Hex(0x262E5E) : Hex(0xC88A78), night ? Hex(0x040A16) : Hex(0x1C1830), 406);
    if (!night) {
        SetColour(cr, Hex(0xFFD890));
        // Cairo's y axis points down, so the arc from pi to 2 pi passes over the top and fills the
        // upper half of the sun. The glow and the light column share its x of 300.
        cairo_arc(cr, 300, horizon - 8, 30, M_PI, 2 * M_PI);
        cairo_fill(cr);
        PaintLightColumn(c, 300, horizon + 1, 720, 46, Hex(0xFFC070, 0.7), 407);
    } else {
        PaintLightColumn(c, 1030, horizon + 1, 720, 30, Hex(0xFFF0C8, 0.25), 408);
    }
    Cliff(cr, night);
    PaintLighthouse(cr, 1030, 418, 250, night ? 1.0 : 0.0);
    // The keeper's small house beside the tower.
    SetColour(cr, night ? Hex(0x0C1020) : Hex(0x281C28));
    // The wall reaches down to 424, a little below the ridge, so no sky shows under it. The roof
    // starts at 372, overlapping the wall top at 370 to avoid a seam.
    cairo_rectangle(cr, 1110, 370, 120, 54);
    cairo_fill(cr);
    cairo_move_to(cr, 1100, 372);
    cairo_line_to(cr, 1170, 336);
    cairo_line_to(cr, 1240, 372);
    cairo_close_path(cr);
    cairo_fill(cr);
    SetColour(cr, Hex(0xFFCC78, night ? 0.9 : 0.7));
    cairo_rectangle(cr, 1140, 388, 22, 18);
    cairo_fill(cr);
    Glow(cr, 1151, 397, 60, Hex(0xFFB060, 0.4));
    FinishPlace(c, 409 + (night ? 1 : 0), 0.45);
}

void PaintShore(Canvas& c) {
    cairo_t* cr = c.Cr();
    const double horizon = 400;
    // The last stop, 0.556 of the 720 rows, falls on the horizon at 400.
    c.VerticalGradient({{0, Hex(0x5A7AB8)}, {0.3, Hex(0xA8B4D8)}, {0.48, Hex(0xF4C8B8)}, {0.556, Hex(0xFFE2B0)}});
    PaintClouds(c, 90, 330, 16, Hex(0xF0C8D0, 0.5), Hex(0xFFF4E8, 0.6), 501);
    Glow(cr, 760, horizon, 420, Hex(0xFFE0A0, 0.6));
    SetColour(cr, Hex(0xFFF6D8));
    cairo_arc(cr, 760, horizon - 4, 34, M_PI, 2 * M_PI);
    cairo_fill(cr);
    PaintSea(c, horizon, Hex(0xE8C8C0), Hex(0x5A7A9A), 502);
    PaintLightColumn(c, 760, horizon + 1, 560, 40, Hex(0xFFF0C8, 0.6), 503);
    // The far cape and its lighthouse, small in the morning haze.
    cairo_move_to(cr, 0, horizon + 1);
    cairo_curve_to(cr, 80, horizon - 50, 200, horizon - 60, 300, horizon - 20);
    cairo_line_to(cr, 330, horizon + 1);
    cairo_close_path(cr);
    SetColour(cr, Hex(0x8A8AAE, 0.8));
    cairo_fill(cr);
    PaintLighthouse(cr, 150, horizon - 54, 40, 0.0);
    // Wet sand shining, then dry sand.
    cairo_move_to(cr, 0, 560);
    // The wave edge below repeats this Wavy term with the same arguments, 6 pixels lower, so the
    // foam follows the waterline. Change both together.
    for (int x = 0; x <= 1280; x += 8) cairo_line_to(cr, x, 560 + 14 * Wavy(x, 504, 500));
    cairo_line_to(cr, 1280, 720);
    cairo_line_to(cr, 0, 720);
    cairo_close_path(cr);
    SetLinear(cr, 0, 550, 0, 720, {{0, Hex(0xC8A890)}, {0.2, Hex(0xE4C4A0)}, {1, Hex(0xB89070)}});
    cairo_fill(cr);
    // The edge of a wave running up the sand.
    SetColour(cr, Hex(0xFFFFFF, 0.55));
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, 0, 566);
    for (int x = 0; x <= 1280; x += 8) cairo_line_to(cr, x, 566 + 14 * Wavy(x, 504, 500) + 4 * Wavy(x, 505, 90));
    cairo_stroke(cr);
    Random rng(506);
    for (int i = 0; i < 24; ++i) {
        SetColour(cr, Mix(Hex(0xF8E8E0), Hex(0xD8A890), rng.Unit()));
        Ellipse(cr, rng.Range(20, 1260), rng.Range(600, 710), rng.Range(3, 8), rng.Range(2, 5));
        cairo_fill(cr);
    }
    // A lantern washed up from last night.
    PaintFloatingLantern(cr, 980, 640, 40, 0.2);
    FinishPlace(c, 507, 0.3);
}

// Also the backdrop of the ending movie, whose lantern drifts from (600, 640) over the bow to
// (740, 390), just under the horizon. Moving the boat or the horizon means adjusting that path
// too.
void PaintOpenSea(Canvas& c) {
    cairo_t* cr = c.Cr();
    const double horizon = 380;
    c.VerticalGradient({{0, Hex(0x03061A)}, {0.4, Hex(0x0E1840)}, {0.53, Hex(0x233064)}});
    PaintStars(c, 360, 700, 601, 1.0);
    PaintMilkyWay(c, 300, -20, 1000, 380, 602);
    PaintMoon(c, 880, 110, 34);
    PaintSea(c, horizon, Hex(0x1E2C5C), Hex(0x020812), 603);
    PaintLightColumn(c, 880, horizon + 1, 720, 40, Hex(0xFFF0D0, 0.5), 604);
    // Lanterns drifting out to sea, far away.
    Random rng(605);
    for (int i = 0; i < 30; ++i) {
        // Squaring crowds the lanterns towards the horizon: a draw of 0.5 lands 36 pixels below
        // it, not 66. The size grows with that distance, from about 3.5 to 14.
        const double y = horizon + 6 + std::pow(rng.Unit(), 2) * 120;
        PaintFloatingLantern(cr, rng.Range(200, 1100), y, 3 + (y - horizon) * 0.09, 0.9);
    }
    // The bow of our boat, its lamp hanging on a pole.
    cairo_move_to(cr, 330, 730);
    // Both hull outlines mirror around x = 640. The second, darker one starts 52 pixels lower at
    // the tip and leaves the first showing as a rim.
    cairo_curve_to(cr, 420, 620, 560, 560, 640, 548);
    cairo_curve_to(cr, 720, 560, 860, 620, 950, 730);
    cairo_close_path(cr);
    SetLinear(cr, 0, 548, 0, 720, {{0, Hex(0x4A3024)}, {1, Hex(0x140A08)}});
    cairo_fill(cr);
    cairo_move_to(cr, 420, 730);
    cairo_curve_to(cr, 500, 650, 580, 610, 640, 600);
    cairo_curve_to(cr, 700, 610, 780, 650, 860, 730);
    cairo_close_path(cr);
    SetLinear(cr, 0, 600, 0, 720, {{0, Hex(0x2A1A14)}, {1, Hex(0x0A0605)}});
    cairo_fill(cr);
    SetColour(cr, Hex(0x120A08));
    cairo_set_line_width(cr, 6);
    cairo_move_to(cr, 640, 600);
    cairo_line_to(cr, 640, 470);
    cairo_line_to(cr, 700, 460);
    cairo_stroke(cr);
    // Hangs 32 pixels below the end of the pole's arm at (700, 460); the glow shares its centre,
    // so the three move together.
    PaintHangingLantern(cr, 700, 492, 34, Hex(0xF0E2C0), 1.0);
    Glow(cr, 700, 492, 260, Hex(0xFF9A44, 0.25));
    FinishPlace(c, 606, 0.55);
}
