/*
 * Draws three characters as layers of cairo painting: back hair where there is any, body, face,
 * then front hair and brows, so that later layers hide the roots and edges of earlier ones.
 * DrawFigure picks the layers and tilts the heads. The expression reaches the face and brows,
 * while bodies and back hair do not depend on it. Positions come from one fixed head centre, mixed
 * with absolute heights near the bottom edge. The helpers share cairo's current path: Fringe and
 * Torso leave one for the caller, FillHair uses one up, so the order of calls matters.
 * EyeRectangle repeats the eye positions as a box.
 */
#include "tools/demobuilder/figures.h"

#include <cmath>
#include <vector>

#include "tools/demobuilder/scenery.h"

namespace {

// The head centre for every figure. 280 is the middle of the 560 wide bands used below, and the
// eyes sit 20 lower, at 250. Moving it does not move the absolute heights such as 600 and 722.
constexpr double kHx = 280, kHy = 230;

// The initialisers below are positional, so the order base, dark, light matters, although the
// gradient in FillHair runs from light to dark.
struct HairLook {
    Rgba base, dark, light;
};

// Fills the current path with a hair gradient and outlines it.
void FillHair(cairo_t* cr, const HairLook& h, double top, double bottom, const Rgba& line) {
    // top and bottom are heights in the current coordinates, not taken from the path, so the
    // caller must pass a span that suits its shape. Beyond them the end colours carry on.
    SetLinear(cr, 0, top, 0, bottom, {{0, h.light}, {0.35, h.base}, {1, h.dark}});
    cairo_fill_preserve(cr);
    SetColour(cr, WithAlpha(line, 0.9));
    cairo_set_line_width(cr, 1.8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The stroke uses up the path, so a caller that needs the shape again must have clipped to it
    // beforehand.
    cairo_stroke(cr);
}

// A fringe: from the left temple over the crown to the right temple, then
// back along alternating strand tips and notches (pairs relative to the
// head centre, listed right to left).
void Fringe(cairo_t* cr, double hx, double hy, double halfWidth, double crown, const std::vector<double>& edge) {
    cairo_move_to(cr, hx - halfWidth, hy - 10);
    cairo_curve_to(cr, hx - halfWidth * 1.08, hy - crown * 0.8, hx - halfWidth * 0.6, hy - crown, hx, hy - crown);
    cairo_curve_to(cr, hx + halfWidth * 0.6, hy - crown, hx + halfWidth * 1.08, hy - crown * 0.8, hx + halfWidth, hy - 10);
    double px = hx + halfWidth, py = hy - 10;
    // Values are read in pairs, and an odd one at the end is ignored. The first pair of
    // kAkariFringe, 96 and 6, becomes the point 376, 236, reached from the right temple at 384,
    // 220.
    for (size_t i = 0; i + 1 < edge.size(); i += 2) {
        const double x = hx + edge[i], y = hy + edge[i + 1];
        // Strands lean outwards from the middle of the forehead.
        const double lean = (x - hx) * 0.08;
        cairo_curve_to(cr, px + (x - px) * 0.3 + lean, py + (y - py) * 0.1, px + (x - px) * 0.75 + lean,
                       py + (y - py) * 0.7, x, y);
        px = x;
        py = y;
    }
    // From the last tip the edge sweeps up to the left temple where the path began. The closed
    // shape is left unpainted for the caller to clip to.
    cairo_curve_to(cr, px - 4, py - 20, hx - halfWidth, hy - 30, hx - halfWidth, hy - 10);
    cairo_close_path(cr);
}

// The light ring on hair: short tapered arcs along the top of the dome,
// highest in the middle.
void Shine(cairo_t* cr, double hx, double y, double rx, const Rgba& light) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // y is the top of the ring, so the centre of the ellipse lies ry below it.
    const double ry = 28, yc = y + ry;
    for (int i = 0; i < 6; ++i) {
        const double a0 = M_PI * (1.12 + i * 0.13), a1 = a0 + 0.08;
        SetColour(cr, WithAlpha(light, 0.6));
        // The widths come out as 5, 6.6, 8.2, 8.2, 6.6 and 5, so the ring thins towards both ends.
        cairo_set_line_width(cr, 9 - 1.6 * std::abs(i - 2.5));
        cairo_move_to(cr, hx + rx * std::cos(a0), yc + ry * std::sin(a0));
        cairo_line_to(cr, hx + rx * std::cos(a1), yc + ry * std::sin(a1));
        cairo_stroke(cr);
    }
}

void StrandLines(cairo_t* cr, double hx, double hy, double crown, const std::vector<double>& edge, const Rgba& dark) {
    SetColour(cr, WithAlpha(dark, 0.35));
    cairo_set_line_width(cr, 1.2);
    // Steps of four values take every second pair. Both fringe lists start with a strand tip and
    // alternate with notches, so the lines end at tips; one extra pair in a list would send the
    // later lines to the notches.
    for (size_t i = 0; i + 1 < edge.size(); i += 4) {
        const double x = hx + edge[i], y = hy + edge[i + 1];
        // Starting at 0.3 of the tip's distance from the middle makes the lines fan out from the
        // crown.
        cairo_move_to(cr, hx + (x - hx) * 0.3, hy - crown + 14);
        cairo_curve_to(cr, hx + (x - hx) * 0.7, hy - crown * 0.6, x, y - 40, x, y - 6);
        cairo_stroke(cr);
    }
}

// The neck is drawn before the face and starts above the chin, so the jaw hides its upper edge:
// for Akari it begins 70 below the head centre and the chin is at 100. The darker skin at the top
// reads as the shadow of the jaw.
void Neck(cairo_t* cr, const FaceLook& f, double halfWidth, double top, double bottom) {
    cairo_move_to(cr, kHx - halfWidth, top);
    cairo_curve_to(cr, kHx - halfWidth + 2, top + 40, kHx - halfWidth - 2, bottom - 20, kHx - halfWidth - 8, bottom);
    cairo_line_to(cr, kHx + halfWidth + 8, bottom);
    cairo_curve_to(cr, kHx + halfWidth + 2, bottom - 20, kHx + halfWidth - 2, top + 40, kHx + halfWidth, top);
    cairo_close_path(cr);
    SetLinear(cr, 0, top, 0, bottom, {{0, f.skinShade}, {0.45, f.skin}, {1, f.skin}});
    cairo_fill_preserve(cr);
    SetColour(cr, WithAlpha(f.line, 0.7));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Shoulders and a garment down to the bottom edge, as a path.
void Torso(cairo_t* cr, double neckHalf, double neckY, double shoulder, double sleeve) {
    // Widths are half widths about kHx, and the heights hang from neckY except the hem, which is
    // fixed at 722. With shoulder 122 and sleeve 152, the shoulders lie at 158 and 402 and the hem
    // runs from 122 to 438.
    cairo_move_to(cr, kHx - neckHalf, neckY);
    cairo_curve_to(cr, kHx - shoulder * 0.5, neckY + 10, kHx - shoulder * 0.85, neckY + 28, kHx - shoulder, neckY + 62);
    cairo_curve_to(cr, kHx - shoulder * 1.15, neckY + 120, kHx - sleeve, neckY + 260, kHx - sleeve - 6, 722);
    cairo_line_to(cr, kHx + sleeve + 6, 722);
    cairo_curve_to(cr, kHx + sleeve, neckY + 260, kHx + shoulder * 1.15, neckY + 120, kHx + shoulder, neckY + 62);
    cairo_curve_to(cr, kHx + shoulder * 0.85, neckY + 28, kHx + shoulder * 0.5, neckY + 10, kHx + neckHalf, neckY);
    cairo_close_path(cr);
}

// Draws skin and features but no brows. Each character's own code calls DrawBrows later, after the
// hair that would cover them.
void Face(cairo_t* cr, const FaceLook& f, double width, double chin, const Expression& e) {
    FacePath(cr, kHx, kHy, width, chin);
    // The light spot is centred at eye height, and the skin reaches its shade colour at 1.3 times
    // the half width, so darkening shows mainly towards the edge.
    SetRadial(cr, kHx, kHy + 20, 10, width * 1.3, {{0, Mix(f.skin, Hex(0xFFFFFF), 0.25)}, {0.7, f.skin}, {1, f.skinShade}});
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // Shadow the fringe throws on the forehead.
    SetLinear(cr, 0, kHy - 60, 0, kHy + 5, {{0, WithAlpha(f.skinShade, 0.8)}, {1, WithAlpha(f.skinShade, 0)}});
    // cairo_paint leaves the current path alone, and the path survives cairo_restore, so the
    // outline below can still be stroked. A cairo_fill here would use it up.
    cairo_paint(cr);
    cairo_restore(cr);
    SetColour(cr, f.line);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    DrawFeatures(cr, kHx, kHy, f, e);
}

// A pattern of waves (seigaiha) inside the current clip.
void WavePattern(cairo_t* cr, const Rgba& c, double spacing) {
    SetColour(cr, c);
    cairo_set_line_width(cr, 1.4);
    // Rows are half a spacing apart: 46 gives 33 rows, 23 apart, the last at 736.
    for (int row = 0; row < int(760 / (spacing * 0.5)); ++row) {
        const double y = row * spacing * 0.5;
        for (int col = -1; col < int(600 / spacing) + 1; ++col) {
            // Odd rows shift by half a spacing, so their arcs stand between those of the row
            // above. Starting at column -1 fills the left edge.
            const double x = col * spacing + (row % 2 ? spacing / 2 : 0);
            for (int r = 1; r <= 3; ++r) {
                // Without a new sub-path cairo would join each arc to the one before with a
                // straight line.
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, y, spacing * 0.5 * r / 3, M_PI, 2 * M_PI);
            }
        }
    }
    // One stroke for the whole pattern keeps the translucent colour even where arcs touch or
    // cross; stroking them singly would darken or lighten those spots twice.
    cairo_stroke(cr);
}

// Cel shading over a garment (inside the current clip): the light comes
// from the upper right, the neck throws a shadow on the chest.
void Shade(cairo_t* cr, double neckY, double halfWidth) {
    SetLinear(cr, kHx - halfWidth, 0, kHx + halfWidth, 0,
              {{0, Hex(0x000010, 0.45)}, {0.3, Hex(0x000010, 0.12)}, {0.7, Hex(0, 0)}, {0.92, Hex(0xFFFFFF, 0.06)}, {1, Hex(0xFFFFFF, 0.12)}});
    // This fills whatever the clip allows, so calling Shade without a clip would tint the whole
    // picture.
    cairo_paint(cr);
    cairo_save(cr);
    cairo_translate(cr, kHx, neckY + 10);
    // Stretches a unit circle with its gradient into an ellipse 90 by 40, the soft shadow below
    // the neck.
    cairo_scale(cr, 90, 40);
    SetRadial(cr, 0, 0, 0, 1, {{0, Hex(0x000010, 0.35)}, {1, Hex(0x000010, 0)}});
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
}

// ---------------------------------------------------------------- Akari

const FaceLook kAkariFace{Hex(0xFDE8DC), Hex(0xE8B4A4), Hex(0x8A5048), Hex(0xD87A2A), Hex(0x4A2412),
                          Hex(0xFFD488), Hex(0x3A1C14), Hex(0x4A2010), Hex(0xB05A50), 1.0, 40, 0.9};
const HairLook kAkariHair{Hex(0x9A5634), Hex(0x4E2416), Hex(0xD88E5C)};

void AkariBody(cairo_t* cr) {
    const FaceLook& f = kAkariFace;
    Neck(cr, f, 22, kHy + 70, kHy + 170);
    Torso(cr, 30, kHy + 148, 122, 152);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // The order inside the clip is cloth, waves, shading, so the shading tones the pattern down
    // too.
    SetLinear(cr, kHx - 200, 0, kHx + 200, 0, {{0, Hex(0x141C40)}, {0.35, Hex(0x243468)}, {0.7, Hex(0x1E2A58)}, {1, Hex(0x10163A)}});
    cairo_fill(cr);
    WavePattern(cr, Hex(0x8AA0E0, 0.14), 46);
    Shade(cr, kHy + 150, 160);
    // The obi, and the cord tied over it.
    SetLinear(cr, 0, 600, 0, 690, {{0, Hex(0xB8501E)}, {0.15, Hex(0xF0963E)}, {0.8, Hex(0xE07A2C)}, {1, Hex(0x9A4018)}});
    // The bands span the full 560 and rely on the clip to be cut to the garment. Their heights are
    // absolute, so they do not follow the neck.
    cairo_rectangle(cr, 0, 600, 560, 90);
    cairo_fill(cr);
    SetColour(cr, Hex(0xC02A30));
    cairo_rectangle(cr, 0, 640, 560, 7);
    cairo_fill(cr);
    // The opaque obi covers the shading painted earlier, so it gets its own from left to right,
    // laid over the cord as well.
    SetLinear(cr, kHx - 160, 0, kHx + 160, 0, {{0, Hex(0x300800, 0.4)}, {0.35, Hex(0, 0)}, {1, Hex(0xFFFFFF, 0.08)}});
    cairo_rectangle(cr, 0, 600, 560, 90);
    cairo_fill(cr);
    // Folds of the sleeves.
    SetColour(cr, Hex(0x080C24, 0.5));
    cairo_set_line_width(cr, 2.5);
    for (int s = -1; s <= 1; s += 2) {
        // Where the arm hangs inside the sleeve.
        cairo_move_to(cr, kHx + s * 92, kHy + 250);
        cairo_curve_to(cr, kHx + s * 100, kHy + 320, kHx + s * 104, kHy + 380, kHx + s * 100, 600);
        cairo_move_to(cr, kHx + s * 132, kHy + 300);
        cairo_curve_to(cr, kHx + s * 140, kHy + 360, kHx + s * 146, 560, kHx + s * 146, 720);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    SetColour(cr, Hex(0x0A0E26));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The crossed collar: skin in the opening, white inner collar, navy edge.
    const double ny = kHy + 150;
    cairo_move_to(cr, kHx - 32, ny - 4);
    cairo_line_to(cr, kHx + 32, ny - 4);
    // The opening ends 8 left of the middle, the point where the collar bands below also meet.
    cairo_line_to(cr, kHx - 8, ny + 120);
    cairo_close_path(cr);
    SetLinear(cr, 0, ny, 0, ny + 120, {{0, f.skinShade}, {0.3, f.skin}, {1, f.skinShade}});
    cairo_fill(cr);
    for (int s = -1; s <= 1; s += 2) {
        // Each collar band runs from the neck down to where they cross.
        cairo_move_to(cr, kHx + s * 34, ny - 6);
        cairo_line_to(cr, kHx + s * 50, ny - 2);
        // Both bands aim at kHx - 8. The loop draws the left one first, so the right one lies on
        // top where they cross.
        cairo_line_to(cr, kHx - 8 + s * 14, ny + 150);
        cairo_line_to(cr, kHx - 8 - s * 2, ny + 128);
        cairo_close_path(cr);
        SetColour(cr, Hex(0xF4EEE4));
        cairo_fill_preserve(cr);
        SetColour(cr, Hex(0x9A8A80));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

// Drawn before the body and outside the head tilt. The ponytail comes first, so the bob painted
// after it hides its root.
void AkariHairBack(cairo_t* cr) {
    const HairLook& h = kAkariHair;
    // The side ponytail falling behind the right shoulder.
    cairo_move_to(cr, kHx + 70, kHy - 96);
    cairo_curve_to(cr, kHx + 150, kHy - 118, kHx + 206, kHy - 30, kHx + 196, kHy + 70);
    cairo_curve_to(cr, kHx + 190, kHy + 160, kHx + 180, kHy + 240, kHx + 150, kHy + 300);
    cairo_curve_to(cr, kHx + 152, kHy + 230, kHx + 126, kHy + 180, kHx + 122, kHy + 120);
    cairo_curve_to(cr, kHx + 118, kHy + 40, kHx + 104, kHy - 20, kHx + 84, kHy - 50);
    cairo_close_path(cr);
    FillHair(cr, h, kHy - 110, kHy + 300, h.dark);
    SetColour(cr, WithAlpha(h.dark, 0.4));
    cairo_set_line_width(cr, 1.3);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, kHx + 100 + i * 14, kHy - 70 + i * 6);
        // Later strands end 30 higher each time, keeping them within the narrowing tail.
        cairo_curve_to(cr, kHx + 170 + i * 4, kHy + 20, kHx + 160 + i * 3, kHy + 160, kHx + 152 + i * 3, kHy + 250 - i * 30);
        cairo_stroke(cr);
    }
    // Bob-length hair behind the face.
    cairo_move_to(cr, kHx - 104, kHy - 20);
    cairo_curve_to(cr, kHx - 118, kHy - 170, kHx + 118, kHy - 170, kHx + 104, kHy - 20);
    cairo_curve_to(cr, kHx + 110, kHy + 40, kHx + 112, kHy + 90, kHx + 104, kHy + 128);
    cairo_line_to(cr, kHx + 84, kHy + 108);
    cairo_line_to(cr, kHx + 70, kHy + 130);
    cairo_line_to(cr, kHx - 70, kHy + 130);
    cairo_line_to(cr, kHx - 86, kHy + 110);
    cairo_line_to(cr, kHx - 106, kHy + 132);
    cairo_curve_to(cr, kHx - 114, kHy + 90, kHx - 110, kHy + 40, kHx - 104, kHy - 20);
    cairo_close_path(cr);
    // The colours move one step darker: the dark tone serves as base and the base as light. This
    // sets the hair behind the face apart from the fringe.
    FillHair(cr, HairLook{h.dark, Mix(h.dark, Hex(0), 0.3), h.base}, kHy - 150, kHy + 130, h.dark);
}

// Offsets from the head centre as x, y pairs, from right to left, with tips and notches in turn.
// Fringe and StrandLines both read this list and depend on that order.
const std::vector<double> kAkariFringe{96, 6,  80, -30, 64, 0,  48, -34, 30, -10, 16, -40, 2,  -16,
                                       -14, -38, -30, -6, -46, -34, -62, 2, -80, -28, -98, 10};

void AkariHairFront(cairo_t* cr, const Expression& e) {
    const HairLook& h = kAkariHair;
    // Side locks framing the cheeks.
    for (int s = -1; s <= 1; s += 2) {
        // The locks go before the fringe, which then covers their upper ends.
        cairo_move_to(cr, kHx + s * 94, kHy - 50);
        cairo_curve_to(cr, kHx + s * 104, kHy + 20, kHx + s * 100, kHy + 90, kHx + s * 88, kHy + 150);
        cairo_curve_to(cr, kHx + s * 80, kHy + 90, kHx + s * 74, kHy + 30, kHx + s * 66, kHy - 30);
        cairo_close_path(cr);
        FillHair(cr, h, kHy - 50, kHy + 150, h.dark);
    }
    Fringe(cr, kHx, kHy, 104, 140, kAkariFringe);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // With the clip set to the fringe, FillHair shows just the inner half of its outline, and the
    // shine and strand lines cannot spill onto the face.
    FillHair(cr, h, kHy - 140, kHy + 10, h.dark);
    Shine(cr, kHx, kHy - 96, 72, h.light);
    StrandLines(cr, kHx, kHy, 140, kAkariFringe, h.dark);
    cairo_restore(cr);
    // The current path is not part of what cairo_restore brings back, so it is emptied explicitly
    // before the brows.
    cairo_new_path(cr);
    DrawBrows(cr, kHx, kHy, kAkariFace, e);
    // The ribbon on the ponytail and a lantern hairpin.
    const double rx = kHx + 92, ry = kHy - 92;
    SetColour(cr, Hex(0xF08A36));
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, rx, ry);
        cairo_curve_to(cr, rx + s * 30, ry - 30, rx + s * 40, ry + 8, rx, ry);
        cairo_fill(cr);
    }
    SetColour(cr, Hex(0xC05A1E));
    cairo_arc(cr, rx, ry, 6, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_move_to(cr, rx - 2, ry + 4);
    cairo_line_to(cr, rx - 14, ry + 36);
    cairo_line_to(cr, rx - 4, ry + 32);
    cairo_line_to(cr, rx + 4, ry + 6);
    cairo_fill(cr);
    PaintHangingLantern(cr, kHx - 74, kHy - 62, 15, Hex(0xE8502E), 0.35);
}

// ---------------------------------------------------------------- Mio

const FaceLook kMioFace{Hex(0xFCF0EC), Hex(0xE0C0BC), Hex(0x7A6A80), Hex(0x2E9E96), Hex(0x0E3A44),
                        Hex(0xA8F4E4), Hex(0x242C3C), Hex(0x4A5878), Hex(0xC07074), 1.0, 40, 0.85};
const HairLook kMioHair{Hex(0xA4BCDA), Hex(0x56689A), Hex(0xE8F2FF)};

void MioHairBack(cairo_t* cr) {
    const HairLook& h = kMioHair;
    // Long straight hair to below the picture, wider as it falls.
    cairo_move_to(cr, kHx - 104, kHy - 20);
    cairo_curve_to(cr, kHx - 118, kHy - 170, kHx + 118, kHy - 170, kHx + 104, kHy - 20);
    cairo_curve_to(cr, kHx + 130, kHy + 120, kHx + 150, kHy + 300, kHx + 176, 722);
    cairo_line_to(cr, kHx - 176, 722);
    cairo_curve_to(cr, kHx - 150, kHy + 300, kHx - 130, kHy + 120, kHx - 104, kHy - 20);
    cairo_close_path(cr);
    // A base mixed towards the dark tone keeps this mass behind the lighter locks that
    // MioHairFront lays over the shoulders.
    FillHair(cr, HairLook{Mix(h.base, h.dark, 0.45), h.dark, h.base}, kHy - 150, 720, h.dark);
}

void MioBody(cairo_t* cr) {
    const FaceLook& f = kMioFace;
    Neck(cr, f, 20, kHy + 70, kHy + 170);
    Torso(cr, 28, kHy + 150, 110, 136);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    SetLinear(cr, kHx - 180, 0, kHx + 180, 0, {{0, Hex(0xC8D4E4)}, {0.4, Hex(0xF8FAFF)}, {1, Hex(0xB8C4D8)}});
    cairo_fill(cr);
    Shade(cr, kHy + 150, 140);
    // A scooped neckline showing the collarbones.
    cairo_move_to(cr, kHx - 70, kHy + 150);
    cairo_curve_to(cr, kHx - 60, kHy + 230, kHx + 60, kHy + 230, kHx + 70, kHy + 150);
    cairo_close_path(cr);
    SetLinear(cr, 0, kHy + 150, 0, kHy + 220, {{0, f.skinShade}, {0.4, f.skin}, {1, f.skin}});
    cairo_fill(cr);
    SetColour(cr, WithAlpha(f.skinShade, 0.8));
    cairo_set_line_width(cr, 1.4);
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, kHx + s * 12, kHy + 186);
        cairo_curve_to(cr, kHx + s * 30, kHy + 180, kHx + s * 46, kHy + 178, kHx + s * 60, kHy + 170);
    }
    cairo_stroke(cr);
    // The shawl over both shoulders and down the arms, the colour of
    // shallow water, open in front over the dress.
    for (int sd = -1; sd <= 1; sd += 2) {
        cairo_move_to(cr, kHx + sd * 44, kHy + 150);
        cairo_curve_to(cr, kHx + sd * 60, kHy + 220, kHx + sd * 64, kHy + 330, kHx + sd * 58, 722);
        // The outer edge at 240 lies well beyond the torso, which is at most 142 wide on a side at
        // the hem. The clip trims the shawl to the arms.
        cairo_line_to(cr, kHx + sd * 240, 722);
        cairo_line_to(cr, kHx + sd * 240, kHy + 150);
        cairo_close_path(cr);
        SetLinear(cr, 0, kHy + 150, 0, 720, {{0, Hex(0x96D4DA, 0.95)}, {1, Hex(0x4A8AA8, 0.95)}});
        cairo_fill_preserve(cr);
        SetColour(cr, Hex(0x2A5A78, 0.7));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        // A soft fold where the shawl turns over the arm.
        SetColour(cr, Hex(0x2A5A78, 0.35));
        cairo_set_line_width(cr, 2.2);
        cairo_move_to(cr, kHx + sd * 96, kHy + 220);
        cairo_curve_to(cr, kHx + sd * 100, kHy + 300, kHx + sd * 104, kHy + 400, kHx + sd * 100, 720);
        cairo_stroke(cr);
    }
    // The clip is still the whole torso, so the waves and the gradient after them pass over the
    // shawl, the dress and the bare neckline together.
    WavePattern(cr, Hex(0xFFFFFF, 0.08), 40);
    SetLinear(cr, kHx - 220, 0, kHx + 220, 0, {{0, Hex(0x001020, 0.35)}, {0.35, Hex(0, 0)}, {1, Hex(0xFFFFFF, 0.08)}});
    cairo_paint(cr);
    cairo_restore(cr);
    SetColour(cr, Hex(0x7A88A0));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    // A shell on a thin cord.
    SetColour(cr, Hex(0x4A5060, 0.9));
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, kHx - 40, kHy + 160);
    cairo_curve_to(cr, kHx - 30, kHy + 200, kHx + 30, kHy + 200, kHx + 40, kHy + 160);
    cairo_stroke(cr);
    const double sx = kHx, sy = kHy + 205;
    // The gradient's centre is 3 up and left of the shell's, which makes the shell look rounded.
    SetRadial(cr, sx - 3, sy - 3, 0, 12, {{0, Hex(0xFFFFFF)}, {1, Hex(0xF0C8C0)}});
    cairo_move_to(cr, sx, sy - 11);
    cairo_curve_to(cr, sx + 14, sy - 8, sx + 12, sy + 10, sx, sy + 11);
    cairo_curve_to(cr, sx - 12, sy + 10, sx - 14, sy - 8, sx, sy - 11);
    cairo_fill(cr);
    SetColour(cr, Hex(0xC89890, 0.8));
    cairo_set_line_width(cr, 1);
    for (int i = -2; i <= 2; ++i) {
        // Five ribs fan out from one point near the top, 4 apart at the bottom, and share a single
        // stroke.
        cairo_move_to(cr, sx, sy - 10);
        cairo_line_to(cr, sx + i * 4, sy + 10);
    }
    cairo_stroke(cr);
}

