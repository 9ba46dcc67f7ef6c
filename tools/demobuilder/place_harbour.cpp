// The harbour of the lantern town by night: the view from the old pier
// over the bay to the town and the cape with its lighthouse. The same
// view serves the quiet night, the storm, the festival and the title.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/demobuilder/places.h"
#include "tools/demobuilder/random.h"
#include "tools/demobuilder/scenery.h"

namespace {

// Row of the waterline, shared by the shore, the sea, the reflections and the lantern scaling, so
// moving it shifts them together. Pier and boats use fixed rows and stay where they are.
constexpr double kHorizon = 452;

// The storm returns early, so it gets two cloud layers but no stars, Milky Way or moon.
void Sky(Canvas& c, HarbourMood mood) {
    if (mood == HarbourMood::Storm) {
        c.VerticalGradient({{0, Hex(0x05070F)}, {0.4, Hex(0x111726)}, {0.63, Hex(0x242838)}});
        PaintClouds(c, 20, 400, 34, Hex(0x1A2030, 0.95), Hex(0x3A4258, 0.5), 91);
        PaintClouds(c, 60, 380, 20, Hex(0x0C1018, 0.9), Hex(0x2C3448, 0.4), 92);
        return;
    }
    const bool festive = mood == HarbourMood::Festival || mood == HarbourMood::Title;
    c.VerticalGradient({{0, Hex(0x060A22)},
                        {0.42, Hex(0x151D48)},
                        {0.56, festive ? Hex(0x3E2F62) : Hex(0x2E2C5C)},
                        {0.63, festive ? Hex(0x8A4E5A) : Hex(0x5A4468)}});
    PaintMilkyWay(c, 760, -20, 1300, 330, 11);
    PaintStars(c, 430, 520, 12, 0.95);
    // Water repeats this choice of 980 or 250 for the moon's reflection. Change both together, or
    // the light will no longer lie under the moon.
    const double moonX = mood == HarbourMood::Title ? 980 : 250;
    PaintMoon(c, moonX, mood == HarbourMood::Title ? 130 : 150, mood == HarbourMood::Title ? 54 : 42);
    PaintClouds(c, 210, 360, 14, Hex(0x283264, 0.45), Hex(0xC8C0E8, 0.22), 13);
}

// Must run before Water: the hills are filled down to the bottom of the canvas, and the sea then
// covers them below the horizon.
void FarShore(Canvas& c, HarbourMood mood) {
    const bool storm = mood == HarbourMood::Storm;
    PaintHills(c, kHorizon, 70, storm ? Hex(0x0E1119) : Hex(0x191C3C), 21);
    PaintHills(c, kHorizon + 2, 34, storm ? Hex(0x12151E) : Hex(0x221F40), 22);
    PaintTown(c, 540, 1120, kHorizon + 1, 24, storm ? Hex(0x14161E) : Hex(0x24213E), storm ? 0.18 : 0.38, 23);
    // The cape on the right with its lighthouse.
    cairo_t* cr = c.Cr();
    cairo_move_to(cr, 1040, kHorizon + 2);
    cairo_curve_to(cr, 1110, kHorizon - 40, 1180, kHorizon - 58, 1290, kHorizon - 64);
    cairo_line_to(cr, 1290, kHorizon + 2);
    cairo_close_path(cr);
    SetColour(cr, storm ? Hex(0x0B0D14) : Hex(0x15172E));
    cairo_fill(cr);
    // The foot stands 54 above the horizon, where the curve of the cape passes at x 1196.
    // Reshaping the cape means moving the tower, and with it the light column in Water.
    PaintLighthouse(cr, 1196, kHorizon - 54, 76, storm ? 1.0 : 0.55);
}

void Water(Canvas& c, HarbourMood mood) {
    const bool storm = mood == HarbourMood::Storm;
    PaintSea(c, kHorizon, storm ? Hex(0x262C3C) : Hex(0x2C3262), storm ? Hex(0x04080E) : Hex(0x050F1C), 31);
    if (!storm) {
        const double moonX = mood == HarbourMood::Title ? 980 : 250;
        PaintLightColumn(c, moonX, kHorizon + 2, 720, 26, Hex(0xFFF0D0, 0.55), 32);
    }
    PaintLightColumn(c, 1196, kHorizon + 2, 560, 10, Hex(0xFFE8B0, storm ? 0.5 : 0.3), 33);
    Random rng(34);
    for (int i = 0; i < 14; ++i) {
        const double x = rng.Range(560, 1110);
        // A seed of its own for each column, 35 to 48, keeps the town's reflections from repeating
        // one pattern. They fall within the town's span but are not matched to single windows.
        PaintLightColumn(c, x, kHorizon + 2, kHorizon + rng.Range(40, 110), 4, Hex(0xFFB860, 0.28), 35 + uint32_t(i));
    }
    cairo_t* cr = c.Cr();
    PaintBoat(cr, 560, 505, 30, storm ? Hex(0x06080C) : Hex(0x0A0E1C), true);
    // The boat's lamp hangs at x + 0.2 * size, here 560 + 6 = 566, which is where its reflection
    // belongs.
    PaintLightColumn(c, 566, 506, 600, 8, Hex(0xFFB060, 0.35), 50);
    PaintBoat(cr, 860, 478, 17, Hex(0x0C1022), !storm);
}

void FloatingLanterns(Canvas& c, int count, double yTop, uint32_t seed) {
    cairo_t* cr = c.Cr();
    Random rng(seed);
    // Far ones first so nearer lanterns overlap them; size grows with y.
    std::vector<std::pair<double, double>> spots;
    for (int i = 0; i < count; ++i) spots.push_back({rng.Range(-20, 1300), yTop + std::pow(rng.Unit(), 1.4) * (700 - yTop)});
    std::sort(spots.begin(), spots.end(), [](auto& a, auto& b) { return a.second < b.second; });
    for (auto& [x, y] : spots) {
        const double t = (y - kHorizon) / (720 - kHorizon);
        PaintFloatingLantern(cr, x, y, 5 + 34 * t * t + 3 * t, rng.Range(0.7, 1.0));
    }
}

void SkyLanterns(Canvas& c, int count, uint32_t seed) {
    cairo_t* cr = c.Cr();
    Random rng(seed);
    for (int i = 0; i < count; ++i) {
        const double y = rng.Range(40, 420);
        const double size = 4 + (y / 420) * 16 * rng.Range(0.6, 1.2);
        PaintSkyLantern(cr, rng.Range(40, 1240), y, size, rng.Range(0.6, 1.0));
    }
}

// The old pier in the foreground with a string of lanterns over it.
void Pier(Canvas& c, HarbourMood mood) {
    cairo_t* cr = c.Cr();
    cairo_move_to(cr, -10, 598);
    cairo_line_to(cr, 640, 646);
    cairo_line_to(cr, 720, 730);
    cairo_line_to(cr, -10, 730);
    cairo_close_path(cr);
    SetLinear(cr, 0, 600, 0, 720, {{0, Hex(0x3A2822)}, {1, Hex(0x140C0C)}});
    // The path is kept for the clip below, which holds the plank lines and the glow on the deck
    // until the restore.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    SetColour(cr, Hex(0x0A0606, 0.6));
    cairo_set_line_width(cr, 1.5);
    for (int i = 0; i < 16; ++i) {
        // The gaps widen towards the viewer: the first lines start at 600, 602.6 and 606.4.
        const double y = 600 + i * i * 0.6 + i * 2;
        cairo_move_to(cr, -10, y);
        cairo_line_to(cr, 720, y + 50);
        cairo_stroke(cr);
    }
    if (mood != HarbourMood::Storm) Glow(cr, 300, 640, 360, Hex(0xFF8A3A, 0.25));
    cairo_restore(cr);
    // Front edge and posts.
    SetColour(cr, Hex(0x0C0808));
    cairo_move_to(cr, 640, 646);
    cairo_line_to(cr, 720, 730);
    cairo_line_to(cr, 732, 730);
    cairo_line_to(cr, 652, 644);
    cairo_close_path(cr);
    cairo_fill(cr);
    for (double x : {120.0, 380.0, 600.0}) {
        const double y = 598 + x * 0.075;
        // The factor 0.075 follows the slope of the pier's back edge, so the posts stand along it.
        // Their tops come out at 537, 556.5 and 573, and the cord below is tied to these heights
        // by hand.
        RoundRect(cr, x - 9, y - 70, 18, 78, 4);
        SetLinear(cr, x - 9, 0, x + 9, 0, {{0, Hex(0x22160F)}, {0.4, Hex(0x4A3226)}, {1, Hex(0x0E0806)}});
        cairo_fill(cr);
    }
    // The lantern cord from post to post.
    SetColour(cr, Hex(0x0C0808, 0.9));
    cairo_set_line_width(cr, 1.6);
    cairo_move_to(cr, 120, 537);
    cairo_curve_to(cr, 200, 580, 300, 580, 380, 556);
    cairo_curve_to(cr, 450, 590, 540, 590, 600, 576);
    cairo_stroke(cr);
    const double light = mood == HarbourMood::Storm ? 0.35 : 1.0;
    const Rgba red = Hex(0xC8382A), white = Hex(0xF0E0C0);
    // Centre x, centre y and paper, where 0 is red and 1 is white. A body of size 22 reaches 13.6
    // above its centre, so the one at 250, 586 starts at 572.4, just under the cord. New spots are
    // needed if the cord or size changes.
    const double spots[][3] = {{170, 572, 0}, {250, 586, 1}, {320, 580, 0}, {430, 592, 1}, {500, 598, 0}, {560, 590, 1}};
    for (auto& s : spots) PaintHangingLantern(cr, s[0], s[1], 22, s[2] > 0 ? white : red, light);
}

}  // namespace

