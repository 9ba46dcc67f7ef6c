/*
 * Paints the shared pieces of the scenes, from sky, sea and hills to lanterns, boats and
 * buildings, straight onto a cairo context in the order the caller asks. Painters that take a seed
 * build their own generator from it, so a call repeats its picture whatever was drawn before. Soft
 * shapes such as clouds and mist are first gathered on a separate canvas, blurred there and then
 * laid over the picture. Colour and line width are left changed on return, and callers should come
 * with no unfinished path, since the painters add to the current one.
 */
#include "tools/demobuilder/scenery.h"

#include <algorithm>
#include <cmath>

#include "tools/demobuilder/random.h"

// Sums five sine waves, each 2.1 times as frequent and half as strong as the last, with phases
// drawn from the seed. Dividing by the total strength keeps the result within -1 and 1. The scale
// is the longest wavelength and must not be zero: 700 gives waves from 700 down to about 36.
// Neighbouring points join into one curve only if they are asked for with the same seed.
double Wavy(double x, uint32_t seed, double scale) {
    Random rng(seed);
    double v = 0, total = 0;
    double f = 1.0 / scale, amp = 1.0;
    for (int i = 0; i < 5; ++i) {
        v += amp * std::sin(x * f * 2 * M_PI + rng.Range(0, 2 * M_PI));
        total += amp;
        f *= 2.1;
        amp *= 0.5;
    }
    return v / total;
}

void PaintStars(Canvas& c, double maxY, int count, uint32_t seed, double brightness) {
    cairo_t* cr = c.Cr();
    Random rng(seed);
    for (int i = 0; i < count; ++i) {
        const double x = rng.Range(0, c.Width());
        // More stars high up, where the sky is darkest.
        const double y = maxY * std::pow(rng.Unit(), 1.6);
        // Falls from 1 at the top to 0.2 at maxY, so stars thin out and dim together towards the
        // horizon.
        const double fade = 1.0 - y / maxY * 0.8;
        const double size = rng.Chance(0.08) ? rng.Range(1.2, 2.0) : rng.Range(0.4, 1.1);
        const double a = brightness * fade * rng.Range(0.35, 1.0);
        const Rgba tint = Mix(Hex(0xCFE0FF), Hex(0xFFE8C8), rng.Unit());
        SetColour(cr, WithAlpha(tint, a));
        cairo_arc(cr, x, y, size, 0, 2 * M_PI);
        cairo_fill(cr);
        // Just the rare large stars can pass 1.3, because the common ones end at 1.1. About 7 in
        // 100 get a halo.
        if (size > 1.3) Glow(cr, x, y, size * 7, WithAlpha(tint, a * 0.35));
    }
}