const std::vector<double> kMioFringe{100, 20, 84, -20, 70, 10, 52, -28, 36, -4, 16, -40, 4,  -30,
                                     -6, -40, -26, -2, -46, -28, -62, 8, -82, -20, -100, 20};

void MioHairFront(cairo_t* cr, const Expression& e) {
    const HairLook& h = kMioHair;
    for (int s = -1; s <= 1; s += 2) {
        // Long locks in front of the shoulders.
        cairo_move_to(cr, kHx + s * 96, kHy - 50);
        // These locks reach 330 below the head centre and are drawn after the body, so they fall
        // in front of the shawl. MioHairBack supplies the hair behind it.
        cairo_curve_to(cr, kHx + s * 110, kHy + 60, kHx + s * 118, kHy + 200, kHx + s * 104, kHy + 330);
        cairo_curve_to(cr, kHx + s * 92, kHy + 220, kHx + s * 80, kHy + 80, kHx + s * 68, kHy - 30);
        cairo_close_path(cr);
        FillHair(cr, h, kHy - 50, kHy + 330, h.dark);
    }
    Fringe(cr, kHx, kHy, 104, 140, kMioFringe);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    FillHair(cr, h, kHy - 140, kHy + 20, h.dark);
    Shine(cr, kHx, kHy - 96, 74, h.light);
    StrandLines(cr, kHx, kHy, 140, kMioFringe, h.dark);
    cairo_restore(cr);
    cairo_new_path(cr);
    DrawBrows(cr, kHx, kHy, kMioFace, e);
    // A small white flower behind the left ear.
    const double fx = kHx - 96, fy = kHy - 40;
    for (int i = 0; i < 5; ++i) {
        // Petals are 72 degrees apart. With centres 9 out and radius 7, neighbours are about 10.6
        // apart and overlap, leaving a small gap in the middle that the yellow disc covers.
        const double a = i * 2 * M_PI / 5;
        SetColour(cr, Hex(0xFFFFFF, 0.95));
        Ellipse(cr, fx + 9 * std::cos(a), fy + 9 * std::sin(a), 7, 7);
        cairo_fill(cr);
    }
    SetColour(cr, Hex(0xF0C060));
    cairo_arc(cr, fx, fy, 4, 0, 2 * M_PI);
    cairo_fill(cr);
}