// Layers go from far to near. The mist is laid before the pier, which therefore stays clear of it,
// and the title has no pier at all.
void PaintHarbour(Canvas& c, HarbourMood mood) {
    Sky(c, mood);
    FarShore(c, mood);
    Water(c, mood);
    switch (mood) {
    case HarbourMood::Night:
        FloatingLanterns(c, 6, 540, 61);
        Pier(c, mood);
        break;
    case HarbourMood::Storm:
        PaintMist(c, 380, 140, Hex(0x30384C, 0.4), 62);
        Pier(c, mood);
        break;
    case HarbourMood::Festival:
        FloatingLanterns(c, 170, kHorizon + 4, 63);
        SkyLanterns(c, 24, 64);
        Pier(c, mood);
        break;
    case HarbourMood::Title:
        FloatingLanterns(c, 120, kHorizon + 4, 65);
        SkyLanterns(c, 40, 66);
        break;
    }
    FinishPlace(c, 70 + uint32_t(mood), mood == HarbourMood::Storm ? 0.6 : 0.45);
}

// Call it last, since it works on the finished picture. Other places use it too, so a change here
// alters them as well.
void FinishPlace(Canvas& c, uint32_t seed, double vignette) {
    c.Vignette(vignette);
    c.Grain(0.025, seed);
}
