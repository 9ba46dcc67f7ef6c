/*
 * Paints the common parts of the menu screens straight onto a cairo context, in canvas
 * coordinates. The larger parts are built from the smaller: Panel finishes with Rim, Heading sets
 * a WaveLine on either side of its text, and TextButton lays HoverLight under its label. Cells
 * repeats a painter for each look of a button sheet. ScreenBackground covers the canvas, so it has
 * to run before anything else is drawn there. Several painters leave their colour and line width
 * set, so a caller sets its own before drawing on.
 */
#include "tools/demobuilder/ui.h"

#include <cmath>

#include "tools/demobuilder/places.h"
#include "tools/demobuilder/scenery.h"

namespace ui {

void Rim(cairo_t* cr, double x, double y, double w, double h, double radius, double alpha) {
    SetColour(cr, WithAlpha(kRim, 0.9 * alpha));
    cairo_set_line_width(cr, 1.6);
    // Both lines lie inside the given rectangle. The radius shrinks with the inset, 8 becoming 5
    // and then 1, and is kept at 1 or more for small corners.
    RoundRect(cr, x + 3.5, y + 3.5, w - 7, h - 7, std::max(1.0, radius - 3));
    cairo_stroke(cr);
    SetColour(cr, WithAlpha(kRim, 0.35 * alpha));
    cairo_set_line_width(cr, 1);
    RoundRect(cr, x + 7.5, y + 7.5, w - 15, h - 15, std::max(1.0, radius - 7));
    cairo_stroke(cr);
}

void Panel(cairo_t* cr, double x, double y, double w, double h, double radius, double alpha) {
    // A faint shadow ring first so the panel lifts off bright scenes.
    for (int i = 4; i >= 1; --i) {
        // The four shapes overlap, so the shadow is one layer deep at the outside and four next to
        // the panel. The 2 px shift lets it fall downwards.
        SetColour(cr, Hex(0x000000, 0.06 * alpha));
        RoundRect(cr, x - i, y - i + 2, w + 2 * i, h + 2 * i, radius + i);
        cairo_fill(cr);
    }
    RoundRect(cr, x, y, w, h, radius);
    SetLinear(cr, 0, y, 0, y + h, {{0, WithAlpha(kPanelTop, alpha)}, {1, WithAlpha(kPanelBottom, alpha)}});
    cairo_fill(cr);
    // A sheen along the top edge like lacquer.
    cairo_save(cr);
    RoundRect(cr, x, y, w, h, radius);
    // The paint below fills everything the clip allows, so without it the sheen would spread
    // beyond the rounded corners.
    cairo_clip(cr);
    // The sheen is a third of the height but at most 40 px: 30 for a panel 90 high, 40 for one of
    // 376.
    SetLinear(cr, 0, y, 0, y + std::min(40.0, h / 3), {{0, Hex(0x8090D0, 0.16 * alpha)}, {1, Hex(0x8090D0, 0)}});
    cairo_paint(cr);
    cairo_restore(cr);
    Rim(cr, x, y, w, h, radius, alpha);
}

void WaveLine(cairo_t* cr, double x, double y, double w, const Rgba& c) {
    SetColour(cr, c);
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, x + 6, y);
    // A width of 90 gives 3 waves of (90 - 12) / 3 = 26 px. At least one is kept, since below 24
    // px the count would be 0 and the division after it would fail.
    const int waves = std::max(1, int(w / 24));
    const double step = (w - 12) / waves;
    for (int i = 0; i < waves; ++i) {
        const double x0 = x + 6 + i * step;
        cairo_curve_to(cr, x0 + step * 0.25, y - 3, x0 + step * 0.75, y + 3, x0 + step, y);
    }
    cairo_stroke(cr);
    cairo_arc(cr, x + 2, y, 2, 0, 2 * M_PI);
    // cairo joins this circle to the first with a straight line, but the line encloses no area, so
    // the fill shows only two dots.
    cairo_arc(cr, x + w - 2, y, 2, 0, 2 * M_PI);
    cairo_fill(cr);
}

void Heading(cairo_t* cr, const std::string& text, double cx, double baseline, double size) {
    TextStyle s;
    s.face = Face::Mincho;
    s.size = size;
    s.fill = kText;
    s.glow = size * 0.25;
    s.glowColour = Hex(0xFFB060, 0.35);
    s.tracking = size * 0.15;
    // Measured in the same style as it is drawn, so both waves keep 20 px from the text whatever
    // its length.
    const double w = TextWidth(cr, text, s);
    DrawText(cr, text, cx, baseline, s, Align::Centre);
    const double ly = baseline - size * 0.35;
    WaveLine(cr, cx - w / 2 - 20 - 90, ly, 90, WithAlpha(kRim, 0.8));
    WaveLine(cr, cx + w / 2 + 20, ly, 90, WithAlpha(kRim, 0.8));
}