// ---------------------------------------------------------------- Souji

const FaceLook kSoujiFace{Hex(0xF0D0B8), Hex(0xC8987E), Hex(0x6A4030), Hex(0x5A3E2A), Hex(0x1A100A),
                          Hex(0x9A7A5A), Hex(0x2A1A14), Hex(0xA8A8A8), Hex(0x8A4A3E), 0.64, 38, 1.0};
const HairLook kSoujiHair{Hex(0xB4B4B8), Hex(0x6E6E76), Hex(0xECECEC)};

void SoujiBody(cairo_t* cr) {
    const FaceLook& f = kSoujiFace;
    Neck(cr, f, 30, kHy + 80, kHy + 170);
    Torso(cr, 40, kHy + 150, 152, 180);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    SetLinear(cr, kHx - 220, 0, kHx + 220, 0, {{0, Hex(0x1E1A26)}, {0.4, Hex(0x3A3446)}, {1, Hex(0x18141E)}});
    cairo_fill(cr);
    // Stitch lines of a work jacket.
    SetColour(cr, Hex(0x8A8090, 0.25));
    cairo_set_line_width(cr, 1);
    // From 430 in steps of 14, with a drop of 6 across the width. They are drawn before Shade, so
    // the shading falls over the stitching.
    for (int y = int(kHy) + 200; y < 720; y += 14) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, 560, y + 6);
    }
    cairo_stroke(cr);
    Shade(cr, kHy + 150, 190);
    cairo_restore(cr);
    SetColour(cr, Hex(0x0C0A10));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Crossed collar with a grey undershirt.
    const double ny = kHy + 150;
    cairo_move_to(cr, kHx - 40, ny - 4);
    cairo_line_to(cr, kHx + 40, ny - 4);
    cairo_line_to(cr, kHx - 10, ny + 150);
    cairo_close_path(cr);
    SetColour(cr, Hex(0x8A8478));
    cairo_fill(cr);
    // A towel round the neck, its two ends hanging down the chest, white
    // with indigo stripes.
    cairo_move_to(cr, kHx - 62, ny - 10);
    // One closed outline: along the neck, down the outer side of the right end, up its inner side,
    // under the neck, and the same for the left end in reverse.
    cairo_curve_to(cr, kHx - 30, ny + 24, kHx + 30, ny + 24, kHx + 62, ny - 10);
    cairo_line_to(cr, kHx + 80, ny + 6);
    cairo_curve_to(cr, kHx + 74, ny + 80, kHx + 70, ny + 160, kHx + 64, ny + 214);
    cairo_line_to(cr, kHx + 36, ny + 210);
    cairo_curve_to(cr, kHx + 40, ny + 150, kHx + 44, ny + 80, kHx + 46, ny + 30);
    cairo_curve_to(cr, kHx + 20, ny + 46, kHx - 20, ny + 46, kHx - 46, ny + 30);
    cairo_curve_to(cr, kHx - 44, ny + 80, kHx - 40, ny + 150, kHx - 36, ny + 210);
    cairo_line_to(cr, kHx - 64, ny + 214);
    cairo_curve_to(cr, kHx - 70, ny + 160, kHx - 74, ny + 80, kHx - 80, ny + 6);
    cairo_close_path(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    SetLinear(cr, kHx - 80, 0, kHx + 80, 0, {{0, Hex(0xC8C4BC)}, {0.5, Hex(0xF4F0E8)}, {1, Hex(0xDCD8D0)}});
    cairo_fill(cr);
    SetColour(cr, Hex(0x2A3C6A, 0.8));
    // Stripes at 450, 480, 510, 540 and 570, cut to the towel by the clip. The part round the neck
    // ends above 450, so only the hanging ends are striped.
    for (int y = int(ny) + 70; y < int(ny) + 214; y += 30) cairo_rectangle(cr, 0, y, 560, 5);
    cairo_fill(cr);
    cairo_restore(cr);
    SetColour(cr, Hex(0x7A7470));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

void SoujiHead(cairo_t* cr, const Expression& e) {
    const FaceLook& f = kSoujiFace;
    const HairLook& h = kSoujiHair;
    // Ears show below the short hair.
    for (int s = -1; s <= 1; s += 2) {
        // The ears come before the face, which covers their inner part: they span 78 to 106 from
        // the middle and the face is 90 wide on a side.
        Ellipse(cr, kHx + s * 92, kHy + 18, 14, 24);
        SetColour(cr, f.skin);
        cairo_fill_preserve(cr);
        SetColour(cr, f.line);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    Face(cr, f, 90, 106, e);
    // Lines of age at the brow and the eye corners.
    SetColour(cr, WithAlpha(f.line, 0.35));
    cairo_set_line_width(cr, 1.3);
    for (int i = 0; i < 2; ++i) {
        cairo_move_to(cr, kHx - 36, kHy - 40 + i * 9);
        cairo_curve_to(cr, kHx - 10, kHy - 46 + i * 9, kHx + 10, kHy - 46 + i * 9, kHx + 36, kHy - 40 + i * 9);
    }
    for (int s = -1; s <= 1; s += 2) {
        for (int i = -1; i <= 1; ++i) {
            // The three lines are 5 apart near the eye and 8 apart further out, so they spread
            // like a fan.
            cairo_move_to(cr, kHx + s * 62, kHy + 22 + i * 5);
            cairo_line_to(cr, kHx + s * 72, kHy + 20 + i * 8);
        }
        cairo_move_to(cr, kHx + s * 18, kHy + 52);
        cairo_curve_to(cr, kHx + s * 26, kHy + 62, kHx + s * 28, kHy + 72, kHx + s * 26, kHy + 80);
    }
    cairo_stroke(cr);
    // Moustache and a short grey beard.
    SetColour(cr, Hex(0xC4C4C4));
    // The middle of the moustache ends 6 above the mouth line at kHy + 68. It follows Face so that
    // it lies over the skin and the age lines.
    cairo_move_to(cr, kHx, kHy + 56);
    cairo_curve_to(cr, kHx - 14, kHy + 52, kHx - 30, kHy + 58, kHx - 34, kHy + 68);
    cairo_curve_to(cr, kHx - 20, kHy + 64, kHx - 10, kHy + 62, kHx, kHy + 62);
    cairo_curve_to(cr, kHx + 10, kHy + 62, kHx + 20, kHy + 64, kHx + 34, kHy + 68);
    cairo_curve_to(cr, kHx + 30, kHy + 58, kHx + 14, kHy + 52, kHx, kHy + 56);
    cairo_fill(cr);
    cairo_move_to(cr, kHx - 22, kHy + 86);
    // The control points at 116 bring the beard down to 108.5, just past the chin at 106.
    cairo_curve_to(cr, kHx - 14, kHy + 116, kHx + 14, kHy + 116, kHx + 22, kHy + 86);
    cairo_curve_to(cr, kHx + 10, kHy + 94, kHx - 10, kHy + 94, kHx - 22, kHy + 86);
    cairo_fill(cr);
    // Short hair combed back from a high brow.
    cairo_move_to(cr, kHx - 98, kHy + 6);
    // The hair rises to 135 above the head centre, over the skull's 127.5, and the way back forms
    // the hairline at about 76. It must follow Face to hide the top of the head.
    cairo_curve_to(cr, kHx - 116, kHy - 182, kHx + 116, kHy - 182, kHx + 98, kHy + 6);
    cairo_curve_to(cr, kHx + 92, kHy - 30, kHx + 84, kHy - 50, kHx + 64, kHy - 66);
    cairo_curve_to(cr, kHx + 30, kHy - 80, kHx - 30, kHy - 80, kHx - 64, kHy - 66);
    cairo_curve_to(cr, kHx - 84, kHy - 50, kHx - 92, kHy - 30, kHx - 98, kHy + 6);
    cairo_close_path(cr);
    FillHair(cr, h, kHy - 140, kHy, h.dark);
    SetColour(cr, WithAlpha(h.dark, 0.5));
    cairo_set_line_width(cr, 1.2);
    for (int i = -4; i <= 4; ++i) {
        cairo_move_to(cr, kHx + i * 16, kHy - 74);
        cairo_curve_to(cr, kHx + i * 18, kHy - 110, kHx + i * 14, kHy - 126, kHx + i * 8, kHy - 130);
    }
    cairo_stroke(cr);
    // Bushy brows: three strokes, dark to light.
    FaceLook browLook = f;
    browLook.eyeScale = 1.0;
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        // The passes lie 6, 7.5 and 9 lower than DrawBrows would put them. Save and restore keep
        // the shifts from adding up.
        cairo_translate(cr, 0, 6 + i * 1.5);
        // Dividing by 2.0 gives 0, 0.5 and 1; an integer division would lose the middle shade.
        browLook.brow = Mix(Hex(0x8A8A8A), Hex(0xD0D0D0), i / 2.0);
        DrawBrows(cr, kHx, kHy, browLook, e);
        cairo_restore(cr);
    }
    // Round spectacles.
    SetColour(cr, Hex(0x6A5030));
    cairo_set_line_width(cr, 2.2);
    for (int s = -1; s <= 1; s += 2) {
        cairo_new_sub_path(cr);
        // The lens centres use 38 directly, so they must change along with the eyeSpacing in
        // kSoujiFace. Radius 24 puts the rims at 14 and 62 from the middle, where the bridge and
        // the side arms start.
        cairo_arc(cr, kHx + s * 38, kHy + 22, 24, 0, 2 * M_PI);
    }
    cairo_move_to(cr, kHx - 14, kHy + 20);
    cairo_curve_to(cr, kHx - 6, kHy + 14, kHx + 6, kHy + 14, kHx + 14, kHy + 20);
    cairo_move_to(cr, kHx - 62, kHy + 18);
    cairo_line_to(cr, kHx - 90, kHy + 12);
    cairo_move_to(cr, kHx + 62, kHy + 18);
    cairo_line_to(cr, kHx + 90, kHy + 12);
    cairo_stroke(cr);
    SetColour(cr, Hex(0xFFFFFF, 0.45));
    cairo_set_line_width(cr, 2);
    for (int s = -1; s <= 1; s += 2) {
        // The same angles on both lenses put the glint at the upper left of each, 6 inside the
        // rim.
        cairo_arc(cr, kHx + s * 38, kHy + 22, 18, M_PI * 1.15, M_PI * 1.45);
        cairo_stroke(cr);
    }
}

}  // namespace

