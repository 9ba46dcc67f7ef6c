/*
 * Paints a face from cairo curves around a head centre hx, hy, in units where y grows downwards.
 * DrawFeatures builds an Eye for each side and hands it, with a lid height and iris size chosen
 * from the expression, to the open or shut drawing; the cheeks go down before the eyes, the nose
 * and mouth after them. DrawBrows is a separate call that places its strokes from the same eye
 * centre, so the two must agree on it. FacePath leaves a path for the caller to paint. Colours,
 * line widths and caps set here stay on the context afterwards.
 */
#include "tools/demobuilder/face.h"

#include <cmath>

namespace {

// Sizes are multiplied by k and sideways steps also by s, so one set of numbers draws both eyes as
// mirror images. With ex 240, s -1 and k 1, Inner() is 260, nearer the nose, and Outer() is 215.
struct Eye {
    double ex, ey, s, k;  // centre, side (-1 left on the picture, +1 right), scale
    double Inner() const { return ex - s * 20 * k; }
    double Outer() const { return ex + s * 25 * k; }
};

// The opening of an eye: upper lid at `lid` (24 = wide open), lower at `low`.
void Opening(cairo_t* cr, const Eye& e, double lid, double low) {
    const double k = e.k;
    cairo_move_to(cr, e.Inner(), e.ey - 6 * k);
    // The lid height belongs to the control points, which the curve does not reach: halfway along,
    // lid 24 gives (6 + 3*24 + 3*24 + 10) / 8, so 20 above the centre at scale 1.
    cairo_curve_to(cr, e.ex - e.s * 10 * k, e.ey - lid * k, e.ex + e.s * 14 * k, e.ey - lid * k, e.Outer(),
                   e.ey - 10 * k);
    // By the same sum, low 24 comes to about 15 below the centre. The path is left unpainted
    // because OpenEye uses it twice, for the white and then as a clip.
    cairo_curve_to(cr, e.ex + e.s * 12 * k, e.ey + low * k, e.ex - e.s * 10 * k, e.ey + (low - 2) * k, e.Inner(),
                   e.ey - 6 * k);
    cairo_close_path(cr);
}

// The dark line of the upper lashes along a lid at `lid`, with its wing.
void Lashes(cairo_t* cr, const Eye& e, const FaceLook& look, double lid) {
    const double k = e.k;
    cairo_move_to(cr, e.Inner() + e.s * 1 * k, e.ey - 5 * k);
    // The upper edge is steered about 3 outside the lid's control points and the way back about 3
    // inside them, so the band covers the rim of the eye white at whatever height the lid is.
    cairo_curve_to(cr, e.ex - e.s * 10 * k, e.ey - (lid + 2.5) * k, e.ex + e.s * 14 * k, e.ey - (lid + 3) * k,
                   e.Outer() + e.s * 4 * k, e.ey - 12 * k);
    cairo_line_to(cr, e.Outer() + e.s * 7 * k, e.ey - 5 * k);
    cairo_line_to(cr, e.Outer() + e.s * 0.5 * k, e.ey - 8 * k);
    cairo_curve_to(cr, e.ex + e.s * 14 * k, e.ey - (lid - 3) * k, e.ex - e.s * 10 * k, e.ey - (lid - 3.5) * k,
                   e.Inner() + e.s * 1 * k, e.ey - 4 * k);
    cairo_close_path(cr);
    SetColour(cr, look.lash);
    cairo_fill(cr);
}

// The lid decides how much of the iris shows. At full size the iris reaches 16 above the eye
// centre, while a lid of 11 rises only about 10, so the clip cuts the iris and the eye looks half
// shut. The lower lid stays put.
void OpenEye(cairo_t* cr, const Eye& e, const FaceLook& look, double lid, double irisScale) {
    const double k = e.k;
    const double low = 24;
    Opening(cr, e, lid, low);
    SetColour(cr, Hex(0xFBF8F6));
    // The path is kept for cairo_clip, which then uses it up, so the iris ellipse starts from an
    // empty path.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // Iris with its gradient, pupil, lower light and the lid's shadow.
    const double ix = e.ex + e.s * 1 * k, iy = e.ey + 4 * k;
    const double rx = 15 * k * irisScale, ry = 20 * k * irisScale;
    SetLinear(cr, 0, iy - ry, 0, iy + ry, {{0, look.irisDark}, {0.5, look.iris}, {1, look.irisLight}});
    Ellipse(cr, ix, iy, rx, ry);
    cairo_fill_preserve(cr);
    SetColour(cr, WithAlpha(look.irisDark, 0.9));
    cairo_set_line_width(cr, 1.4 * k);
    cairo_stroke(cr);
    SetColour(cr, WithAlpha(look.irisDark, 0.85));
    Ellipse(cr, ix, iy + 1 * k, 6.5 * k * irisScale, 9 * k * irisScale);
    cairo_fill(cr);
    SetColour(cr, WithAlpha(look.irisLight, 0.55));
    Ellipse(cr, ix, iy + ry * 0.55, rx * 0.6, ry * 0.25);
    cairo_fill(cr);
    SetLinear(cr, 0, e.ey - lid * k, 0, e.ey + 2 * k, {{0, Hex(0x302028, 0.45)}, {1, Hex(0x302028, 0)}});
    // Painting fills the whole clip, so the shadow falls on white and iris alike. The highlights
    // come after it to stay bright.
    cairo_paint(cr);
    SetColour(cr, Hex(0xFFFFFF, 0.95));
    // The offset leaves out e.s on purpose of symmetry: the highlight sits left of the pupil in
    // both eyes, as from one light, and keeps its size when irisScale changes.
    Ellipse(cr, ix - 5 * k, iy - 9 * k, 4.8 * k, 5.8 * k);
    cairo_fill(cr);
    SetColour(cr, Hex(0xFFFFFF, 0.8));
    cairo_arc(cr, ix + 5.5 * k, iy + 8 * k, 2.2 * k, 0, 2 * M_PI);
    cairo_fill(cr);
    // The clip must end here, since the lashes and the crease lie partly or wholly outside the
    // opening.
    cairo_restore(cr);
    Lashes(cr, e, look, lid);
    // Lower lashes and the crease above the lid.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, WithAlpha(look.lash, 0.55));
    cairo_set_line_width(cr, 1.4 * k);
    cairo_move_to(cr, e.ex + e.s * 4 * k, e.ey + (low - 3) * k);
    cairo_curve_to(cr, e.ex + e.s * 14 * k, e.ey + (low - 6) * k, e.Outer(), e.ey + 4 * k, e.Outer() + e.s * 1 * k,
                   e.ey - 4 * k);
    cairo_stroke(cr);
    SetColour(cr, WithAlpha(look.line, 0.35));
    cairo_set_line_width(cr, 1.1 * k);
    cairo_move_to(cr, e.ex - e.s * 6 * k, e.ey - (lid + 6) * k);
    cairo_curve_to(cr, e.ex + e.s * 6 * k, e.ey - (lid + 8) * k, e.ex + e.s * 18 * k, e.ey - (lid + 5) * k, e.Outer(),
                   e.ey - 17 * k);
    cairo_stroke(cr);
}

// An eye shut as a curved line: arched for a smile, hanging when at rest.
void ShutEye(cairo_t* cr, const Eye& e, const FaceLook& look, bool smile) {
    const double k = e.k;
    // Negative bends upwards. Halfway along, the smile gives (2 - 45 - 45 + 4) / 8, so 10.5 above
    // the eye centre, and the resting lid 6 below it, both at scale 1.
    const double bend = smile ? -15 : 9;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, look.lash);
    cairo_set_line_width(cr, 3.8 * k);
    cairo_move_to(cr, e.Inner(), e.ey + (smile ? 2 : -2) * k);
    cairo_curve_to(cr, e.ex - e.s * 6 * k, e.ey + bend * k, e.ex + e.s * 10 * k, e.ey + bend * k, e.Outer() + e.s * 3 * k,
                   e.ey + (smile ? 4 : -4) * k);
    cairo_stroke(cr);
    if (!smile) {
        cairo_set_line_width(cr, 1.6 * k);
        cairo_move_to(cr, e.Outer() + e.s * 2 * k, e.ey - 3 * k);
        cairo_line_to(cr, e.Outer() + e.s * 7 * k, e.ey + 1 * k);
        cairo_stroke(cr);
    }
}

