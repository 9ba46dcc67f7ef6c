/*
 * Draws single lines of text as cairo paths, which lets the letters be filled, outlined and given
 * a halo. DrawText measures the line, shifts its start for the alignment and has LayOut build the
 * path, while DrawTextInBox only works out a position and passes it on. Fonts come through UseFace
 * from a cache shared by all callers, filled on first use under a lock. ReleaseFaces empties that
 * cache and shuts the font library down, so it must come after the last drawing.
 */
#include "tools/demobuilder/text.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <mutex>
#include <vector>

namespace {

// Index 0 is Mincho and 1 is Gothic. The cache owns the faces and patterns until ReleaseFaces
// destroys them.
struct FaceCache {
    std::mutex lock;
    cairo_font_face_t* faces[2] = {nullptr, nullptr};
    FcPattern* patterns[2] = {nullptr, nullptr};
    bool reported[2] = {false, false};
};

FaceCache& Cache() {
    static FaceCache cache;
    return cache;
}

// The installed Japanese faces (fonts-ipafont); fontconfig's Japanese
// fallback stands in for them on a machine that has others.
cairo_font_face_t* Lookup(Face face) {
    FaceCache& c = Cache();
    // Held across both the check and the creation, so two threads asking for the same face cannot
    // create it twice. The pointer returned is still the cache's own and must not be destroyed by
    // the caller.
    std::lock_guard<std::mutex> guard(c.lock);
    const int i = face == Face::Mincho ? 0 : 1;
    if (c.faces[i]) return c.faces[i];
    const char* wanted = i == 0 ? "IPAMincho:lang=ja" : "IPAGothic:lang=ja";
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(wanted));
    // fontconfig expects both substitutions to be applied to a pattern before it is matched.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) {
        if (!c.reported[i]) std::fprintf(stderr, "demobuilder: no font for %s\n", wanted);
        // A failed search is not cached: later calls search again, but the message appears once
        // per face.
        c.reported[i] = true;
        return nullptr;
    }
    c.patterns[i] = match;
    c.faces[i] = cairo_ft_font_face_create_for_pattern(match);
    return c.faces[i];
}

// The UTF-8 text split into its characters.
std::vector<std::string> Characters(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        // The first byte tells the length: 灯 starts with 0xE7, so n is 3. If the text breaks off
        // inside a character, substr returns what is left and the loop ends.
        const size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// Only adds to the current path; the caller strokes or fills it.
void LayOut(cairo_t* cr, const std::string& utf8, double x, double y, const TextStyle& style) {
    cairo_move_to(cr, x, y);
    if (style.tracking == 0) {
        cairo_text_path(cr, utf8.c_str());
        return;
    }
    double pen = x;
    for (const std::string& ch : Characters(utf8)) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, ch.c_str(), &e);
        cairo_move_to(cr, pen, y);
        cairo_text_path(cr, ch.c_str());
        // With an advance of 20 and a tracking of 4 the characters start at 0, 24 and 48.
        pen += e.x_advance + style.tracking;
    }
}

}  // namespace

bool UseFace(cairo_t* cr, Face face, double size) {
    cairo_font_face_t* f = Lookup(face);
    // On failure the context keeps the font it had.
    if (!f) return false;
    cairo_set_font_face(cr, f);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_SLIGHT);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
    return true;
}

double TextWidth(cairo_t* cr, const std::string& utf8, const TextStyle& style) {
    cairo_save(cr);
    UseFace(cr, style.face, style.size);
    double w = 0;
    const std::vector<std::string> chars = Characters(utf8);
    for (const std::string& ch : chars) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, ch.c_str(), &e);
        w += e.x_advance;
    }
    // Tracking counts only between characters, so three of width 20 with tracking 4 measure 68,
    // not 72. Counting the gap after the last one would push centred text to the left.
    if (!chars.empty()) w += style.tracking * double(chars.size() - 1);
    cairo_restore(cr);
    return w;
}

void DrawText(cairo_t* cr, const std::string& utf8, double x, double y, const TextStyle& style, Align align) {
    const double w = TextWidth(cr, utf8, style);
    if (align == Align::Centre) x -= w / 2;
    if (align == Align::Right) x -= w;
    if (style.glow > 0) {
        // The halo: the letters drawn thick on a small canvas of their own,
        // blurred, and laid under the text.
        const double pad = style.glow * 2.5;
        // The padding gives the blur room to fade out. A glow of 10 gives a pad of 25, so a text
        // 100 px wide needs a canvas of 152.
        Canvas halo(int(w + 2 * pad) + 2, int(style.size * 1.5 + 2 * pad) + 2);
        cairo_t* hr = halo.Cr();
        UseFace(hr, style.face, style.size);
        LayOut(hr, utf8, pad, pad + style.size * 1.1, style);
        SetColour(hr, style.glowColour);
        cairo_set_line_width(hr, style.glow * 0.5);
        cairo_set_line_join(hr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(hr);
        cairo_fill(hr);
        halo.Blur(int(style.glow));
        cairo_save(cr);
        // Takes off the same pad and 1.1 x size that placed the text inside the halo canvas, so
        // the two copies coincide.
        cairo_set_source_surface(cr, halo.Surface(), x - pad, y - pad - style.size * 1.1);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_save(cr);
    UseFace(cr, style.face, style.size);
    // cairo_save does not cover the path, so one left by the caller would be painted along with
    // the letters.
    cairo_new_path(cr);
    LayOut(cr, utf8, x, y, style);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (style.outline > 0) {
        // A stroke is centred on the letter's edge and the fill then covers its inner half, so
        // twice the width leaves the wanted outline visible.
        cairo_set_line_width(cr, style.outline * 2);
        SetColour(cr, style.outlineColour);
        cairo_stroke_preserve(cr);
    }
    SetColour(cr, style.fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

void DrawTextInBox(cairo_t* cr, const std::string& utf8, double x, double y, double w, double h,
                   const TextStyle& style) {
    // Japanese faces put the em box between ascent 0.88 and descent 0.12 of
    // the size; centring that box centres the visible characters.
    const double baseline = y + h / 2 + style.size * 0.36;
    DrawText(cr, utf8, x + w / 2, baseline, style, Align::Centre);
}

void ReleaseFaces() {
    FaceCache& c = Cache();
    std::lock_guard<std::mutex> guard(c.lock);
    for (int i = 0; i < 2; ++i) {
        if (c.faces[i]) cairo_font_face_destroy(c.faces[i]);
        if (c.patterns[i]) FcPatternDestroy(c.patterns[i]);
        // Cleared so that the cache holds no pointers to destroyed objects.
        c.faces[i] = nullptr;
        c.patterns[i] = nullptr;
    }
    // Let cairo and fontconfig drop their caches too, so a leak checker
    // sees a clean exit.
    cairo_debug_reset_static_data();
    // Comes last because the patterns above belong to fontconfig and have to be destroyed while it
    // is still running.
    FcFini();
}
