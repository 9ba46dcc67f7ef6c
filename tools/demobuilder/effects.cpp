// Transition masks (where the new picture appears first: dark values
// change first), the drifting sea mist overlay, the flickering lantern
// (a frame strip, kind 3) and the status screen's burst of light (kind 1).
#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/demobuilder/art.h"
#include "tools/demobuilder/noise.h"
#include "tools/demobuilder/random.h"
#include "tools/demobuilder/scenery.h"

namespace {

// Fills a canvas with grey values given per pixel (0..1).
void GreyCanvas(Canvas& c, const std::function<double(double x, double y)>& f) {
    cairo_surface_flush(c.Surface());
    uint8_t* px = cairo_image_surface_get_data(c.Surface());
    const int stride = cairo_image_surface_get_stride(c.Surface());
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const uint8_t v = uint8_t(std::clamp(f(x, y), 0.0, 1.0) * 255.0 + 0.5);
            uint8_t* p = px + size_t(y) * size_t(stride) + size_t(x) * 4;
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    }
    cairo_surface_mark_dirty(c.Surface());
}

constexpr int kMw = 640, kMh = 360;  // masks are scaled up to the screen by the engine

void Masks(GameFolder& out) {
    {
        // Rings of water spreading from the middle.
        Canvas c(kMw, kMh);
        GreyCanvas(c, [](double x, double y) {
            const double d = std::hypot((x - kMw / 2.0) / kMw, (y - kMh / 2.0) / kMw) / 0.58;
            return d * 0.9 + 0.05 * std::sin(d * 40) + 0.08 * (Cloudy(x, y, kMw, kMh, 40, 3, 11) - 0.5);
        });
        out.Mask("m_ripple.msk", c);
    }
    {
        // A diagonal sweep with a brushed, uneven edge.
        Canvas c(kMw, kMh);
        GreyCanvas(c, [](double x, double y) {
            return (x + y * 1.2) / (kMw + kMh * 1.2) * 0.85 + 0.15 * Cloudy(x, y, kMw, kMh, 24, 4, 12);
        });
        out.Mask("m_diag.msk", c);
    }
    {
        // Clouds: the picture breaks through in soft patches.
        Canvas c(kMw, kMh);
        GreyCanvas(c, [](double x, double y) { return (Cloudy(x, y, kMw, kMh, 90, 5, 13) - 0.22) / 0.56; });
        out.Mask("m_cloud.msk", c);
    }
    {
        // The tide coming in from the bottom, its edge a line of waves.
        Canvas c(kMw, kMh);
        GreyCanvas(c, [](double x, double y) {
            return (1 - y / kMh) * 0.85 + 0.06 * std::sin(x / kMw * 2 * M_PI * 6) + 0.09 * Cloudy(x, y, kMw, kMh, 30, 3, 14);
        });
        out.Mask("m_tide.msk", c);
    }
    {
        // The status screen's wipe, screen-sized: from the top down.
        Canvas c(1280, 720);
        GreyCanvas(c, [](double x, double y) {
            return y / 720 * 0.88 + 0.12 * Cloudy(x, y, 1280, 720, 60, 4, 15);
        });
        out.Mask("k_dwn00.msk", c, true);
    }
}

// Sea mist that tiles in both directions, for the drifting overlay.
void Mist(GameFolder& out) {
    Canvas c(1280, 720);
    cairo_surface_flush(c.Surface());
    uint8_t* px = cairo_image_surface_get_data(c.Surface());
    const int stride = cairo_image_surface_get_stride(c.Surface());
    for (int y = 0; y < 720; ++y) {
        for (int x = 0; x < 1280; ++x) {
            const double n = Cloudy(x, y, 1280, 720, 160, 5, 21);
            // Wisps: only the upper part of the noise shows, softly.
            const double t = std::clamp((n - 0.5) / 0.28, 0.0, 1.0);
            const double a = t * t * (3 - 2 * t) * 0.6;
            const uint8_t av = uint8_t(a * 255);
            uint8_t* p = px + size_t(y) * size_t(stride) + size_t(x) * 4;
            // Premultiplied pale blue-white.
            p[0] = uint8_t(av * 0.96);
            p[1] = uint8_t(av * 0.92);
            p[2] = uint8_t(av * 0.86);
            p[3] = av;
        }
    }
    cairo_surface_mark_dirty(c.Surface());
    out.Picture32("ov_mist.abm", c);
}

// A floating lantern whose flame flickers, 8 frames played to and fro.
void LanternAnimation(GameFolder& out) {
    std::vector<BgraPicture> frames;
    for (int i = 0; i < 8; ++i) {
        Canvas c(120, 160);
        const double flicker = 0.78 + 0.22 * std::sin(i * 2.1) * std::cos(i * 0.7);
        const double bob = 2.0 * std::sin(i * M_PI / 4);
        PaintFloatingLantern(c.Cr(), 60, 100 + bob, 44, flicker);
        frames.push_back(c.ToBgra());
    }
    std::vector<PictureSequence> seq{{0, {0, 1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1}}};
    out.FrameStrip("lantern_anm.abm", 3, frames, seq);
}

// A burst of light, drawn additively by the status screen: frame 0 is
// plain (opaque black), the rest transparent where dark.
void Burst(GameFolder& out) {
    std::vector<BgraPicture> frames;
    Random rng(31);
    std::vector<std::pair<double, double>> sparks;
    for (int k = 0; k < 40; ++k) sparks.push_back({rng.Range(0, 2 * M_PI), rng.Range(0.4, 1.0)});
    // The screen plays it with its top-left 176 x 200 up and to the left of
    // the heroine's lantern: the burst is centred there.
    constexpr double kCx = 176, kCy = 200;
    for (int i = 0; i < 12; ++i) {
        Canvas c(352, 400);
        if (i == 0) c.Fill(Hex(0x000000));
        cairo_t* cr = c.Cr();
        const double t = i / 11.0;
        const double fade = i == 0 ? 0.3 : std::sin(t * M_PI);
        Glow(cr, kCx, kCy, 24 + 70 * t, Hex(0xFFB060, 0.45 * fade));
        SetColour(cr, Hex(0xFFE0A0, 0.35 * fade));
        cairo_set_line_width(cr, 2.5 - 1.5 * t);
        cairo_arc(cr, kCx, kCy, 16 + 90 * t, 0, 2 * M_PI);
        cairo_stroke(cr);
        for (auto& [a, v] : sparks) {
            const double r = 10 + 120 * t * v;
            Glow(cr, kCx + r * std::cos(a), kCy + r * std::sin(a), 5, Hex(0xFFF0C8, 0.7 * fade));
        }
        frames.push_back(c.ToBgra());
    }
    PictureSequence seq{0, {}};
    for (uint16_t i = 0; i < 12; ++i) seq.frames.insert(seq.frames.end(), {i, i});
    out.FrameStrip("eff101a.abm", 1, frames, {seq});
}

}  // namespace

void AddEffectJobs(std::vector<Job>& jobs) { jobs.insert(jobs.end(), {Masks, Mist, LanternAnimation, Burst}); }
