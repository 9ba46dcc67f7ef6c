// The lantern workshop: a warm room of bare planks, lanterns drying on
// lines under the ceiling, a work table of paper and brushes, and a window
// on the night sea.
#include <cmath>

#include "tools/demobuilder/places.h"
#include "tools/demobuilder/random.h"
#include "tools/demobuilder/scenery.h"

namespace {

// Covers the wall with boards of random width, 15 to 25 of them on a 1280 wide canvas. The last
// may run past the right edge.
void Planks(Canvas& c) {
    cairo_t* cr = c.Cr();
    Random rng(301);
    // The step in the header is zero because the width is drawn inside the body; x moves on at the
    // end of the loop. Without that line the loop would not end.
    for (double x = 0; x < c.Width(); x += 0) {
        const double w = rng.Range(52, 86);
        const Rgba wood = Mix(Hex(0x5A3624), Hex(0x3E2418), rng.Unit());
        SetLinear(cr, 0, 0, 0, 720, {{0, Mix(wood, Hex(0x100808), 0.55)}, {0.55, wood}, {1, Mix(wood, Hex(0x100808), 0.3)}});
        cairo_rectangle(cr, x, 0, w, 720);
        cairo_fill(cr);
        // Grain lines.
        SetColour(cr, Hex(0x1A0C08, 0.18));
        cairo_set_line_width(cr, 1);
        for (int k = 0; k < 5; ++k) {
            const double gx = x + rng.Range(4, w - 4);
            cairo_move_to(cr, gx, 0);
            // Seeding with the line's own x gives it its own bend, and the seed stays the same
            // along the line so that the points join up. The sway is at most 3 pixels.
            for (int y = 0; y <= 720; y += 40) cairo_line_to(cr, gx + 3 * Wavy(y, uint32_t(gx), 300), y);
            cairo_stroke(cr);
        }
        SetColour(cr, Hex(0x0C0604, 0.7));
        cairo_rectangle(cr, x + w - 2, 0, 2, 720);
        cairo_fill(cr);
        x += w;
    }
}

void Window(Canvas& c) {
    cairo_t* cr = c.Cr();
    const double x = 820, y = 120, w = 340, h = 260;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    // The painters below work in canvas coordinates, so the clip is what keeps sky, halo and
    // reflection inside the opening. Stars are strewn over the full canvas width, and many of the
    // 60 are cut away.
    cairo_clip(cr);
    // The near jump between 0.6 and 0.62 makes the sea horizon, around row 278.6. The light column
    // starts at that same 0.61 of the height.
    SetLinear(cr, 0, y, 0, y + h, {{0, Hex(0x0A1234)}, {0.6, Hex(0x283468)}, {0.62, Hex(0x1C2A50)}, {1, Hex(0x081624)}});
    cairo_paint(cr);
    PaintStars(c, y + h * 0.55, 60, 302, 0.8);
    PaintMoon(c, x + 250, y + 60, 16, 0.5);
    PaintLightColumn(c, x + 250, y + h * 0.61, y + h, 10, Hex(0xFFF0D0, 0.5), 303);
    // Lift the clip before the frame is stroked, or the outer half of its 10 pixel line would be
    // lost.
    cairo_restore(cr);
    // Lattice and frame.
    SetColour(cr, Hex(0x1E110A));
    cairo_set_line_width(cr, 10);
    cairo_rectangle(cr, x, y, w, h);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 4);
    for (int k = 1; k < 3; ++k) {
        cairo_move_to(cr, x + w * k / 3, y);
        cairo_line_to(cr, x + w * k / 3, y + h);
    }
    cairo_move_to(cr, x, y + h / 2);
    cairo_line_to(cr, x + w, y + h / 2);
    cairo_stroke(cr);
    SetColour(cr, Hex(0x2A180E));
    cairo_rectangle(cr, x - 20, y + h, w + 40, 14);
    cairo_fill(cr);
}