// The drop hangs 21 outwards from the eye centre, its tip 16 and its round end 29 below it at
// scale 1. Its outline stays 1 wide at every scale.
void Tear(cairo_t* cr, const Eye& e) {
    const double k = e.k;
    const double x = e.Outer() - e.s * 4 * k, y = e.ey + 22 * k;
    cairo_move_to(cr, x, y - 6 * k);
    cairo_curve_to(cr, x + 5 * k, y + 2 * k, x + 4 * k, y + 7 * k, x, y + 7 * k);
    cairo_curve_to(cr, x - 4 * k, y + 7 * k, x - 5 * k, y + 2 * k, x, y - 6 * k);
    SetColour(cr, Hex(0xC8E8FF, 0.85));
    cairo_fill_preserve(cr);
    SetColour(cr, Hex(0x6A9AC8, 0.8));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void Cheeks(cairo_t* cr, double hx, double hy, const FaceLook& look, double blush) {
    for (int s = -1; s <= 1; s += 2) {
        const double cx = hx + s * (look.eyeSpacing + 10), cy = hy + 48;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // The scale turns a unit circle and its radial gradient into a 24 by 11 ellipse. It is
        // undone before the hatching, whose lines it would otherwise stretch.
        cairo_scale(cr, 24, 11);
        // Some colour remains without a blush: the middle has alpha 0.22 at blush 0 and 0.62 at 1.
        SetRadial(cr, 0, 0, 0, 1, {{0, Hex(0xF07A80, 0.22 + 0.4 * blush)}, {1, Hex(0xF07A80, 0)}});
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_restore(cr);
        if (blush > 0.5) {
            SetColour(cr, Hex(0xD85A60, 0.5));
            cairo_set_line_width(cr, 1.2);
            for (int i = -1; i <= 1; ++i) {
                cairo_move_to(cr, cx + i * 7 + 3, cy - 4);
                cairo_line_to(cr, cx + i * 7 - 2, cy + 4);
            }
            cairo_stroke(cr);
        }
    }
}

void MouthShape(cairo_t* cr, double hx, double hy, const FaceLook& look, Mouth m) {
    const double my = hy + 68;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Half the width, and how far down the lower control points go. The lower edge itself hangs
    // less: depth 15 brings it 10.5 below my, depth 22 brings it 15.75.
    auto openMouth = [&](double half, double depth) {
        cairo_move_to(cr, hx - half, my - 3);
        cairo_curve_to(cr, hx - half * 0.35, my, hx + half * 0.35, my, hx + half, my - 3);
        cairo_curve_to(cr, hx + half * 0.65, my + depth, hx - half * 0.65, my + depth, hx - half, my - 3);
        cairo_close_path(cr);
        SetColour(cr, Hex(0x9A3A44));
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        SetColour(cr, Hex(0xE8868A));
        Ellipse(cr, hx, my + depth * 0.72, half * 0.55, depth * 0.35);
        cairo_fill(cr);
        cairo_restore(cr);
        SetColour(cr, look.line);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    };
    switch (m) {
    case Mouth::Smile:
        SetColour(cr, look.lips);
        cairo_set_line_width(cr, 2.3);
        cairo_move_to(cr, hx - 11, my - 2);
        // Ends 2 above and control points 5 below make the middle sink 3.25 below my. Frown swaps
        // the signs.
        cairo_curve_to(cr, hx - 4, my + 5, hx + 4, my + 5, hx + 11, my - 2);
        cairo_stroke(cr);
        break;
    case Mouth::Grin: openMouth(14, 15); break;
    case Mouth::Laugh: openMouth(18, 22); break;
    case Mouth::Neutral:
        SetColour(cr, look.lips);
        cairo_set_line_width(cr, 2.1);
        cairo_move_to(cr, hx - 8, my);
        cairo_curve_to(cr, hx - 3, my + 1.5, hx + 3, my + 1.5, hx + 8, my);
        cairo_stroke(cr);
        break;
    case Mouth::Open:
        Ellipse(cr, hx, my + 3, 6.5, 8.5);
        SetColour(cr, Hex(0x9A3A44));
        cairo_fill_preserve(cr);
        SetColour(cr, look.line);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        break;
    case Mouth::Frown:
        SetColour(cr, look.lips);
        cairo_set_line_width(cr, 2.2);
        cairo_move_to(cr, hx - 10, my + 3);
        cairo_curve_to(cr, hx - 4, my - 3, hx + 4, my - 3, hx + 10, my + 3);
        cairo_stroke(cr);
        break;
    case Mouth::Pout:
        SetColour(cr, look.lips);
        cairo_set_line_width(cr, 2.2);
        cairo_move_to(cr, hx - 7, my + 1);
        cairo_curve_to(cr, hx - 3, my - 3, hx - 1, my + 2, hx + 1, my);
        cairo_curve_to(cr, hx + 3, my - 3, hx + 6, my - 1, hx + 8, my + 2);
        cairo_stroke(cr);
        break;
    }
}

}  // namespace

