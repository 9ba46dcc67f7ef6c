/*
 * Paints through cairo into a premultiplied 32-bit image and reads the finished pixels back out
 * for the picture writers. The whole-canvas fills and draws bracket their changes with save and
 * restore, so the caller's source, operator and clip survive them. Blur, Grain and the two
 * conversions reach the bytes directly: they flush first, and the two that write mark the surface
 * dirty afterwards. The free functions at the end set sources or add paths on the context they are
 * given and leave the painting to the caller, except Glow, which paints at once.
 */
#include "tools/demobuilder/canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/demobuilder/random.h"

// Bits above the low 24 are ignored. 0xFFB060 gives r = 1, g = 176/255 = 0.69 and b = 96/255 =
// 0.38.
Rgba Hex(uint32_t rgb, double alpha) {
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, alpha};
}

// Straight linear blend, alpha included: t = 0 gives a, t = 1 gives b. t is not clamped, so values
// outside 0..1 overshoot.
Rgba Mix(const Rgba& a, const Rgba& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba WithAlpha(const Rgba& c, double alpha) { return {c.r, c.g, c.b, alpha}; }

// Members are initialised in declaration order, so the surface must stay declared before the
// context made from it. A new ARGB32 surface starts fully transparent.
Canvas::Canvas(int width, int height)
    : m_Width(width),
      m_Height(height),
      m_Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      m_Cr(cairo_create(m_Surface)) {}

Canvas::~Canvas() {
    cairo_destroy(m_Cr);
    cairo_surface_destroy(m_Surface);
}

void Canvas::Clear() {
    cairo_save(m_Cr);
    // CLEAR ignores the source and wipes colour and alpha; the restore brings the former operator
    // back.
    cairo_set_operator(m_Cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(m_Cr);
    cairo_restore(m_Cr);
}

// Blends with the operator in force, normally OVER, so a translucent colour tints what is there
// instead of replacing it.
void Canvas::Fill(const Rgba& c) {
    cairo_save(m_Cr);
    SetColour(m_Cr, c);
    cairo_paint(m_Cr);
    cairo_restore(m_Cr);
}

void Canvas::VerticalGradient(std::initializer_list<Stop> stops) {
    cairo_save(m_Cr);
    // Beyond the last stop its colour simply continues: on a 720-high canvas a final stop at 0.6
    // holds from row 432 down.
    SetLinear(m_Cr, 0, 0, 0, m_Height, stops);
    cairo_paint(m_Cr);
    cairo_restore(m_Cr);
}

void Canvas::Draw(const Canvas& src, double x, double y, double scale, double alpha) {
    cairo_save(m_Cr);
    // Translating before scaling keeps x and y in destination pixels; a 1280-wide source at scale
    // 0.2 covers 256 pixels from x.
    cairo_translate(m_Cr, x, y);
    cairo_scale(m_Cr, scale, scale);
    cairo_set_source_surface(m_Cr, src.Surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(m_Cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(m_Cr, alpha);
    cairo_restore(m_Cr);
}

void Canvas::DrawPart(const Canvas& src, int sx, int sy, int w, int h, double x, double y, double alpha) {
    cairo_save(m_Cr);
    cairo_rectangle(m_Cr, x, y, w, h);
    cairo_clip(m_Cr);
    // Shifts the whole source so that its point sx, sy lands on x, y: with sx = 100 and x = 30 its
    // left edge sits at -70. The clip hides everything outside the wanted part.
    cairo_set_source_surface(m_Cr, src.Surface(), x - sx, y - sy);
    cairo_paint_with_alpha(m_Cr, alpha);
    cairo_restore(m_Cr);
}

namespace {

// One horizontal and one vertical box pass over all four channels, with
// running sums (edges repeat the border pixel).
void BoxPass(uint8_t* px, int w, int h, int stride, int r, std::vector<int>& tmp) {
    // Division by the box size as a multiply and shift.
    const uint32_t inv = (1u << 24) / uint32_t(2 * r + 1) + 1;
    // The + 1 in inv makes up for the truncated division. With r = 3, seven values of 255 sum to
    // 1785 and come back as 255; without it they would give 254 and each pass would darken the
    // picture.
    auto mean = [inv](int sum) { return uint8_t((uint64_t(uint32_t(sum)) * inv) >> 24); };
    tmp.assign(size_t(std::max(w, h)) * 4, 0);
    for (int y = 0; y < h; ++y) {
        uint8_t* row = px + size_t(y) * size_t(stride);
        int sum[4] = {0, 0, 0, 0};
        // Fills the window centred on pixel 0. Positions left of the row count as the border
        // pixel, so with r = 3 it is counted four times.
        for (int i = -r; i <= r; ++i)
            for (int c = 0; c < 4; ++c) sum[c] += row[std::clamp(i, 0, w - 1) * 4 + c];
        for (int x = 0; x < w; ++x) {
            // Moves the window on to x + 1: with r = 3 and x = 10 it covers 7..13, then gains 14
            // and loses 7.
            const int add = std::min(x + r + 1, w - 1) * 4, sub = std::max(x - r, 0) * 4;
            for (int c = 0; c < 4; ++c) {
                tmp[size_t(x) * 4 + size_t(c)] = mean(sum[c]);
                sum[c] += row[add + c] - row[sub + c];
            }
        }
        // Written back only once the row is finished, because the running sum still subtracts
        // unblurred pixels behind x.
        for (int i = 0; i < w * 4; ++i) row[i] = uint8_t(tmp[size_t(i)]);
    }
    // Vertical: a running sum per column, walking down the rows.
    std::vector<int> sums(size_t(w) * 4, 0);
    // The vertical results need a full buffer of their own: rowAt(y - r) must still read rows this
    // pass has not yet changed.
    std::vector<uint8_t> out(size_t(w) * 4 * size_t(h));
    auto rowAt = [&](int y) { return px + size_t(std::clamp(y, 0, h - 1)) * size_t(stride); };
    for (int i = -r; i <= r; ++i) {
        const uint8_t* row = rowAt(i);
        for (int k = 0; k < w * 4; ++k) sums[size_t(k)] += row[k];
    }
    for (int y = 0; y < h; ++y) {
        uint8_t* dst = out.data() + size_t(y) * size_t(w) * 4;
        const uint8_t* add = rowAt(y + r + 1);
        const uint8_t* sub = rowAt(y - r);
        for (int k = 0; k < w * 4; ++k) {
            dst[k] = mean(sums[size_t(k)]);
            sums[size_t(k)] += add[k] - sub[k];
        }
    }
    for (int y = 0; y < h; ++y)
        std::copy_n(out.data() + size_t(y) * size_t(w) * 4, size_t(w) * 4, px + size_t(y) * size_t(stride));
}

}  // namespace

void Canvas::Blur(int radius) {
    if (radius < 1) return;
    cairo_surface_flush(m_Surface);
    uint8_t* px = cairo_image_surface_get_data(m_Surface);
    const int stride = cairo_image_surface_get_stride(m_Surface);
    std::vector<int> line;
    // Three passes widen the reach, so each uses half the radius: 12 gives r = 6, a 13-pixel box,
    // and 18 pixels of spread in all. Radius 1 would halve to 0 and is held at 1.
    const int r = std::max(1, radius / 2);
    for (int pass = 0; pass < 3; ++pass) BoxPass(px, m_Width, m_Height, stride, r, line);
    cairo_surface_mark_dirty(m_Surface);
}

void Canvas::Grain(double amount, uint32_t seed) {
    cairo_surface_flush(m_Surface);
    uint8_t* px = cairo_image_surface_get_data(m_Surface);
    const int stride = cairo_image_surface_get_stride(m_Surface);
    Random rng(seed);
    for (int y = 0; y < m_Height; ++y) {
        uint8_t* row = px + size_t(y) * size_t(stride);
        for (int x = 0; x < m_Width; ++x) {
            uint8_t* p = row + x * 4;
            const int a = p[3];
            // Skipped pixels draw no random number, so the noise further on depends on the
            // picture's shape as well as on the seed.
            if (a == 0) continue;
            // Premultiplied: the noise may not lift a colour above its alpha.
            const int d = int((rng.Unit() - 0.5) * 2.0 * amount * 255.0 * a / 255.0);
            // One d for all three colours changes brightness without tinting. With amount 0.1,
            // alpha 128 and a draw of 0.8, d is 7; a colour of 125 then stops at 128.
            for (int c = 0; c < 3; ++c) p[c] = uint8_t(std::clamp(p[c] + d, 0, a));
        }
    }
    cairo_surface_mark_dirty(m_Surface);
}

void Canvas::Vignette(double strength) {
    cairo_save(m_Cr);
    const double cx = m_Width / 2.0, cy = m_Height / 2.0;
    const double r = std::hypot(cx, cy);
    // The outer circle passes through the corners, which get the full strength. At 1280 x 720, r
    // is about 734 and the middle 330 pixels stay untouched.
    SetRadial(m_Cr, cx, cy, r * 0.45, r, {{0, Hex(0, 0)}, {1, Hex(0x000008, strength)}});
    cairo_paint(m_Cr);
    cairo_restore(m_Cr);
}

void Canvas::MultiplyAlpha(const Canvas& mask) {
    cairo_save(m_Cr);
    // DEST_IN multiplies by the mask's alpha alone; its colours do not matter. Areas beyond a
    // smaller mask are erased, since they count as transparent.
    cairo_set_operator(m_Cr, CAIRO_OPERATOR_DEST_IN);
    cairo_set_source_surface(m_Cr, mask.Surface(), 0, 0);
    cairo_paint(m_Cr);
    cairo_restore(m_Cr);
}

BgraPicture Canvas::ToBgra() const {
    cairo_surface_flush(m_Surface);
    const uint8_t* px = cairo_image_surface_get_data(m_Surface);
    const int stride = cairo_image_surface_get_stride(m_Surface);
    BgraPicture out;
    out.width = m_Width;
    out.height = m_Height;
    out.pixels.resize(size_t(m_Width) * size_t(m_Height) * 4);
    for (int y = 0; y < m_Height; ++y) {
        const uint8_t* row = px + size_t(y) * size_t(stride);
        uint8_t* dst = out.pixels.data() + size_t(y) * size_t(m_Width) * 4;
        for (int x = 0; x < m_Width; ++x) {
            const uint8_t* p = row + x * 4;
            uint8_t* d = dst + x * 4;
            const int a = p[3];
            // Nearly invisible fringes become fully transparent: they cost
            // six bytes a pixel in a colour run and show nothing.
            if (a < 3) {
                d[0] = d[1] = d[2] = d[3] = 0;
                continue;
            }
            // Undoes the premultiplying, with a / 2 for rounding: colour 64 at alpha 128 becomes
            // (16320 + 64) / 128 = 128. The small-alpha branch above also keeps a zero alpha from
            // reaching this division.
            for (int c = 0; c < 3; ++c) d[c] = uint8_t(std::min(255, (p[c] * 255 + a / 2) / a));
            d[3] = uint8_t(a);
        }
    }
    return out;
}

// Skips the division ToBgra makes, so half-transparent white, stored as 128, comes out as grey
// 128.
BgraPicture Canvas::ToOpaque() const {
    cairo_surface_flush(m_Surface);
    const uint8_t* px = cairo_image_surface_get_data(m_Surface);
    const int stride = cairo_image_surface_get_stride(m_Surface);
    BgraPicture out;
    out.width = m_Width;
    out.height = m_Height;
    out.pixels.resize(size_t(m_Width) * size_t(m_Height) * 4);
    for (int y = 0; y < m_Height; ++y) {
        const uint8_t* row = px + size_t(y) * size_t(stride);
        uint8_t* dst = out.pixels.data() + size_t(y) * size_t(m_Width) * 4;
        for (int x = 0; x < m_Width; ++x) {
            // Premultiplied colour over black is the colour itself.
            dst[x * 4 + 0] = row[x * 4 + 0];
            dst[x * 4 + 1] = row[x * 4 + 1];
            dst[x * 4 + 2] = row[x * 4 + 2];
            dst[x * 4 + 3] = 255;
        }
    }
    return out;
}

void SetColour(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

namespace {

void AddStops(cairo_pattern_t* p, std::initializer_list<Stop> stops) {
    for (const Stop& s : stops) cairo_pattern_add_color_stop_rgba(p, s.at, s.colour.r, s.colour.g, s.colour.b, s.colour.a);
}

}  // namespace

void SetLinear(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    AddStops(p, stops);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so this gives up only ours.
    cairo_pattern_destroy(p);
}

void SetRadial(cairo_t* cr, double cx, double cy, double r0, double r1, std::initializer_list<Stop> stops) {
    // Both circles share a centre, so everything inside r0 takes the first stop's colour.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    AddStops(p, stops);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

// The caller should have no unfinished path: save does not set the path aside, and the fill would
// take it in too.
void Glow(cairo_t* cr, double x, double y, double radius, const Rgba& c) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    // A fast core and a long soft tail read as light rather than as a disc.
    SetRadial(cr, x, y, 0, radius,
              {{0, c}, {0.15, WithAlpha(c, c.a * 0.55)}, {0.45, WithAlpha(c, c.a * 0.18)}, {1, WithAlpha(c, 0)}});
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Starts afresh so that no line runs from an earlier point. The path outlives the restore,
    // which lets a later stroke keep an even width instead of being stretched. Neither radius may
    // be zero, as cairo rejects such a scale.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Keeps opposite corners from overlapping: a 40 x 20 box asked for r = 15 gets 10. The arcs
    // then run clockwise from the top right, and cairo joins them with the straight sides.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}