void Table(Canvas& c) {
    cairo_t* cr = c.Cr();
    cairo_move_to(cr, 0, 560);
    cairo_line_to(cr, 1280, 540);
    cairo_line_to(cr, 1280, 720);
    cairo_line_to(cr, 0, 720);
    cairo_close_path(cr);
    SetLinear(cr, 0, 540, 0, 720, {{0, Hex(0x8A5A36)}, {0.1, Hex(0x6A4028)}, {1, Hex(0x2A160C)}});
    cairo_fill(cr);
    SetColour(cr, Hex(0x1E0E06, 0.8));
    cairo_rectangle(cr, 0, 556, 1280, 3);
    cairo_fill(cr);
    // Sheets of washi, a brush pot, a half-made lantern frame.
    Random rng(304);
    for (int i = 0; i < 5; ++i) {
        const double x = rng.Range(80, 600), y = rng.Range(580, 660);
        cairo_save(cr);
        // Moving the origin first lets the sheet turn about its own centre. The restore undoes
        // both, so the next sheet starts from plain canvas coordinates.
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rng.Range(-0.25, 0.25));
        SetLinear(cr, -70, 0, 70, 0, {{0, Hex(0xD8C8A8)}, {0.5, Mix(Hex(0xF4E8D0), Hex(0xE8D4B0), rng.Unit())}, {1, Hex(0xC8B08A)}});
        cairo_rectangle(cr, -70, -26, 140, 52);
        cairo_fill(cr);
        SetColour(cr, Hex(0x4A3020, 0.3));
        cairo_set_line_width(cr, 1);
        cairo_rectangle(cr, -70, -26, 140, 52);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    SetLinear(cr, 920, 0, 990, 0, {{0, Hex(0x3A2416)}, {0.4, Hex(0x7A5030)}, {1, Hex(0x2A180E)}});
    cairo_rectangle(cr, 920, 500, 70, 90);
    cairo_fill(cr);
    SetColour(cr, Hex(0x1A100A));
    cairo_set_line_width(cr, 4);
    for (int k = 0; k < 4; ++k) {
        cairo_move_to(cr, 935 + k * 14, 505);
        cairo_line_to(cr, 925 + k * 18, 440 - k * 6);
        cairo_stroke(cr);
    }
    // The bamboo frame of a lantern waiting for its paper: rings on ribs.
    SetColour(cr, Hex(0xC8A46A, 0.9));
    cairo_set_line_width(cr, 2.5);
    for (int k = 0; k < 7; ++k) {
        // Half a sine wave shapes the rings: the half width is 17.6 at the top and bottom and 58
        // at the middle ring.
        const double y = 470 + k * 14, rx = 52 * std::sin(M_PI * (k + 0.5) / 7) + 6;
        Ellipse(cr, 740, y, rx, 7);
        cairo_stroke(cr);
    }
    for (int k = -2; k <= 2; ++k) {
        cairo_move_to(cr, 740 + k * 4, 462);
        // Ribs start close together and bow outwards. The outermost reaches 41 from the centre
        // line, inside the widest ring.
        cairo_curve_to(cr, 740 + k * 26, 490, 740 + k * 26, 530, 740 + k * 4, 568);
        cairo_stroke(cr);
    }
    SetColour(cr, Hex(0x2A160C));
    cairo_rectangle(cr, 700, 566, 80, 8);
    cairo_fill(cr);
}

}  // namespace

void PaintWorkshop(Canvas& c) {
    Planks(c);
    Window(c);
    cairo_t* cr = c.Cr();
    // Beams and drying lines under the ceiling.
    SetColour(cr, Hex(0x1A0E08));
    cairo_rectangle(cr, 0, 0, 1280, 44);
    cairo_fill(cr);
    SetColour(cr, Hex(0x0E0806, 0.85));
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, 0, 90);
    cairo_curve_to(cr, 400, 140, 800, 140, 1280, 96);
    cairo_stroke(cr);
    Random rng(305);
    const Rgba papers[] = {Hex(0xF0E4C4), Hex(0xC8382A), Hex(0xE89A3A), Hex(0xF4ECDC)};
    for (int i = 0; i < 9; ++i) {
        // Spacing of 140 with a shift of up to 20 keeps neighbours at least 100 apart, and the
        // last centre at 1220 or less.
        const double x = 80 + i * 140 + rng.Range(-20, 20);
        const double t = x / 1280.0;
        // A parabola approximates the drying line, about 130 at mid-room, and 50 more drops the
        // lantern below it. Its thread reaches 1.22 sizes above the centre, at least 53.7, so it
        // still meets the line.
        const double y = 90 + 160 * t * (1 - t) + 50;
        PaintHangingLantern(cr, x, y, rng.Range(44, 62), papers[i % 4], i % 3 == 0 ? 1.0 : 0.55);
    }
    // A warm lamp over the table lights the room from below.
    Glow(cr, 420, 470, 620, Hex(0xFF9A44, 0.35));
    // Painted after the glow, so the table and the things on it cover that light instead of being
    // tinted by it.
    Table(c);
    FinishPlace(c, 306, 0.55);
}
