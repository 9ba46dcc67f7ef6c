// The room at the inn where the traveller stays: tatami, a low table, and
// paper screens blue with moonlight; one small lamp.
#include <cmath>

#include "tools/demobuilder/places.h"
#include "tools/demobuilder/random.h"
#include "tools/demobuilder/scenery.h"

void PaintInnRoom(Canvas& c) {
    cairo_t* cr = c.Cr();
    // Back wall of earth plaster, cool in the moonlight.
    c.VerticalGradient({{0, Hex(0x1E2440)}, {0.6, Hex(0x2C3254)}, {1, Hex(0x1A1C30)}});
    // Moonlit shoji across the right two thirds.
    const double sx = 420, sy = 90, sw = 780, sh = 420;
    SetLinear(cr, sx, sy, sx + sw, sy + sh, {{0, Hex(0x8A9CD0)}, {0.5, Hex(0xB8C8EC)}, {1, Hex(0x7A8AC0)}});
    cairo_rectangle(cr, sx, sy, sw, sh);
    cairo_fill(cr);
    // A pine branch's shadow on the paper.
    SetColour(cr, Hex(0x283058, 0.35));
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, sx + sw, sy + 80);
    cairo_curve_to(cr, sx + sw - 200, sy + 120, sx + sw - 320, sy + 60, sx + sw - 460, sy + 140);
    cairo_stroke(cr);
    Random rng(701);
    for (int i = 0; i < 60; ++i) {
        const double t = rng.Unit();
        const double bx = sx + sw - 460 * t, by = sy + 100 + 30 * std::sin(t * 5) - 20;
        cairo_set_line_width(cr, 1.5);
        for (int k = 0; k < 5; ++k) {
            const double a = rng.Range(0, 2 * M_PI);
            cairo_move_to(cr, bx, by);
            cairo_line_to(cr, bx + 18 * std::cos(a), by + 18 * std::sin(a));
        }
        cairo_stroke(cr);
    }
    // Lattice.
    SetColour(cr, Hex(0x1C1A28));
    cairo_set_line_width(cr, 3);
    for (int k = 0; k <= 8; ++k) {
        cairo_move_to(cr, sx + sw * k / 8, sy);
        cairo_line_to(cr, sx + sw * k / 8, sy + sh);
    }
    for (int k = 0; k <= 6; ++k) {
        cairo_move_to(cr, sx, sy + sh * k / 6);
        cairo_line_to(cr, sx + sw, sy + sh * k / 6);
    }
    cairo_stroke(cr);
    SetColour(cr, Hex(0x14121C));
    cairo_rectangle(cr, sx - 14, sy - 14, sw + 28, 14);
    cairo_rectangle(cr, sx - 14, sy + sh, sw + 28, 14);
    cairo_rectangle(cr, sx - 14, sy - 14, 14, sh + 28);
    cairo_fill(cr);
    // Ceiling beam and a hanging scroll on the left wall.
    cairo_rectangle(cr, 0, 40, 1280, 18);
    cairo_fill(cr);
    SetColour(cr, Hex(0xD8CCB0, 0.85));
    cairo_rectangle(cr, 150, 110, 110, 300);
    cairo_fill(cr);
    SetColour(cr, Hex(0x30283A, 0.8));
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, 205, 150);
    cairo_curve_to(cr, 190, 220, 230, 280, 200, 370);
    cairo_stroke(cr);
    SetColour(cr, Hex(0x3A2A20));
    cairo_rectangle(cr, 140, 104, 130, 8);
    cairo_rectangle(cr, 140, 408, 130, 10);
    cairo_fill(cr);
    // Tatami floor in perspective.
    cairo_move_to(cr, 0, 540);
    cairo_line_to(cr, 1280, 540);
    cairo_line_to(cr, 1280, 720);
    cairo_line_to(cr, 0, 720);
    cairo_close_path(cr);
    SetLinear(cr, 0, 540, 0, 720, {{0, Hex(0x6A7050)}, {1, Hex(0x3A3C28)}});
    cairo_fill(cr);
    SetColour(cr, Hex(0x24261A, 0.8));
    cairo_set_line_width(cr, 2);
    for (int k = -6; k <= 6; ++k) {
        cairo_move_to(cr, 640 + k * 120, 540);
        cairo_line_to(cr, 640 + k * 300, 720);
    }
    cairo_move_to(cr, 0, 610);
    cairo_line_to(cr, 1280, 610);
    cairo_stroke(cr);
    // Moonlight lying on the floor.
    SetColour(cr, Hex(0xA8B8E8, 0.18));
    cairo_move_to(cr, sx, 540);
    cairo_line_to(cr, sx + sw, 540);
    cairo_line_to(cr, sx + sw + 200, 720);
    cairo_line_to(cr, sx - 60, 720);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Low table with a small lamp.
    SetColour(cr, Hex(0x2A1812));
    cairo_rectangle(cr, 200, 560, 360, 24);
    cairo_rectangle(cr, 220, 584, 16, 60);
    cairo_rectangle(cr, 524, 584, 16, 60);
    cairo_fill(cr);
    SetColour(cr, Hex(0xF0DCB0));
    cairo_rectangle(cr, 330, 500, 44, 60);
    cairo_fill(cr);
    Glow(cr, 352, 528, 300, Hex(0xFFA050, 0.4));
    FinishPlace(c, 702, 0.5);
}
