// The two galleries (background and button sheet 870 x 444 each) and the
// music room (background, button sheet 818 x 252 and the track plates
// 1088 x 1171).
#include <cmath>
#include <string>

#include "tools/demobuilder/art.h"
#include "tools/demobuilder/scenery.h"
#include "tools/demobuilder/ui.h"

namespace {

// Both galleries call this with their own file name and titles, so a frame moved here moves in
// both pictures.
void GalleryBackground(GameFolder& out, const char* file, const char* title, const char* subtitle) {
    Canvas c(1280, 720);
    ui::ScreenBackground(c, title, subtitle);
    cairo_t* cr = c.Cr();
    // Frames of the nine thumbnails at (346 + 278 col, 134 + 166 row).
    for (int i = 0; i < 9; ++i) {
        // i % 3 is the column and i / 3 the row: i = 5 gives column 2, row 1, so x = 346 + 556 =
        // 902 and y = 134 + 166 = 300.
        const double x = 346 + 278 * (i % 3), y = 134 + 166 * (i / 3);
        SetColour(cr, Hex(0x04060F, 0.6));
        cairo_rectangle(cr, x, y, 256, 144);
        cairo_fill(cr);
        ui::Rim(cr, x - 8, y - 8, 272, 160, 8, 0.7);
    }
    // A lantern column on the left where the category buttons would stand.
    for (int i = 0; i < 4; ++i) PaintHangingLantern(cr, 150, 190 + i * 110, 40, i % 2 ? Hex(0xF0E2C0) : Hex(0xC8382A), 0.8);
    out.Packed24(file, c);
}

// Ten tabs of 42 px fill x from 0 to 420, where the back button starts. Their three looks take 3 x
// 84 = 252 px downwards, so y = 192 ends at 444, the sheet's full height.
void Tabs(Canvas& c, int y) {
    for (int k = 0; k < 10; ++k) {
        ui::Cells(c, 42 * k, y, 42, 84, {ui::Look::Normal, ui::Look::Hover, ui::Look::Pressed},
                  [k](cairo_t* cr, ui::Look look, double x, double yy, double w, double h) {
                      const bool lit = look != ui::Look::Normal;
                      // A slip with a point at the bottom: the sides stop 12 px above the cell's
                      // end and the tip 4 px above it.
                      cairo_move_to(cr, x + 4, yy);
                      cairo_line_to(cr, x + w - 4, yy);
                      cairo_line_to(cr, x + w - 4, yy + h - 12);
                      cairo_line_to(cr, x + w / 2, yy + h - 4);
                      cairo_line_to(cr, x + 4, yy + h - 12);
                      cairo_close_path(cr);
                      SetColour(cr, look == ui::Look::Pressed ? Hex(0xE07A3A) : lit ? Hex(0xF4E4C4) : Hex(0xC8B898));
                      cairo_fill(cr);
                      TextStyle s;
                      s.face = Face::Mincho;
                      // k counts from 0, so k == 9 is the tab labelled "10", whose two digits need
                      // smaller type.
                      s.size = k == 9 ? 15 : 19;
                      s.fill = Hex(0x2A1A10);
                      DrawTextInBox(cr, std::to_string(k + 1), x, yy + 8, w, h - 24, s);
                  });
    }
}

// The array parameter is only a pointer, so the compiler does not check its length; callers must
// pass at least three labels.
void GallerySheet(GameFolder& out, const char* file, const char* categories[3]) {
    Canvas c(870, 444);
    for (int cat = 0; cat < 3; ++cat) {
        const ui::Look looks[] = {ui::Look::Normal, ui::Look::Hover, ui::Look::Pressed};
        // Here the looks run left to right and the categories downwards, the other way round from
        // ui::Cells, so the cells are clipped by hand. Category 1 pressed lies at (580, 64).
        for (int l = 0; l < 3; ++l) {
            // A cairo clip can only shrink until it is restored. Without the save and restore the
            // second cell would be cut to nothing.
            cairo_save(c.Cr());
            cairo_rectangle(c.Cr(), 290 * l, 64 * cat, 290, 64);
            cairo_clip(c.Cr());
            ui::TextButton(c.Cr(), looks[l], 290 * l + 10, 64 * cat + 6, 270, 52, categories[cat], 20, true);
            cairo_restore(c.Cr());
        }
    }
    Tabs(c, 192);
    ui::Cells(c, 420, 192, 266, 84, {ui::Look::Normal, ui::Look::Hover, ui::Look::Pressed},
              [](cairo_t* cr, ui::Look look, double x, double y, double w, double h) {
                  ui::TextButton(cr, look, x + 8, y + 12, w - 16, h - 24, "もどる", 24, true);
              });
    out.Picture32(file, c);
}

void Galleries(GameFolder& out) {
    GalleryBackground(out, "cgm_bk0.cmp", "おもいで", "GALLERY");
    GalleryBackground(out, "hm_bk0.cmp", "かいそう", "SCENES");
    const char* cg[3] = {"港の灯", "海の灯", "ほかの灯"};
    const char* hm[3] = {"第一夜", "第二夜", "第三夜"};
    GallerySheet(out, "cgm_cp.abm", cg);
    GallerySheet(out, "hm_cp.abm", hm);
}

// In plate order: the first seven titles fill the left column, the rest the right. TrackPlates
// reads all 14, and a missing entry would be a null pointer.
const char* const kTracks[14] = {"灯の港",   "潮騒の朝",   "灯籠通り", "工房の午後", "月の海",   "嵐の前", "夜の雨",
                                 "澪のうた", "灯のうた", "帰り道",   "灯流し",     "潮の彼方", "夜明け", "還る灯"};

void MusicBackground(GameFolder& out) {
    Canvas c(1280, 720);
    ui::ScreenBackground(c, "おんがく", "MUSIC");
    cairo_t* cr = c.Cr();
    SetColour(cr, Hex(0x04060F, 0.45));
    RoundRect(cr, 36, 100, 1208, 412, 14);
    cairo_fill(cr);
    ui::Rim(cr, 36, 100, 1208, 412, 14, 0.5);
    out.Packed24("bgmm_bk.cmp", c);
}

// The mode buttons end at 3 x 184 = 552, where the back button begins; its width of 266 makes 818
// and its three looks of 84 make 252.
void MusicSheet(GameFolder& out) {
    Canvas c(818, 252);
    const char* modes[3] = {"つづけて", "くりかえし", "とめる"};
    // The painter refers to m and modes by reference, which holds because Cells calls it before
    // returning.
    for (int m = 0; m < 3; ++m)
        ui::Cells(c, 184 * m, 0, 184, 64, {ui::Look::Normal, ui::Look::Hover, ui::Look::Pressed},
                  [&](cairo_t* cr, ui::Look look, double x, double y, double w, double h) {
                      ui::TextButton(cr, look, x + 4, y + 6, w - 8, h - 12, modes[m], 18, true);
                  });
    ui::Cells(c, 552, 0, 266, 84, {ui::Look::Normal, ui::Look::Hover, ui::Look::Pressed},
              [](cairo_t* cr, ui::Look look, double x, double y, double w, double h) {
                  ui::TextButton(cr, look, x + 8, y + 12, w - 16, h - 24, "もどる", 24, true);
              });
    out.Picture32("bgmm_cp.abm", c);
}

// Track plates 544 x 48 at rows 0, 55, 113, 169, 227, 283, 341 of each
// column; hover looks 391 lower, playing looks 782 lower.
void TrackPlates(GameFolder& out) {
    Canvas c(1088, 1171);
    // The steps between rows vary from 55 to 58 px, so they are a table and not a product. The
    // last plate ends at 341 + 48 = 389, inside the 391 px step between looks.
    const int rows[7] = {0, 55, 113, 169, 227, 283, 341};
    const ui::Look looks[3] = {ui::Look::Normal, ui::Look::Hover, ui::Look::Pressed};
    cairo_t* cr = c.Cr();
    for (int t = 0; t < 14; ++t) {
        // No clip is set around a plate, so anything drawn past its 544 x 48 would show up in a
        // neighbouring picture.
        for (int l = 0; l < 3; ++l) {
            // The integer division picks the column before it is multiplied: t = 9, l = 1 gives x
            // = 544 and y = 113 + 391 = 504.
            const double x = (t / 7) * 544, y = rows[t % 7] + 391 * l;
            const bool lit = looks[l] != ui::Look::Normal;
            RoundRect(cr, x + 4, y + 3, 536, 42, 8);
            SetColour(cr, looks[l] == ui::Look::Pressed ? Hex(0x3A2418) : lit ? Hex(0x24285A) : Hex(0x121838));
            cairo_fill(cr);
            // The light spans only the left 380 px, clear of the lantern that a pressed plate
            // carries at 508.
            if (lit) ui::HoverLight(cr, x, y, 380, 48, looks[l] == ui::Look::Pressed ? 1.1 : 0.7);
            SetColour(cr, WithAlpha(ui::kRim, lit ? 0.9 : 0.5));
            cairo_set_line_width(cr, 1);
            RoundRect(cr, x + 6.5, y + 5.5, 531, 37, 6);
            cairo_stroke(cr);
            TextStyle num;
            num.face = Face::Mincho;
            num.size = 18;
            num.fill = WithAlpha(ui::kRim, 0.95);
            // Room for two digits and the terminating zero; track 1 becomes "01".
            char n[4];
            std::snprintf(n, sizeof n, "%02d", t + 1);
            DrawText(cr, n, x + 30, y + 31, num);
            TextStyle name;
            name.face = Face::Mincho;
            name.size = 20;
            name.tracking = 4;
            name.fill = looks[l] == ui::Look::Pressed ? Hex(0xFFC878) : lit ? Hex(0xFFFFFF) : ui::kText;
            DrawText(cr, kTracks[t], x + 80, y + 32, name);
            if (looks[l] == ui::Look::Pressed) PaintHangingLantern(cr, x + 508, y + 24, 18, Hex(0xE8643A), 1.0);
        }
    }
    out.Picture32("bgmm000.abm", c);
}

}  // namespace

void AddGalleryJobs(std::vector<Job>& jobs) { jobs.insert(jobs.end(), {Galleries, MusicBackground, MusicSheet, TrackPlates}); }