// Here w is half the width at the temples and c the distance from the head centre down to the
// chin, so w 84 makes a face 168 across.
void FacePath(cairo_t* cr, double hx, double hy, double w, double c) {
    cairo_move_to(cr, hx - w, hy - 60);
    cairo_curve_to(cr, hx - w * 1.02, hy - 10, hx - w * 1.0, hy + c * 0.35, hx - w * 0.9, hy + c * 0.55);
    cairo_curve_to(cr, hx - w * 0.7, hy + c * 0.85, hx - w * 0.28, hy + c * 1.0, hx, hy + c);
    cairo_curve_to(cr, hx + w * 0.28, hy + c * 1.0, hx + w * 0.7, hy + c * 0.85, hx + w * 0.9, hy + c * 0.55);
    cairo_curve_to(cr, hx + w * 1.0, hy + c * 0.35, hx + w * 1.02, hy - 10, hx + w, hy - 60);
    // The dome closes the top. Its control points are at 150, but the crown reaches only 127.5
    // above the head centre, which hair drawn over it has to cover.
    cairo_curve_to(cr, hx + w, hy - 150, hx - w, hy - 150, hx - w, hy - 60);
    cairo_close_path(cr);
}

void DrawFeatures(cairo_t* cr, double hx, double hy, const FaceLook& look, const Expression& e) {
    Cheeks(cr, hx, hy, look, e.blush);
    for (int s = -1; s <= 1; s += 2) {
        const Eye eye{hx + s * look.eyeSpacing, hy + 20, double(s), look.eyeScale};
        switch (e.eyes) {
        case Eyes::Open: OpenEye(cr, eye, look, 24, 1.0); break;
        // A smaller iris under a higher lid leaves white showing round it, which gives the stare.
        case Eyes::Wide: OpenEye(cr, eye, look, 29, 0.86); break;
        case Eyes::HalfLid: OpenEye(cr, eye, look, 11, 1.0); break;
        case Eyes::Narrow: OpenEye(cr, eye, look, 6, 0.9); break;
        case Eyes::Smile: ShutEye(cr, eye, look, true); break;
        case Eyes::Closed: ShutEye(cr, eye, look, false); break;
        }
        if (e.tears) Tear(cr, eye);
    }
    // Nose: a small shadow and a touch of line.
    SetColour(cr, WithAlpha(look.skinShade, 0.8));
    cairo_set_line_width(cr, 1.7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, hx + 2, hy + 44);
    cairo_line_to(cr, hx + 4, hy + 50);
    cairo_stroke(cr);
    MouthShape(cr, hx, hy, look, e.mouth);
}

