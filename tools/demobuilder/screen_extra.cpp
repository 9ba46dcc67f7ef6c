// The ending list (its background carries a paper sheet where the engine
// writes the endings in black) and the status screen: two backgrounds and
// the stage sheet 1664 x 456 (lanterns that light up stage by stage, a
// lighthouse that fills with light, a boat that gathers lanterns).
#include <cmath>

#include "tools/demobuilder/art.h"
#include "tools/demobuilder/places.h"
#include "tools/demobuilder/scenery.h"
#include "tools/demobuilder/ui.h"

namespace {

void EndingList(GameFolder& out) {
    Canvas c(1280, 720);
    PaintCape(c, true);
    cairo_t* cr = c.Cr();
    SetColour(cr, Hex(0x04060F, 0.35));
    cairo_paint(cr);
    // Washi over (24, 30) to (470, 270): entries at (64, 98 ...) 370 x 24.
    cairo_rectangle(cr, 24, 30, 446, 240);
    SetLinear(cr, 0, 30, 0, 270, {{0, Hex(0xF8F0DC)}, {1, Hex(0xE8DCC0)}});
    cairo_fill(cr);
    SetColour(cr, Hex(0x8A6A40, 0.7));
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, 30, 36, 434, 228);
    cairo_stroke(cr);
    SetColour(cr, Hex(0x3A2A1A));
    cairo_rectangle(cr, 18, 24, 458, 8);
    cairo_rectangle(cr, 18, 268, 458, 8);
    cairo_fill(cr);
    ui::Heading(cr, "結末の記録", 900, 640, 28);
    c.Grain(0.02, 901);
    out.Packed24("endm_bk.cmp", c);
}

void StatusBackground(GameFolder& out, bool finished) {
    Canvas c(1280, 720);
    if (finished) PaintShore(c);
    else PaintCape(c, true);
    cairo_t* cr = c.Cr();
    SetColour(cr, Hex(0x04060F, 0.4));
    cairo_paint(cr);
    // Stands under the three heroines' lanterns, each with its name; the
    // lighthouse of all three, and the boat once the story has ended.
    TextStyle name;
    name.face = Face::Mincho;
    name.size = 17;
    name.fill = Hex(0xF0E2C8);
    name.tracking = 4;
    name.outline = 1.2;
    name.outlineColour = Hex(0x060818, 0.8);
    const double stands[3][2] = {{134, 454}, {302, 426}, {449, 448}};
    const char* names[3] = {"灯", "澪", "祖父の灯籠"};
    for (int i = 0; i < 3; ++i) {
        const double* s = stands[i];
        SetColour(cr, Hex(0x2A1A12));
        cairo_rectangle(cr, s[0] - 3, s[1], 6, 720 - s[1]);
        cairo_fill(cr);
        ui::Rim(cr, s[0] - 44, s[1] - 66, 88, 76, 10, 0.5);
        DrawText(cr, names[i], s[0], s[1] - 76, name, Align::Centre);
    }
    ui::Rim(cr, 677, 253, 100, 196, 12, 0.5);
    DrawText(cr, "岬の灯台", 727, 243, name, Align::Centre);
    if (finished) {
        ui::Rim(cr, 775, 419, 228, 132, 12, 0.5);
        DrawText(cr, "還りの舟", 889, 409, name, Align::Centre);
    }
    ui::Heading(cr, finished ? "灯のゆくえ・夜明け" : "灯のゆくえ", 640, 70, 30);
    out.Packed24(finished ? "sti_bk01.cmp" : "sti_bk00.cmp", c);
}

void StatusSheet(GameFolder& out) {
    Canvas c(1664, 456);
    cairo_t* cr = c.Cr();
    // Heroines: a lantern at stage s of 5 (unlit to bright), 64 x 56 each.
    const Rgba papers[3] = {Hex(0xE8643A), Hex(0x6ABCC8), Hex(0xF0E2C0)};
    for (int row = 0; row < 3; ++row) {
        for (int s = 0; s < 6; ++s) {
            if (row == 2 && s > 3) continue;  // the third row's last stages lie at 192 and 240
            cairo_save(cr);
            cairo_rectangle(cr, 64 * s, 56 * row, 64, 56);
            cairo_clip(cr);
            PaintHangingLantern(cr, 64 * s + 32, 56 * row + 30, 30, papers[row], s / 5.0);
            cairo_restore(cr);
        }
    }
    // The close button, 96 x 32, three looks.
    ui::Cells(c, 384, 0, 96, 32, {ui::Look::Normal, ui::Look::Hover, ui::Look::Pressed},
              [](cairo_t* r, ui::Look look, double x, double y, double w, double h) {
                  ui::TextButton(r, look, x, y, w, h, "とじる", 15, true);
              });
    // The fifth: a boat gathering lanterns, 208 x 112, stages 0-7.
    for (int s = 0; s < 8; ++s) {
        cairo_save(cr);
        cairo_rectangle(cr, 208 * s, 168, 208, 112);
        cairo_clip(cr);
        PaintBoat(cr, 208 * s + 104, 168 + 90, 60, Hex(0x2A1A14), s > 0);
        for (int k = 0; k < s; ++k) PaintFloatingLantern(cr, 208 * s + 30 + k * 22, 168 + 104, 12, 1.0);
        cairo_restore(cr);
    }
    // The fourth: a lighthouse filling with light, 80 x 176, stages 0-13.
    for (int s = 0; s < 14; ++s) {
        cairo_save(cr);
        cairo_rectangle(cr, 80 * s, 280, 80, 176);
        cairo_clip(cr);
        // The lamp brightens stage by stage and its beam reaches further.
        const double light = s / 13.0;
        if (s > 0) Glow(cr, 80 * s + 40, 280 + 48, 10 + 28 * light, Hex(0xFFD890, 0.25 + 0.6 * light));
        PaintLighthouse(cr, 80 * s + 40, 280 + 170, 130, light);
        cairo_restore(cr);
    }
    out.Picture32("sti_cp.abm", c);
}

void Status(GameFolder& out) {
    StatusBackground(out, false);
    StatusBackground(out, true);
    StatusSheet(out);
}

}  // namespace

void AddExtraJobs(std::vector<Job>& jobs) { jobs.insert(jobs.end(), {EndingList, Status}); }