// Strews soft blobs and then fine dust along the line between the two points, which must differ
// because its length is a divisor. The offset runs at right angles to the line: from 760, -20 to
// 1300, 330 an offset of 70 moves a point by about -38 and 59.
void PaintMilkyWay(Canvas& c, double x0, double y0, double x1, double y1, uint32_t seed) {
    Canvas band(c.Width(), c.Height());
    cairo_t* cr = band.Cr();
    Random rng(seed);
    const double len = std::hypot(x1 - x0, y1 - y0);
    for (int i = 0; i < 260; ++i) {
        const double t = rng.Unit();
        // Adding three draws gathers the blobs near the middle of the band and thins them towards
        // its edges, 105 away at most.
        const double off = (rng.Unit() + rng.Unit() + rng.Unit() - 1.5) * 70;
        const double x = x0 + (x1 - x0) * t - (y1 - y0) / len * off;
        const double y = y0 + (y1 - y0) * t + (x1 - x0) / len * off;
        SetColour(cr, WithAlpha(Mix(Hex(0x8C9CE0), Hex(0xD8B8E8), rng.Unit()), 0.05));
        cairo_arc(cr, x, y, rng.Range(10, 40), 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // The blur touches the blobs alone. The dust goes straight onto the picture afterwards and
    // stays sharp.
    band.Blur(24);
    c.Draw(band, 0, 0);
    Random dust(seed + 7);
    cairo_t* out = c.Cr();
    for (int i = 0; i < 900; ++i) {
        const double t = dust.Unit();
        const double off = (dust.Unit() + dust.Unit() - 1.0) * 60;
        const double x = x0 + (x1 - x0) * t - (y1 - y0) / len * off;
        const double y = y0 + (y1 - y0) * t + (x1 - x0) / len * off;
        SetColour(out, WithAlpha(Hex(0xE8EEFF), dust.Range(0.15, 0.6)));
        cairo_arc(out, x, y, dust.Range(0.3, 0.8), 0, 2 * M_PI);
        cairo_fill(out);
    }
}

// The halos come first so that the disc covers their centres. The halo scale widens the two glows
// and leaves the disc as it is.
void PaintMoon(Canvas& c, double x, double y, double r, double haloScale) {
    cairo_t* cr = c.Cr();
    Glow(cr, x, y, r * 9 * haloScale, Hex(0x8090C8, 0.35));
    Glow(cr, x, y, r * 3.2 * haloScale, Hex(0xFFF0D0, 0.35));
    // The bright centre sits up and to the left of the middle, which shades the lower right and
    // makes the disc look round.
    SetRadial(cr, x - r * 0.3, y - r * 0.3, 0, r * 1.2,
              {{0, Hex(0xFFFDF2)}, {0.7, Hex(0xF8E8C0)}, {1, Hex(0xE8CC90)}});
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    // Faint maria, kept inside the disc.
    cairo_save(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_clip(cr);
    // The seed comes from the position, so a moon in the same place keeps its markings while the
    // others differ. The sum must not be negative, as converting such a value to unsigned is
    // undefined.
    Random rng(uint32_t(x * 13 + y));
    for (int i = 0; i < 7; ++i) {
        SetColour(cr, Hex(0xB8A070, rng.Range(0.10, 0.22)));
        Ellipse(cr, x + rng.Range(-0.6, 0.6) * r, y + rng.Range(-0.6, 0.6) * r, rng.Range(0.12, 0.3) * r,
                rng.Range(0.1, 0.25) * r);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Builds every cloud from six flat ellipses on one layer and a matching light patch on another.
// Each layer is blurred as a whole, which melts the ellipses together.
void PaintClouds(Canvas& c, double y0, double y1, int count, const Rgba& body, const Rgba& rim, uint32_t seed) {
    Canvas layer(c.Width(), c.Height());
    Canvas light(c.Width(), c.Height());
    Random rng(seed);
    for (int i = 0; i < count; ++i) {
        const double cx = rng.Range(-100, c.Width() + 100);
        const double cy = rng.Range(y0, y1);
        const double w = rng.Range(120, 340);
        for (int k = 0; k < 6; ++k) {
            const double px = cx + rng.Range(-w, w) * 0.6;
            const double py = cy + rng.Range(-12, 12);
            const double rx = rng.Range(w * 0.3, w * 0.6), ry = rng.Range(10, 26);
            SetColour(layer.Cr(), WithAlpha(body, body.a * rng.Range(0.6, 1.0)));
            Ellipse(layer.Cr(), px, py, rx, ry);
            cairo_fill(layer.Cr());
            SetColour(light.Cr(), WithAlpha(rim, rim.a * rng.Range(0.5, 1.0)));
            // The light is raised by half the blob's height and kept flatter, so it catches the
            // upper side: with ry at 20 it is centred 10 higher and is 9 tall each way.
            Ellipse(light.Cr(), px, py - ry * 0.5, rx * 0.8, ry * 0.45);
            cairo_fill(light.Cr());
        }
    }
    layer.Blur(22);
    light.Blur(14);
    // The body must go down before the light, or it would dim the bright edges.
    c.Draw(layer, 0, 0);
    c.Draw(light, 0, 0);
}

void PaintSea(Canvas& c, double horizonY, const Rgba& far, const Rgba& near, uint32_t seed) {
    cairo_t* cr = c.Cr();
    const double h = c.Height() - horizonY;
    SetLinear(cr, 0, horizonY, 0, c.Height(), {{0, far}, {0.25, Mix(far, near, 0.55)}, {1, near}});
    cairo_rectangle(cr, 0, horizonY, c.Width(), h);
    cairo_fill(cr);
    // Ripples: short near the horizon, long and wide nearby (perspective).
    Random rng(seed);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 1400; ++i) {
        // The exponent gathers ripples near the horizon, where distance packs them closer. At t =
        // 0 a ripple is 6 long; halfway down it is 30 to 78.
        const double t = std::pow(rng.Unit(), 1.7);
        const double y = horizonY + 2 + t * (h - 2);
        const double len = 6 + t * 120 * rng.Range(0.4, 1.2);
        // Starting as far left as -len lets ripples enter from the left edge instead of leaving it
        // bare.
        const double x = rng.Range(-len, c.Width());
        const bool lightLine = rng.Chance(0.5);
        SetColour(cr, lightLine ? Hex(0x9CC0E8, 0.05 + 0.07 * (1 - t)) : Hex(0x000814, 0.10 + 0.12 * t));
        cairo_set_line_width(cr, 0.6 + t * 2.4);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + len * 0.3, y - 1 - t * 2, x + len * 0.7, y - 1 - t * 2, x + len, y);
        cairo_stroke(cr);
    }
    // A pale haze line on the horizon.
    SetLinear(cr, 0, horizonY - 6, 0, horizonY + 18,
              {{0, WithAlpha(Mix(far, Hex(0xFFFFFF), 0.3), 0)}, {0.35, WithAlpha(Mix(far, Hex(0xFFFFFF), 0.3), 0.5)},
               {1, WithAlpha(far, 0)}});
    // The haze straddles the horizon from 6 above to 18 below and is strongest 2.4 below it, which
    // softens the hard edge of the fill.
    cairo_rectangle(cr, 0, horizonY - 6, c.Width(), 24);
    cairo_fill(cr);
}

// Draws a reflection as scattered level strokes that get longer, wider and fainter further down.
// They are added to the water, so overlaps grow brighter instead of hiding each other.
void PaintLightColumn(Canvas& c, double x, double y0, double y1, double width, const Rgba& colour, uint32_t seed) {
    cairo_t* cr = c.Cr();
    Random rng(seed);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // One stroke for every 2.2 rows: a column from 454 to 720 gets 120. If y1 is not below y0
    // nothing is drawn.
    const int n = int((y1 - y0) / 2.2);
    for (int i = 0; i < n; ++i) {
        const double t = rng.Unit();
        const double y = y0 + t * (y1 - y0);
        // Wider and more broken further down, fading as it goes.
        const double spread = width * (0.35 + 0.9 * t);
        // Two draws added together favour the middle of the column, and the exponential below dims
        // strokes away from it. The added 1 there keeps the division sound for a width of zero.
        const double cx = x + (rng.Unit() + rng.Unit() - 1.0) * spread;
        const double len = rng.Range(3, 10) + t * rng.Range(8, 34);
        const double a = colour.a * (1.0 - t * 0.75) * rng.Range(0.3, 1.0) *
                         std::exp(-std::pow((cx - x) / (spread + 1), 2) * 1.2);
        SetColour(cr, WithAlpha(colour, a));
        cairo_set_line_width(cr, 1 + t * 2.2);
        cairo_move_to(cr, cx - len / 2, y);
        cairo_line_to(cr, cx + len / 2, y);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

namespace {

// The paper box of a lantern: a warm core, darker corners, its frame.
void LanternBox(cairo_t* cr, double x, double y, double w, double h, double light) {
    // Only the middle colour answers to the light value; the side edges keep the same orange in
    // dim and bright lanterns.
    SetLinear(cr, x, y, x + w, y,
              {{0, Hex(0xD86A28, 0.95)}, {0.5, Mix(Hex(0xFFD27A), Hex(0xFFF3C8), light * 0.6)}, {1, Hex(0xD86A28, 0.95)}});
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    // Darkens the top and bottom of the box and is fully clear between 0.3 and 0.8, so the glowing
    // core is untouched.
    SetLinear(cr, x, y, x, y + h, {{0, Hex(0x7A2A10, 0.35)}, {0.3, Hex(0, 0)}, {0.8, Hex(0, 0)}, {1, Hex(0x7A2A10, 0.4)}});
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    SetColour(cr, Hex(0x3A1A10, 0.9));
    cairo_set_line_width(cr, std::max(0.8, w * 0.06));
    cairo_rectangle(cr, x, y, w, h);
    cairo_move_to(cr, x + w / 2, y);
    cairo_line_to(cr, x + w / 2, y + h);
    cairo_stroke(cr);
}

}  // namespace

// The point x, y is where the base meets the water, and size is the width of the paper box. The
// box rises above y and the reflection spreads below it.
void PaintFloatingLantern(cairo_t* cr, double x, double y, double size, double light) {
    const double w = size, h = size * 0.95;
    // Reflection first, under everything: broken strokes below the base.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 7; ++i) {
        const double t = i / 7.0;
        const double yy = y + 2 + h * 2.2 * t;
        // Every second stroke is cut to 0.7 of its length, and the sine shifts them sideways.
        // Using x in it makes neighbouring lanterns ripple differently without a random generator.
        const double half = w * (0.45 - 0.15 * t) * (i % 2 ? 0.7 : 1.0);
        const double dx = w * 0.12 * std::sin(i * 2.3 + x);
        SetColour(cr, Hex(0xFFA048, 0.5 * light * (1 - t)));
        cairo_set_line_width(cr, std::max(0.8, h * 0.12));
        cairo_move_to(cr, x - half + dx, yy);
        cairo_line_to(cr, x + half + dx, yy);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    Glow(cr, x, y - h * 0.5, size * 3.2, Hex(0xFFA040, 0.55 * light));
    // Wooden base plank, then the paper box standing on it.
    SetColour(cr, Hex(0x2A160E));
    cairo_rectangle(cr, x - w * 0.62, y - h * 0.08, w * 1.24, h * 0.14);
    cairo_fill(cr);
    LanternBox(cr, x - w / 2, y - h, w, h * 0.92, light);
    SetColour(cr, Hex(0x2A160E));
    cairo_rectangle(cr, x - w * 0.56, y - h * 1.04, w * 1.12, h * 0.08);
    cairo_fill(cr);
    // A second, smaller glow lies over the box and makes the paper itself seem lit; the wide one
    // before it lies behind.
    Glow(cr, x, y - h * 0.5, size * 0.9, Hex(0xFFE6A0, 0.6 * light));
}

// Here x, y is the centre of the body, unlike the floating lantern. The thread reaches 1.22 sizes
// above it, so callers hang a lantern by placing the centre that far or less below the cord.
void PaintHangingLantern(cairo_t* cr, double x, double y, double size, const Rgba& paper, double light) {
    const double rx = size * 0.5, ry = size * 0.62;
    Glow(cr, x, y, size * 2.8, Hex(0xFF9840, 0.45 * light));
    SetColour(cr, Hex(0x1A1210, 0.9));
    cairo_set_line_width(cr, std::max(0.6, size * 0.03));
    cairo_move_to(cr, x, y - ry - size * 0.6);
    cairo_line_to(cr, x, y - ry);
    cairo_stroke(cr);
    SetRadial(cr, x - rx * 0.2, y - ry * 0.1, 0, rx * 1.25,
              {{0, Mix(paper, Hex(0xFFF6D0), 0.55 * light)}, {0.7, paper}, {1, Mix(paper, Hex(0x300800), 0.45)}});
    Ellipse(cr, x, y, rx, ry);
    cairo_fill(cr);
    // Ribs of the bamboo frame.
    cairo_save(cr);
    // The fill used up the outline, so it is set again for the clip that holds the sagging ribs
    // inside the body.
    Ellipse(cr, x, y, rx, ry);
    cairo_clip(cr);
    SetColour(cr, Hex(0x501808, 0.35));
    cairo_set_line_width(cr, std::max(0.5, size * 0.025));
    for (int i = -4; i <= 4; ++i) {
        const double yy = y + ry * i / 5.0;
        // The circle equation fits each rib to the outline: at i = 3 the half width is 0.8 of rx,
        // at i = 4 it is 0.6.
        const double half = rx * std::sqrt(std::max(0.0, 1 - std::pow(i / 5.0, 2)));
        cairo_move_to(cr, x - half, yy);
        cairo_curve_to(cr, x - half * 0.5, yy + size * 0.03, x + half * 0.5, yy + size * 0.03, x + half, yy);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    SetColour(cr, Hex(0x1C1008));
    RoundRect(cr, x - rx * 0.55, y - ry - size * 0.1, rx * 1.1, size * 0.14, size * 0.03);
    cairo_fill(cr);
    RoundRect(cr, x - rx * 0.55, y + ry - size * 0.04, rx * 1.1, size * 0.14, size * 0.03);
    cairo_fill(cr);
    Glow(cr, x, y, size * 0.8, Hex(0xFFE8B0, 0.35 * light));
}

void PaintSkyLantern(cairo_t* cr, double x, double y, double size, double light) {
    const double w = size * 0.7, h = size;
    Glow(cr, x, y, size * 3.0, Hex(0xFF9A3A, 0.5 * light));
    // The bag is narrower at the top, 0.84 of its width at the mouth, and its colours brighten
    // downwards to the flame.
    cairo_move_to(cr, x - w * 0.42, y - h / 2);
    cairo_line_to(cr, x + w * 0.42, y - h / 2);
    cairo_line_to(cr, x + w * 0.5, y + h / 2);
    cairo_line_to(cr, x - w * 0.5, y + h / 2);
    cairo_close_path(cr);
    SetLinear(cr, x, y - h / 2, x, y + h / 2,
              {{0, Hex(0xE07A30, 0.95)}, {0.7, Hex(0xFFC266)}, {1, Mix(Hex(0xFFE6A8), Hex(0xFFFFFF), 0.4 * light)}});
    cairo_fill(cr);
    Glow(cr, x, y + h * 0.35, size * 0.7, Hex(0xFFF0C0, 0.7 * light));
}

void PaintHills(Canvas& c, double baseY, double height, const Rgba& colour, uint32_t seed) {
    cairo_t* cr = c.Cr();
    cairo_move_to(cr, 0, c.Height());
    for (int x = 0; x <= c.Width(); x += 4) cairo_line_to(cr, x, baseY - height * (0.55 + 0.45 * Wavy(x, seed, 700)));
    cairo_line_to(cr, c.Width(), c.Height());
    cairo_close_path(cr);
    SetColour(cr, colour);
    cairo_fill(cr);
}

void PaintTown(Canvas& c, double x0, double x1, double baseY, double height, const Rgba& wall, double lit,
               uint32_t seed) {
    cairo_t* cr = c.Cr();
    Random rng(seed);
    const Rgba roof = Mix(wall, Hex(0x000000), 0.35);
    // The loop steps by the house just drawn, so height must be positive for x to advance. The
    // last house may stand out past x1.
    for (double x = x0; x < x1;) {
        const double w = height * rng.Range(0.7, 1.5);
        // The slow wave changes heights by up to 15 percent either way, which gives the row of
        // roofs a gentle rise and fall beyond the random differences.
        const double h = height * rng.Range(0.55, 1.15) * (0.85 + 0.3 * (Wavy(x, seed, 400) + 1) / 2);
        const double top = baseY - h;
        SetColour(cr, wall);
        cairo_rectangle(cr, x, top, w, h + 2);
        cairo_fill(cr);
        // A tiled roof with eaves that curve up at the ends.
        const double over = w * 0.12, rh = h * rng.Range(0.28, 0.4);
        cairo_move_to(cr, x - over, top + rh * 0.15);
        cairo_curve_to(cr, x + w * 0.2, top, x + w * 0.3, top - rh * 0.9, x + w / 2, top - rh);
        cairo_curve_to(cr, x + w * 0.7, top - rh * 0.9, x + w * 0.8, top, x + w + over, top + rh * 0.15);
        cairo_close_path(cr);
        SetColour(cr, roof);
        cairo_fill(cr);
        // Paper windows, some lit.
        const int cols = std::max(1, int(w / (height * 0.35)));
        const int rows = std::max(1, int(h / (height * 0.4)));
        for (int r = 0; r < rows; ++r) {
            for (int k = 0; k < cols; ++k) {
                if (!rng.Chance(lit)) continue;
                const double ww = w / cols * 0.5, wh = h / rows * 0.38;
                const double wx = x + w / cols * (k + 0.25), wy = top + h * 0.15 + h / rows * r * 0.9;
                const Rgba warm = Mix(Hex(0xFFC870), Hex(0xFFE8B0), rng.Unit());
                SetColour(cr, WithAlpha(warm, rng.Range(0.55, 0.95)));
                cairo_rectangle(cr, wx, wy, ww, wh);
                cairo_fill(cr);
                Glow(cr, wx + ww / 2, wy + wh / 2, std::max(ww, wh) * 2.5, WithAlpha(warm, 0.18));
            }
        }
        // The next house starts between 0.15 widths early and 0.1 widths late, so some overlap and
        // some leave a gap.
        x += w + rng.Range(-w * 0.15, w * 0.1);
    }
}

void PaintLighthouse(cairo_t* cr, double x, double baseY, double height, double beam) {
    const double bw = height * 0.16, tw = height * 0.10;
    const double top = baseY - height;
    // A beam of 0 leaves out the two rays, but the lamp room is still lit and keeps a small glow.
    if (beam > 0) {
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        const double ly = top - height * 0.12;
        for (int side = -1; side <= 1; side += 2) {
            // Two long thin beams sweeping out over the sea.
            const double far = side * height * 9.0;
            cairo_move_to(cr, x, ly);
            cairo_line_to(cr, x + far, ly - height * 0.9);
            cairo_line_to(cr, x + far, ly + height * 0.25);
            cairo_close_path(cr);
            SetLinear(cr, x, ly, x + far, ly, {{0, Hex(0xFFF0C8, 0.30 * beam)}, {0.4, Hex(0xFFF0C8, 0.08 * beam)}, {1, Hex(0xFFF0C8, 0)}});
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    // The tower, striped white and red, shaded on its right.
    cairo_move_to(cr, x - bw / 2, baseY);
    cairo_line_to(cr, x - tw / 2, top);
    cairo_line_to(cr, x + tw / 2, top);
    cairo_line_to(cr, x + bw / 2, baseY);
    cairo_close_path(cr);
    cairo_save(cr);
    // Keeps the outline for the white fill and holds everything up to the restore inside the
    // tower. The stripes are drawn wider than the tower and rely on this to be trimmed to its
    // taper.
    cairo_clip_preserve(cr);
    SetColour(cr, Hex(0xE8E4DC));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        const double y0 = top + height * (0.18 + 0.28 * i);
        SetColour(cr, Hex(0xB83A2E));
        cairo_rectangle(cr, x - bw, y0, bw * 2, height * 0.12);
        cairo_fill(cr);
    }
    SetLinear(cr, x - bw / 2, 0, x + bw / 2, 0, {{0, Hex(0x203050, 0.15)}, {0.45, Hex(0, 0)}, {1, Hex(0x101830, 0.6)}});
    cairo_paint(cr);
    cairo_restore(cr);
    // Gallery, lamp room and cap.
    SetColour(cr, Hex(0x1C2030));
    cairo_rectangle(cr, x - tw * 0.8, top - height * 0.02, tw * 1.6, height * 0.03);
    cairo_fill(cr);
    SetColour(cr, Hex(0xFFF2C0));
    cairo_rectangle(cr, x - tw * 0.42, top - height * 0.12, tw * 0.84, height * 0.1);
    cairo_fill(cr);
    SetColour(cr, Hex(0x1C2030));
    cairo_move_to(cr, x - tw * 0.6, top - height * 0.12);
    cairo_line_to(cr, x, top - height * 0.2);
    cairo_line_to(cr, x + tw * 0.6, top - height * 0.12);
    cairo_close_path(cr);
    cairo_fill(cr);
    Glow(cr, x, top - height * 0.07, height * 0.35 * (0.5 + beam), Hex(0xFFF0C0, 0.8));
}

// The cabin and the mast take no colour of their own and use the hull's, so set the lamp colour
// after them.
void PaintBoat(cairo_t* cr, double x, double y, double size, const Rgba& hull, bool lamp) {
    cairo_move_to(cr, x - size, y - size * 0.18);
    cairo_curve_to(cr, x - size * 0.6, y + size * 0.12, x + size * 0.6, y + size * 0.12, x + size * 1.05, y - size * 0.3);
    cairo_line_to(cr, x + size * 0.7, y - size * 0.12);
    cairo_line_to(cr, x - size * 0.9, y - size * 0.12);
    cairo_close_path(cr);
    SetColour(cr, hull);
    cairo_fill(cr);
    cairo_rectangle(cr, x - size * 0.35, y - size * 0.42, size * 0.45, size * 0.3);
    cairo_fill(cr);
    cairo_set_line_width(cr, std::max(0.8, size * 0.035));
    cairo_move_to(cr, x + size * 0.2, y - size * 0.12);
    cairo_line_to(cr, x + size * 0.2, y - size * 1.1);
    cairo_stroke(cr);
    if (lamp) {
        SetColour(cr, Hex(0xFFD890));
        // The lamp sits at the mast top, 0.2 sizes right of x and 1.1 above y. Callers that paint
        // its reflection need the same x.
        cairo_arc(cr, x + size * 0.2, y - size * 1.1, std::max(1.0, size * 0.06), 0, 2 * M_PI);
        cairo_fill(cr);
        Glow(cr, x + size * 0.2, y - size * 1.1, size * 0.9, Hex(0xFFB060, 0.6));
    }
}

// Ellipse centres fall between y and y + height, but their radius and the blur carry the mist
// beyond both. The separate layer keeps the blur off what is already painted.
void PaintMist(Canvas& c, double y, double height, const Rgba& colour, uint32_t seed) {
    Canvas layer(c.Width(), c.Height());
    cairo_t* cr = layer.Cr();
    Random rng(seed);
    for (int i = 0; i < 40; ++i) {
        SetColour(cr, WithAlpha(colour, colour.a * rng.Range(0.3, 1.0)));
        Ellipse(cr, rng.Range(-100, c.Width() + 100), y + rng.Range(0, height), rng.Range(120, 320),
                rng.Range(height * 0.15, height * 0.4));
        cairo_fill(cr);
    }
    layer.Blur(40);
    c.Draw(layer, 0, 0);
}