// The position in the list decides the row: with y = 174 and h = 84 the third look lands at 342.
// paint is called before this returns and is not kept.
void Cells(Canvas& c, int x, int y, int w, int h, std::initializer_list<Look> looks, const CellPainter& paint) {
    int i = 0;
    for (Look look : looks) {
        // Restoring after each look drops its clip and any state the painter left behind.
        cairo_save(c.Cr());
        cairo_rectangle(c.Cr(), x, y + i * h, w, h);
        cairo_clip(c.Cr());
        paint(c.Cr(), look, x, y + i * h, w, h);
        cairo_restore(c.Cr());
        ++i;
    }
}

void HoverLight(cairo_t* cr, double x, double y, double w, double h, double strength) {
    cairo_save(cr);
    cairo_translate(cr, x + w / 2, y + h / 2);
    // Scaling turns the unit circle and its gradient into an ellipse that fills the box and fades
    // to nothing at its edge. Width and height must not be zero, as cairo cannot invert such a
    // matrix.
    cairo_scale(cr, w / 2, h / 2);
    SetRadial(cr, 0, 0, 0, 1, {{0, WithAlpha(kGlow, 0.45 * strength)}, {0.6, WithAlpha(kGlow, 0.16 * strength)}, {1, WithAlpha(kGlow, 0)}});
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
}

void TextButton(cairo_t* cr, Look look, double x, double y, double w, double h, const std::string& label, double size,
                bool plate) {
    const bool lit = look == Look::Hover || look == Look::Pressed || look == Look::Selected;
    // A pressed button moves its plate, rim and label down by 1 px, while the light behind them
    // stays in place.
    const double dy = look == Look::Pressed ? 1 : 0;
    if (plate) {
        RoundRect(cr, x + 3, y + 3 + dy, w - 6, h - 6, std::min(10.0, h / 3));
        SetLinear(cr, 0, y, 0, y + h,
                  {{0, lit ? Hex(0x2A2A56, 0.95) : Hex(0x161C40, 0.92)}, {1, lit ? Hex(0x1A1838, 0.95) : Hex(0x0A0E26, 0.92)}});
        cairo_fill(cr);
        SetColour(cr, WithAlpha(kRim, lit ? 0.95 : 0.6));
        cairo_set_line_width(cr, 1.3);
        RoundRect(cr, x + 5.5, y + 5.5 + dy, w - 11, h - 11, std::min(8.0, h / 3 - 2));
        cairo_stroke(cr);
    }
    if (lit) HoverLight(cr, x + w * 0.05, y, w * 0.9, h, look == Look::Pressed ? 1.2 : 0.9);
    TextStyle s;
    s.face = Face::Mincho;
    s.size = size;
    s.fill = look == Look::Pressed ? Hex(0xFFD090) : lit ? Hex(0xFFFFFF) : kText;
    // A label without a plate gets an outline to set it off from whatever lies behind it.
    s.outline = plate ? 0 : 1.5;
    s.outlineColour = Hex(0x0A0C20, 0.8);
    s.glow = lit ? size * 0.45 : 0;
    s.glowColour = Hex(0xFFA050, 0.55);
    s.tracking = size * 0.12;
    DrawTextInBox(cr, label, x, y + dy, w, h, s);
}

void ScreenBackground(Canvas& c, const std::string& title, const std::string& subtitle) {
    Canvas scene(1280, 720);
    PaintHarbour(scene, HarbourMood::Night);
    scene.Blur(10);
    c.Draw(scene, 0, 0);
    cairo_t* cr = c.Cr();
    // Darkens the sides more than the middle; the paint covers the whole canvas unless the caller
    // has set a clip.
    SetLinear(cr, 0, 0, 1280, 0, {{0, Hex(0x060A1E, 0.82)}, {0.5, Hex(0x0A1030, 0.62)}, {1, Hex(0x060A1E, 0.78)}});
    cairo_paint(cr);
    // Title in the top-left corner: Japanese over its English name.
    TextStyle big;
    big.face = Face::Mincho;
    big.size = 40;
    big.fill = kText;
    big.glow = 10;
    big.glowColour = Hex(0xFFA050, 0.4);
    big.tracking = 6;
    DrawText(cr, title, 44, 66, big);
    TextStyle small;
    small.face = Face::Mincho;
    small.size = 15;
    small.fill = WithAlpha(kRim, 0.9);
    small.tracking = 4;
    DrawText(cr, subtitle, 48, 92, small);
    WaveLine(cr, 44, 104, 260, WithAlpha(kRim, 0.7));
    // The number comes from the byte lengths of both titles, so it is the same in every run: "ロード"
    // with "LOAD" gives 9 x 31 + 4 = 283.
    c.Grain(0.02, uint32_t(title.size() * 31 + subtitle.size()));
}

}  // namespace ui
