// The configuration screen: two page backgrounds whose labels sit beside
// the controls' fixed places, and the button sheet (530 x 358) with the
// radio marks, slider knobs, switches, font arrows, tabs and the two big
// buttons.
#include <cmath>
#include <string>

#include "tools/demobuilder/art.h"
#include "tools/demobuilder/scenery.h"
#include "tools/demobuilder/ui.h"

namespace {

// Returned by value, so each caller can change the size or colour of its own copy without touching
// the other labels.
TextStyle LabelStyle(double size = 18) {
    TextStyle s;
    s.face = Face::Mincho;
    s.size = size;
    s.fill = ui::kText;
    s.tracking = 2;
    return s;
}

// A row heading at the left of a column, vertically on the control's row.
void RowLabel(cairo_t* cr, const std::string& text, double x, double controlY, double controlH = 26) {
    // The baseline sits 6 below the middle of the control. With the default height of 26 and
    // controlY 159 it is 159 + 13 + 6 = 178, the same baseline Choice gets from radioY + 19, so
    // heading and choices read as one line. Sliders pass 31 to keep their own middle.
    DrawText(cr, text, x, controlY + controlH / 2 + 6, LabelStyle());
}

// Radio choices: the label follows each mark.
void Choice(cairo_t* cr, const std::string& text, double radioX, double radioY) {
    // The mark's cell is 26 wide on the sheet, so starting the text at + 32 leaves a gap of 6
    // beside it.
    TextStyle s = LabelStyle(15);
    s.fill = Hex(0xE0D8C8);
    DrawText(cr, text, radioX + 32, radioY + 19, s);
}

// Paints only the groove and its end words; the knob itself comes from Sheet. A null word is
// skipped, as the voice sliders on the second page need.
void Track(cairo_t* cr, double x, double y, double travel, const char* left, const char* right) {
    // The knob (12 x 31) slides with its left edge from x to x + travel.
    const double cy = y + 15.5;
    // The extra 12 is the knob's width, so at full travel its right edge meets the groove's end: x
    // 298 with travel 251 gives a groove from 298 to 561.
    RoundRect(cr, x, cy - 3, travel + 12, 6, 3);
    SetColour(cr, Hex(0x05081A, 0.9));
    cairo_fill_preserve(cr);
    SetColour(cr, WithAlpha(ui::kRim, 0.6));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    TextStyle s = LabelStyle(12);
    s.fill = ui::kTextDim;
    if (left) DrawText(cr, left, x, y + 44, s);
    if (right) DrawText(cr, right, x + travel + 12, y + 44, s, Align::Right);
}

// Fill and rim share one rectangle and corner radius, so they must change together. Call it before
// the labels, or the dark fill would dim them.
void Section(cairo_t* cr, double x, double y, double w, double h) {
    SetColour(cr, Hex(0x04060F, 0.45));
    RoundRect(cr, x, y, w, h, 12);
    cairo_fill(cr);
    ui::Rim(cr, x, y, w, h, 12, 0.45);
}

// Coordinates passed to Choice and Track are the top left corner of the control, not of the words.
// Moving a control means moving its label by the same amount.
void PageZero(GameFolder& out) {
    Canvas c(1280, 720);
    ui::ScreenBackground(c, "せってい", "CONFIG");
    cairo_t* cr = c.Cr();
    Section(cr, 40, 130, 600, 470);
    Section(cr, 670, 130, 580, 470);
    RowLabel(cr, "画面", 64, 159);
    Choice(cr, "ウィンドウ", 302, 159);
    Choice(cr, "全画面", 447, 159);
    RowLabel(cr, "画面効果", 64, 235);
    Choice(cr, "あり", 307, 235);
    Choice(cr, "なし", 457, 235);
    RowLabel(cr, "文字の速さ", 64, 311);
    Choice(cr, "遅い", 255, 311);
    Choice(cr, "普通", 347, 311);
    Choice(cr, "速い", 441, 311);
    Choice(cr, "瞬間", 534, 311);
    RowLabel(cr, "オート", 64, 458, 31);
    Track(cr, 298, 458, 251, "ゆっくり", "はやく");
    RowLabel(cr, "書体", 64, 536, 30);
    SetColour(cr, Hex(0x05081A, 0.9));
    cairo_rectangle(cr, 276, 536, 308, 40);
    cairo_fill(cr);
    SetColour(cr, WithAlpha(ui::kRim, 0.7));
    cairo_rectangle(cr, 275.5, 535.5, 309, 41);
    cairo_stroke(cr);
    RowLabel(cr, "声を止める", 700, 159);
    Choice(cr, "する", 911, 159);
    Choice(cr, "しない", 1075, 159);
    RowLabel(cr, "カーソル移動", 700, 235);
    Choice(cr, "する", 939, 235);
    Choice(cr, "しない", 1090, 235);
    RowLabel(cr, "既読のみ早送り", 700, 311);
    Choice(cr, "する", 924, 311);
    Choice(cr, "しない", 1094, 311);
    TextStyle small = LabelStyle(15);
    DrawText(cr, "ウィンドウの濃さ", 700, 392, small);
    SetColour(cr, Hex(0x05081A, 0.6));
    cairo_rectangle(cr, 688, 406, 546, 110);
    cairo_fill(cr);
    RowLabel(cr, "濃さ", 700, 533, 31);
    Track(cr, 930, 533, 251, "うすく", "こく");
    out.Packed24("cfm_bk0.cmp", c);
}

void PageOne(GameFolder& out) {
    Canvas c(1280, 720);
    ui::ScreenBackground(c, "せってい", "CONFIG");
    cairo_t* cr = c.Cr();
    Section(cr, 40, 130, 600, 470);
    Section(cr, 670, 130, 580, 470);
    const struct {
        const char* label;
        double y;
    } levels[] = {{"音楽", 156}, {"声", 233}, {"効果音", 309}};
    for (auto& l : levels) {
        RowLabel(cr, l.label, 64, l.y, 31);
        Track(cr, 298, l.y, 256, "小", "大");
    }
    RowLabel(cr, "声の間は音楽を抑える", 64, 385);
    Choice(cr, "する", 278, 385);
    Choice(cr, "しない", 439, 385);
    RowLabel(cr, "町の人の声", 64, 461);
    Choice(cr, "聞く", 307, 461);
    Choice(cr, "聞かない", 457, 461);
    RowLabel(cr, "主な人物の声", 64, 537);
    Choice(cr, "聞く", 307, 537);
    Choice(cr, "聞かない", 457, 537);
    // One slider and switch per voice: the story's three, then the rest.
    const char* names[] = {"灯", "澪", "宗次", "声 4", "声 5", "声 6", "声 7", "声 8", "声 9", "声 10", "ほかの声"};
    const double rows[] = {175, 250, 325, 400, 476, 551};
    TextStyle s = LabelStyle(13);
    for (int i = 0; i < 11; ++i) {
        const int col = i < 5 ? 0 : 1;
        // Five voices go left and six right, the right column starting again at the top: i = 4
        // takes 476, i = 5 takes 175 and i = 10 takes 551. A twelfth name would read past the end
        // of rows.
        const double y = rows[col == 0 ? i : i - 5];
        // sx is the slider's left edge and wx the switch's. A switch 44 wide from 727 ends at 771,
        // 14 short of the slider at 785; the right column keeps the same spacing.
        const double sx = col == 0 ? 785 : 1096, wx = col == 0 ? 727 : 1038;
        DrawText(cr, names[i], wx, y - 6, s);
        Track(cr, sx, y, 132, nullptr, nullptr);
    }
    out.Packed24("cfm_bk1.cmp", c);
}

// The hover light reaches 4 outside the cell, so the caller has to clip. Only the pressed look
// gets the glowing dot in the ring.
void Radio(cairo_t* cr, ui::Look look, double x, double y, double w, double h) {
    const double cx = x + w / 2, cy = y + h / 2;
    if (look != ui::Look::Normal) ui::HoverLight(cr, x - 4, y - 4, w + 8, h + 8, 0.8);
    cairo_arc(cr, cx, cy, 9, 0, 2 * M_PI);
    SetColour(cr, Hex(0x05081A, 0.95));
    cairo_fill_preserve(cr);
    SetColour(cr, WithAlpha(ui::kRim, look == ui::Look::Normal ? 0.7 : 1.0));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    if (look == ui::Look::Pressed) {
        Glow(cr, cx, cy, 12, Hex(0xFFB050, 0.8));
        SetColour(cr, Hex(0xFFD080));
        cairo_arc(cr, cx, cy, 5, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// The shading runs across the width. Hover changes only the middle stop; pressed takes that same
// bright middle and darker orange edges.
void Knob(cairo_t* cr, ui::Look look, double x, double y, double w, double h) {
    RoundRect(cr, x + 1, y + 1, w - 2, h - 2, 4);
    SetLinear(cr, x, 0, x + w, 0,
              {{0, look == ui::Look::Pressed ? Hex(0xE07A3A) : Hex(0xD8B274)},
               {0.5, look == ui::Look::Normal ? Hex(0xF4E0B0) : Hex(0xFFF4D8)},
               {1, look == ui::Look::Pressed ? Hex(0xB0501E) : Hex(0xA8844A)}});
    cairo_fill(cr);
}

// The lit flag matters only when the switch is on. Half the inset height as radius gives round
// ends: 8 for a height of 18.
void Switch(cairo_t* cr, bool on, bool lit, double x, double y, double w, double h) {
    RoundRect(cr, x + 1, y + 1, w - 2, h - 2, (h - 2) / 2);
    SetColour(cr, on ? (lit ? Hex(0xE88A3A) : Hex(0xC0642A)) : Hex(0x2A2E44));
    cairo_fill_preserve(cr);
    SetColour(cr, WithAlpha(ui::kRim, 0.8));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    TextStyle s;
    s.face = Face::Gothic;
    s.size = 10;
    s.fill = on ? Hex(0xFFFFFF) : Hex(0x9A9AB0);
    DrawTextInBox(cr, on ? "ON" : "OFF", x, y, w, h, s);
}

// Pieces are packed edge to edge, so a changed size shifts its neighbours. Three button looks of
// 84 add up to 252, where the tabs start; the tabs end at x 258, where the arrows start.
void Sheet(GameFolder& out) {
    Canvas c(530, 358);
    ui::Cells(c, 0, 0, 266, 84, {ui::Look::Normal, ui::Look::Hover, ui::Look::Pressed},
              [](cairo_t* cr, ui::Look look, double x, double y, double w, double h) {
                  ui::TextButton(cr, look, x + 8, y + 12, w - 16, h - 24, "初期化", 24, true);
              });
    ui::Cells(c, 266, 0, 266, 84, {ui::Look::Normal, ui::Look::Hover, ui::Look::Pressed},
              [](cairo_t* cr, ui::Look look, double x, double y, double w, double h) {
                  ui::TextButton(cr, look, x + 8, y + 12, w - 16, h - 24, "もどる", 24, true);
              });
    ui::Cells(c, 0, 252, 138, 35, {ui::Look::Normal, ui::Look::Hover, ui::Look::Pressed},
              [](cairo_t* cr, ui::Look look, double x, double y, double w, double h) {
                  ui::TextButton(cr, look, x, y, w, h, "画面・文字", 16, true);
              });
    ui::Cells(c, 138, 252, 120, 35, {ui::Look::Normal, ui::Look::Hover, ui::Look::Pressed},
              [](cairo_t* cr, ui::Look look, double x, double y, double w, double h) {
                  ui::TextButton(cr, look, x, y, w, h, "音", 16, true);
              });
    const ui::Look looks[] = {ui::Look::Normal, ui::Look::Hover, ui::Look::Pressed};
    for (int i = 0; i < 3; ++i) {
        for (int arrow = 0; arrow < 2; ++arrow) {
            const double x = 258 + 26 * i, y = 252 + 30 * arrow;
            cairo_t* cr = c.Cr();
            if (looks[i] != ui::Look::Normal) ui::HoverLight(cr, x, y, 26, 30, 0.9);
            SetColour(cr, looks[i] == ui::Look::Pressed ? Hex(0xFFC878) : ui::kText);
            // d mirrors the triangle: the first row points left, the second right. For i = 1,
            // arrow = 1 the cell is at 284, 282 and the tip at 303, 297.
            const double cx = x + 13, cy = y + 15, d = arrow == 0 ? -1 : 1;
            cairo_move_to(cr, cx - d * 5, cy - 8);
            cairo_line_to(cr, cx + d * 6, cy);
            cairo_line_to(cr, cx - d * 5, cy + 8);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
        // Keeps the hover light out of the next look's cell. Without the restore the clip would
        // stay and cut away the knobs and switches drawn later.
        cairo_save(c.Cr());
        cairo_rectangle(c.Cr(), 258 + 26 * i, 312, 26, 26);
        cairo_clip(c.Cr());
        Radio(c.Cr(), looks[i], 258 + 26 * i, 312, 26, 26);
        cairo_restore(c.Cr());
        Knob(c.Cr(), looks[i], 336 + 12 * i, 252, 12, 31);
    }
    Switch(c.Cr(), true, false, 372, 252, 44, 18);
    Switch(c.Cr(), true, true, 416, 252, 44, 18);
    Switch(c.Cr(), false, false, 460, 252, 44, 18);
    out.Picture32("cfm_cp.abm", c);
}

}  // namespace

// Appends, leaving jobs already in the list alone. Each of the three paints on a canvas of its
// own, so none needs another to have run first.
void AddConfigJobs(std::vector<Job>& jobs) { jobs.insert(jobs.end(), {PageZero, PageOne, Sheet}); }