// The numbers are heights above the eye centre, in units of eyeScale. An inner end lower than the
// outer one, as in Cross with 32 against 47, slopes the brow down to the nose; Worried does the
// reverse. As eyeScale also scales the height, 0.64 would bring a neutral inner end from 40 down
// to 25.6.
void DrawBrows(cairo_t* cr, double hx, double hy, const FaceLook& look, const Expression& e) {
    const double k = look.eyeScale;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, WithAlpha(look.brow, look.browAlpha));
    for (int s = -1; s <= 1; s += 2) {
        const double ex = hx + s * look.eyeSpacing, ey = hy + 20;
        double inner = 40, outer = 42, arch = 49;
        switch (e.brows) {
        case Brows::Neutral: break;
        case Brows::Raised: inner = 49; outer = 48; arch = 58; break;
        case Brows::Worried: inner = 50; outer = 37; arch = 48; break;
        case Brows::Cross: inner = 32; outer = 47; arch = 46; break;
        case Brows::Soft: inner = 38; outer = 39; arch = 44; break;
        }
        cairo_set_line_width(cr, 3.2 * k);
        cairo_move_to(cr, ex - s * 15 * k, ey - inner * k);
        cairo_curve_to(cr, ex - s * 2 * k, ey - arch * k, ex + s * 16 * k, ey - arch * k, ex + s * 27 * k, ey - outer * k);
        cairo_stroke(cr);
    }
}
