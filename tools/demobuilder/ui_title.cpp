// The title screen (its picture, the logo and the menu buttons) and the
// two brand-logo pictures shown at start-up.
#include <cmath>

#include "tools/demobuilder/art.h"
#include "tools/demobuilder/places.h"
#include "tools/demobuilder/scenery.h"
#include "tools/demobuilder/ui.h"

namespace {

// Paints the harbour first and lays the shade over it. With the two steps swapped, the shade would
// lie under the scenery.
void TitlePicture(GameFolder& out) {
    Canvas c(1280, 720);
    PaintHarbour(c, HarbourMood::Title);
    // Darken the right side a little where the menu stands.
    SetLinear(c.Cr(), 760, 0, 1280, 0, {{0, Hex(0x050818, 0)}, {1, Hex(0x050818, 0.45)}});
    // Paints with the gradient set just above, so the two calls belong together. Its alpha climbs
    // from 0 at x = 760 to 0.45 at x = 1280, about 0.225 halfway at x = 1020.
    cairo_paint(c.Cr());
    out.Packed24("title_bg.cmp", c);
}

// Everything is laid out around x = 360, half of the 720 px canvas, so a change of width means
// moving all the x values below.
void TitleLogo(GameFolder& out) {
    // Room above the letters for the lantern's light, so it is not cut.
    Canvas c(720, 300);
    cairo_t* cr = c.Cr();
    // All later y values are 50 px lower on the canvas: the big letters' baseline of 128 lands on
    // row 178, and the last line's 222 on row 272 of 300.
    cairo_translate(cr, 0, 50);
    TextStyle big;
    big.face = Face::Mincho;
    big.size = 92;
    big.fill = Hex(0xFFF2D6);
    big.glow = 26;
    big.glowColour = Hex(0xFF9A40, 0.5);
    big.outline = 1.5;
    big.outlineColour = Hex(0x7A4A20, 0.8);
    big.tracking = 2;
    DrawText(cr, "LanternTide", 360, 128, big, Align::Centre);
    // A lantern hanging from the crossbar of the T, and the subtitle.
    PaintHangingLantern(cr, 418, 40, 26, Hex(0xE8643A), 1.0);
    TextStyle sub;
    sub.face = Face::Mincho;
    sub.size = 26;
    sub.fill = Hex(0xF0E0C0);
    sub.tracking = 10;
    sub.glow = 8;
    sub.glowColour = Hex(0xFFA050, 0.35);
    DrawText(cr, "灯の還る港", 360, 190, sub, Align::Centre);
    // The two waves mirror each other around x = 360. They cover 90 to 220 and 500 to 630, which
    // leaves 280 px between them for the subtitle; a longer subtitle or wider tracking needs
    // shorter waves.
    ui::WaveLine(cr, 90, 181, 130, WithAlpha(ui::kRim, 0.85));
    ui::WaveLine(cr, 500, 181, 130, WithAlpha(ui::kRim, 0.85));
    TextStyle tiny;
    tiny.face = Face::Mincho;
    tiny.size = 13;
    tiny.fill = WithAlpha(ui::kRim, 0.9);
    tiny.tracking = 6;
    DrawText(cr, "ランタンタイド", 360, 222, tiny, Align::Centre);
    out.Picture32("title_logo.abm", c);
}

// Menu buttons of the title: 260 x 48 cells, normal / hover / pressed.
void TitleButton(GameFolder& out, const char* file, const char* label) {
    // One canvas holds the three cells on top of each other, 144 px in all. The factor 3 must
    // match the number of looks passed to Cells.
    Canvas c(260, 48 * 3);
    ui::Cells(c, 0, 0, 260, 48, {ui::Look::Normal, ui::Look::Hover, ui::Look::Pressed},
              [&](cairo_t* cr, ui::Look look, double x, double y, double w, double h) {
                  // Covers hover and pressed alike, so code below that differs between those two
                  // has to test for Pressed itself.
                  const bool lit = look != ui::Look::Normal;
                  if (lit) {
                      ui::HoverLight(cr, x, y, w, h, look == ui::Look::Pressed ? 1.3 : 1.0);
                      // Drawn after the light so that it stands in front of it. The normal cell
                      // has no lantern, only the space for it left of the label.
                      PaintHangingLantern(cr, x + 34, y + h / 2, 16, Hex(0xE8643A), 1.0);
                  }
                  TextStyle s;
                  s.face = Face::Mincho;
                  s.size = 25;
                  s.tracking = 6;
                  // Pressed is tested before lit, because a pressed cell is lit too and would
                  // otherwise turn white like the hovered one.
                  s.fill = look == ui::Look::Pressed ? Hex(0xFFC878) : lit ? Hex(0xFFFFFF) : ui::kText;
                  s.outline = 1.5;
                  s.outlineColour = Hex(0x060818, 0.8);
                  s.glow = lit ? 10 : 0;
                  s.glowColour = Hex(0xFFA050, 0.5);
                  // The box starts 10 px further right and is 10 px narrower, so its right edge
                  // stays on the cell's. The pressed label sits 1 px lower.
                  DrawTextInBox(cr, label, x + 10, y + (look == ui::Look::Pressed ? 1 : 0), w - 10, h, s);
                  SetColour(cr, WithAlpha(ui::kRim, lit ? 0.9 : 0.35));
                  cairo_set_line_width(cr, 1);
                  cairo_move_to(cr, x + 70, y + h - 5);
                  cairo_line_to(cr, x + w - 50, y + h - 5);
                  cairo_stroke(cr);
              });
    out.Picture32(file, c);
}

void TitleButtons(GameFolder& out) {
    TitleButton(out, "tb_start.abm", "はじめから");
    TitleButton(out, "tb_load.abm", "つづきから");
    TitleButton(out, "tb_gallery.abm", "おもいで");
    TitleButton(out, "tb_scene.abm", "かいそう");
    TitleButton(out, "tb_music.abm", "おんがく");
    TitleButton(out, "tb_ending.abm", "けつまつ");
    TitleButton(out, "tb_status.abm", "ゆくえ");
    TitleButton(out, "tb_config.abm", "せってい");
    TitleButton(out, "tb_exit.abm", "おわる");
}

// The maker's mark: a lantern over the word "morvi", and a notice card.
void BrandLogo(GameFolder& out) {
    // Both cards have a canvas of their own and are written separately, so nothing drawn on the
    // first shows on the second.
    Canvas c(1280, 720);
    c.Fill(Hex(0x04050C));
    cairo_t* cr = c.Cr();
    // The glow goes down before the lantern, so the light lies behind it.
    Glow(cr, 640, 300, 300, Hex(0xFF9A40, 0.25));
    PaintHangingLantern(cr, 640, 290, 70, Hex(0xE8643A), 1.0);
    TextStyle s;
    s.face = Face::Mincho;
    s.size = 54;
    s.fill = Hex(0xF4EAD6);
    s.tracking = 18;
    s.glow = 12;
    s.glowColour = Hex(0xFFA050, 0.35);
    DrawText(cr, "morvi", 640, 450, s, Align::Centre);
    TextStyle small;
    small.face = Face::Mincho;
    small.size = 15;
    small.fill = WithAlpha(ui::kRim, 0.85);
    small.tracking = 8;
    DrawText(cr, "LANTERN WORKS", 640, 486, small, Align::Centre);
    out.Packed24("ld_logo.cmp", c);

    Canvas n(1280, 720);
    n.Fill(Hex(0x04050C));
    cairo_t* nr = n.Cr();
    ui::Heading(nr, "LanternTide", 640, 300, 34);
    TextStyle body;
    body.face = Face::Mincho;
    body.size = 20;
    body.fill = Hex(0xE8E0D0);
    body.tracking = 3;
    DrawText(nr, "この物語はフィクションです。", 640, 380, body, Align::Centre);
    DrawText(nr, "登場する人物・地名は実在のものとは関係ありません。", 640, 414, body, Align::Centre);
    // Copies the body style, so face and tracking follow any later change to it; only size and
    // colour differ.
    TextStyle hint = body;
    hint.size = 15;
    hint.fill = WithAlpha(ui::kRim, 0.8);
    DrawText(nr, "音の出る環境でお楽しみください", 640, 480, hint, Align::Centre);
    out.Packed24("ld_logo2.cmp", n);
}

}  // namespace

// Appends to the list and keeps the jobs already in it. The painters have internal linkage, so a
// new one in this file runs only once it is named here.
void AddTitleJobs(std::vector<Job>& jobs) { jobs.insert(jobs.end(), {TitlePicture, TitleLogo, TitleButtons, BrandLogo}); }