void DrawFigure(Canvas& c, Who who, const Expression& e) {
    cairo_t* cr = c.Cr();
    cairo_save(cr);
    switch (who) {
    case Who::Akari:
        AkariHairBack(cr);
        AkariBody(cr);
        // Cairo applies the last transform first: the pivot, 120 below the head centre, moves to
        // the origin, the head turns, and the pivot moves back. At -0.03 radians the crown shifts
        // about 7 to the left. The back hair and body were drawn before this and stay upright.
        cairo_translate(cr, kHx, kHy + 120);
        cairo_rotate(cr, -0.03);
        cairo_translate(cr, -kHx, -(kHy + 120));
        Face(cr, kAkariFace, 84, 100, e);
        AkariHairFront(cr, e);
        break;
    case Who::Mio:
        cairo_translate(cr, kHx, kHy + 120);
        cairo_rotate(cr, 0.025);
        cairo_translate(cr, -kHx, -(kHy + 120));
        // Mio's long hair turns with the head, so the tilt is set once for it and again for the
        // face, with the upright body between.
        MioHairBack(cr);
        // This returns to cairo's plain units, not to the matrix found on entry, so Mio's drawing
        // relies on a context that carries no transform of its own.
        cairo_identity_matrix(cr);
        MioBody(cr);
        cairo_translate(cr, kHx, kHy + 120);
        cairo_rotate(cr, 0.025);
        cairo_translate(cr, -kHx, -(kHy + 120));
        Face(cr, kMioFace, 82, 98, e);
        MioHairFront(cr, e);
        break;
    case Who::Souji:
        SoujiBody(cr);
        SoujiHead(cr, e);
        break;
    }
    cairo_restore(cr);
}

EyeBox EyeRectangle(Who who) {
    // Generous enough for the head tilt; everything but the eyes is the
    // same in every frame, so the box may take in hair and brows.
    switch (who) {
    // The box runs from 196 to 364 across and from 194 to 272 down, round eyes centred at 250.
    // Changing the eye spacing, the scale or the tilt means checking these numbers again.
    case Who::Akari: return {int(kHx) - 84, int(kHy) - 36, 168, 78};
    case Who::Mio: return {int(kHx) - 84, int(kHy) - 36, 168, 78};
    // A smaller box fits the smaller, closer eyes: 210 to 350 across and 216 to 276 down.
    case Who::Souji: return {int(kHx) - 70, int(kHy) - 14, 140, 60};
    }
    // A value without a case gets a box of one by one, not an empty one.
    return {0, 0, 1, 1};
}
