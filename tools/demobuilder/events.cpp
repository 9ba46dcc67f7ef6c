// Event pictures (CG) of the story's high points, and the thumbnail sheets
// of the two galleries built from them and from the scenes' places.
#include <cmath>

#include "tools/demobuilder/art.h"
#include "tools/demobuilder/figures.h"
#include "tools/demobuilder/places.h"
#include "tools/demobuilder/random.h"
#include "tools/demobuilder/scenery.h"
#include "tools/demobuilder/ui.h"

namespace {

// A figure laid into a scene, washed with the light of the place.
void LitFigure(Canvas& dst, Who who, const Expression& e, double x, double y, double scale, const Rgba& light,
               double wash) {
    Canvas fig(kFigureWidth, kFigureHeight);
    DrawFigure(fig, who, e);
    cairo_t* fr = fig.Cr();
    cairo_save(fr);
    cairo_set_operator(fr, CAIRO_OPERATOR_ATOP);
    SetLinear(fr, 0, 0, kFigureWidth, kFigureHeight, {{0, WithAlpha(light, wash)}, {1, WithAlpha(Hex(0x060A20), wash)}});
    cairo_paint(fr);
    cairo_restore(fr);
    dst.Draw(fig, x, y, scale);
}

// Out-of-focus lights in front of or behind a close-up.
void Bokeh(Canvas& c, int count, const Rgba& colour, double minR, double maxR, uint32_t seed) {
    Canvas layer(c.Width(), c.Height());
    Random rng(seed);
    cairo_t* cr = layer.Cr();
    for (int i = 0; i < count; ++i) {
        const double r = rng.Range(minR, maxR);
        SetColour(cr, WithAlpha(colour, colour.a * rng.Range(0.4, 1.0)));
        cairo_arc(cr, rng.Range(0, c.Width()), rng.Range(0, c.Height()), r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    layer.Blur(4);
    cairo_save(c.Cr());
    cairo_set_operator(c.Cr(), CAIRO_OPERATOR_ADD);
    cairo_set_source_surface(c.Cr(), layer.Surface(), 0, 0);
    cairo_paint(c.Cr());
    cairo_restore(c.Cr());
}

void LanternRelease(Canvas& c) {
    // A close-up of Akari on the festival pier, the harbour behind her out
    // of focus, the lantern she is about to float glowing in front.
    PaintHarbour(c, HarbourMood::Festival);
    c.Blur(12);
    Bokeh(c, 60, Hex(0xFFA850, 0.35), 8, 26, 802);
    LitFigure(c, Who::Akari, {Eyes::Smile, Brows::Soft, Mouth::Smile, 0.5, false}, 420, -60, 1.55, Hex(0xFFB060), 0.22);
    cairo_t* cr = c.Cr();
    Glow(cr, 300, 640, 520, Hex(0xFF9A40, 0.5));
    PaintFloatingLantern(cr, 300, 760, 220, 1.0);
    FinishPlace(c, 801, 0.4);
}

void MioInTheSea(Canvas& c) {
    cairo_t* cr = c.Cr();
    c.VerticalGradient({{0, Hex(0x02051A)}, {0.5, Hex(0x101A48)}, {0.6, Hex(0x2A3468)}});
    PaintStars(c, 400, 650, 811, 1.0);
    // The full moon stands behind her head like a halo.
    PaintMoon(c, 640, 300, 150, 0.8);
    PaintSea(c, 430, Hex(0x2A3466), Hex(0x03080F), 812);
    PaintLightColumn(c, 640, 431, 720, 90, Hex(0xFFF2D8, 0.6), 813);
    // Mio stands in the water to her waist: her figure fades into the sea.
    Canvas fig(kFigureWidth, kFigureHeight);
    DrawFigure(fig, Who::Mio, {Eyes::HalfLid, Brows::Soft, Mouth::Smile, 0.1, false});
    cairo_t* fr = fig.Cr();
    cairo_save(fr);
    cairo_set_operator(fr, CAIRO_OPERATOR_ATOP);
    SetLinear(fr, 0, 0, kFigureWidth, 0, {{0, Hex(0x0A1440, 0.55)}, {0.5, Hex(0x8090D0, 0.2)}, {1, Hex(0x0A1440, 0.55)}});
    cairo_paint(fr);
    cairo_set_operator(fr, CAIRO_OPERATOR_DEST_OUT);
    SetLinear(fr, 0, 520, 0, 640, {{0, Hex(0, 0)}, {1, Hex(0, 1)}});
    cairo_paint(fr);
    cairo_restore(fr);
    c.Draw(fig, 640 - kFigureWidth * 0.55, 60, 1.1);
    SetColour(cr, Hex(0xFFF0D8, 0.5));
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < 4; ++i) {
        Ellipse(cr, 640, 640 + i * 14, 120 + i * 50, 8 + i * 4);
        cairo_stroke(cr);
    }
    FinishPlace(c, 814, 0.55);
}

void TwoLights(Canvas& c) {
    // Dawn on the beach: Akari close, the sun rising behind her shoulder.
    PaintShore(c);
    c.Blur(10);
    cairo_t* cr = c.Cr();
    Glow(cr, 760, 400, 520, Hex(0xFFE8B0, 0.55));
    Bokeh(c, 30, Hex(0xFFF0D0, 0.25), 6, 22, 822);
    LitFigure(c, Who::Akari, {Eyes::Smile, Brows::Soft, Mouth::Grin, 0.7, true}, 240, -40, 1.5, Hex(0xFFD8A0), 0.2);
    PaintSkyLantern(cr, 1040, 260, 70, 1.0);
    PaintSkyLantern(cr, 1150, 160, 40, 0.9);
    FinishPlace(c, 821, 0.3);
}

void BeyondTheTide(Canvas& c) {
    PaintOpenSea(c);
    cairo_t* cr = c.Cr();
    // The moon's path runs bright out to sea; Mio walks away along it,
    // dark against the light, from the bow of our boat.
    PaintLightColumn(c, 880, 382, 720, 60, Hex(0xFFF4DC, 0.7), 832);
    for (int i = 0; i < 26; ++i) {
        const double t = i / 26.0;
        PaintFloatingLantern(cr, 880 + 140 * std::sin(i * 1.7) * (1 - t * 0.5), 392 + 150 * t * t, 4 + 14 * t * t, 1.0);
    }
    LitFigure(c, Who::Mio, {Eyes::Smile, Brows::Soft, Mouth::Smile, 0.2, false}, 880 - 0.3 * kFigureWidth / 2, 300, 0.3,
              Hex(0x060A1C), 0.75);
    Glow(cr, 880, 330, 90, Hex(0xC8D8FF, 0.25));
    FinishPlace(c, 831, 0.5);
}

using Painter = void (*)(Canvas&);
const Painter kEvents[] = {LanternRelease, MioInTheSea, TwoLights, BeyondTheTide};
const char* const kEventFiles[] = {"ev01.bmp", "ev02.bmp", "ev03.bmp", "ev04.bmp"};

template <int I>
void EventJob(GameFolder& out) {
    Canvas c(1280, 720);
    kEvents[I](c);
    out.Picture24(kEventFiles[I], c);
}

// A 768 x 432 sheet of 256 x 144 thumbnails, three to a row.
void ThumbnailSheet(GameFolder& out, const char* file, const std::vector<Painter>& scenes) {
    Canvas sheet(768, 432);
    sheet.Fill(Hex(0x0A1030));
    for (size_t i = 0; i < scenes.size() && i < 9; ++i) {
        Canvas full(1280, 720);
        scenes[i](full);
        sheet.Draw(full, double(i % 3) * 256, double(i / 3) * 144, 0.2);
        ui::Rim(sheet.Cr(), double(i % 3) * 256 - 4, double(i / 3) * 144 - 4, 264, 152, 6, 0.8);
    }
    out.Picture24(file, sheet);
}

void CgThumbnails(GameFolder& out) {
    ThumbnailSheet(out, "cgm000.bmp", {LanternRelease, MioInTheSea, TwoLights, BeyondTheTide});
}

void ArrivalScene(Canvas& c) { PaintHarbour(c, HarbourMood::Night); }
void WorkshopScene(Canvas& c) {
    PaintWorkshop(c);
    LitFigure(c, Who::Souji, {Eyes::Smile, Brows::Soft, Mouth::Laugh, 0, false}, 360, 0, 1.0, Hex(0xFFB060), 0.1);
}
void StormScene(Canvas& c) { PaintHarbour(c, HarbourMood::Storm); }

void SceneThumbnails(GameFolder& out) {
    ThumbnailSheet(out, "hm000.bmp", {ArrivalScene, WorkshopScene, StormScene, LanternRelease});
}

// The picture shown for a locked thumbnail.
void Locked(GameFolder& out, const char* file) {
    Canvas c(256, 144);
    cairo_t* cr = c.Cr();
    ui::Panel(cr, 0, 0, 256, 144, 8, 0.95);
    PaintHangingLantern(cr, 128, 64, 34, Hex(0x505468), 0.0);
    TextStyle s;
    s.face = Face::Mincho;
    s.size = 14;
    s.fill = WithAlpha(ui::kRim, 0.7);
    s.tracking = 6;
    DrawText(cr, "まだ見ぬ灯", 128, 122, s, Align::Centre);
    out.Picture32(file, c);
}

void LockedPictures(GameFolder& out) {
    Locked(out, "cgm_no.abm");
    Locked(out, "hm_no.abm");
}

}  // namespace

void AddEventJobs(std::vector<Job>& jobs) {
    jobs.insert(jobs.end(), {EventJob<0>, EventJob<1>, EventJob<2>, EventJob<3>, CgThumbnails, SceneThumbnails, LockedPictures});
}
