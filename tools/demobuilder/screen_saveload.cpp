// The save and load screens (background, button sheet 686 x 426, panel
// 374 x 311) and the yes/no prompt pictures, which share the panel layout:
// the panel's top 374 x 194, then yes and no (118 x 39 each) in rows for
// normal, hover and pressed.
#include <string>

#include "tools/demobuilder/art.h"
#include "tools/demobuilder/scenery.h"
#include "tools/demobuilder/ui.h"

namespace {

// The load flag picks the titles and the file name and adds the quick save label; the rest is the
// same for both screens.
void Background(GameFolder& out, bool load) {
    Canvas c(1280, 720);
    ui::ScreenBackground(c, load ? "ロード" : "セーブ", load ? "LOAD" : "SAVE");
    cairo_t* cr = c.Cr();
    // The thumbnail window at (11, 118) 640 x 360, empty until a slot is hovered.
    ui::Panel(cr, 3, 110, 656, 376, 10, 0.9);
    SetColour(cr, Hex(0x060918));
    // The panel under this window reaches 8 px past it on each side (3 = 11 - 8, 656 = 640 + 16).
    // The window is filled after the panel so that only the panel's border frames it.
    cairo_rectangle(cr, 11, 118, 640, 360);
    cairo_fill(cr);
    // 331 is the middle of the window, 11 + 640 / 2, and the hint below is centred on it too.
    PaintHangingLantern(cr, 331, 280, 60, Hex(0x3A4058), 0.0);
    TextStyle hint;
    hint.face = Face::Mincho;
    hint.size = 16;
    hint.fill = WithAlpha(ui::kRim, 0.6);
    hint.tracking = 6;
    DrawText(cr, "記録を選ぶと、その場面が映ります", 331, 400, hint, Align::Centre);
    // The column of slots on the right sits on a darker band.
    SetColour(cr, Hex(0x04060F, 0.45));
    RoundRect(cr, 665, 96, 604, 614, 12);
    cairo_fill(cr);
    if (load) {
        TextStyle label;
        label.face = Face::Mincho;
        label.size = 17;
        label.fill = ui::kText;
        label.tracking = 4;
        DrawText(cr, "クイックセーブ", 30, 522, label);
        ui::WaveLine(cr, 190, 516, 410, WithAlpha(ui::kRim, 0.6));
    }
    out.Packed24(load ? "load_bk.cmp" : "save_bk.cmp", c);
}

// Has the parameters of a cell painter, so Sheet hands it to ui::Cells directly. Hover and pressed
// share plate, rim and lantern; only the strength of the light, 0.7 or 1.2, tells them apart.
void Slot(cairo_t* cr, ui::Look look, double x, double y, double w, double h) {
    const bool lit = look != ui::Look::Normal;
    RoundRect(cr, x + 2, y + 2, w - 4, h - 4, 8);
    // The gradient is set in canvas coordinates, so it has to start at the cell's own y; one from
    // 0 to h would fit only the topmost cell.
    SetLinear(cr, 0, y, 0, y + h,
              {{0, lit ? Hex(0x28305E, 0.95) : Hex(0x161C40, 0.9)}, {1, lit ? Hex(0x1A1E44, 0.95) : Hex(0x0C1028, 0.9)}});
    cairo_fill(cr);
    // The light covers the left 60 percent of the slot, about 350 of 584 px.
    if (lit) ui::HoverLight(cr, x, y, w * 0.6, h, look == ui::Look::Pressed ? 1.2 : 0.7);
    SetColour(cr, WithAlpha(ui::kRim, lit ? 0.95 : 0.55));
    cairo_set_line_width(cr, 1.2);
    RoundRect(cr, x + 4.5, y + 4.5, w - 9, h - 9, 6);
    cairo_stroke(cr);
    // The lantern mark ahead of the label (text starts 56 px in).
    PaintHangingLantern(cr, x + 28, y + h / 2, 22, look == ui::Look::Normal ? Hex(0x8A4A3A) : Hex(0xE8643A),
                        look == ui::Look::Normal ? 0.2 : 1.0);
}

// number is what gets printed, counted from 1. Because of this extra parameter Sheet wraps the
// function in a lambda that holds the number.
void Tab(cairo_t* cr, ui::Look look, double x, double y, double w, double h, int number) {
    // A paper slip hanging from the top edge.
    const bool lit = look != ui::Look::Normal;
    cairo_move_to(cr, x + 4, y);
    cairo_line_to(cr, x + w - 4, y);
    cairo_line_to(cr, x + w - 4, y + h - 12);
    cairo_line_to(cr, x + w / 2, y + h - 4);
    cairo_line_to(cr, x + 4, y + h - 12);
    cairo_close_path(cr);
    SetLinear(cr, 0, y, 0, y + h,
              {{0, look == ui::Look::Pressed ? Hex(0xE07A3A) : lit ? Hex(0xF4E4C4) : Hex(0xC8B898)},
               {1, look == ui::Look::Pressed ? Hex(0xB0501E) : lit ? Hex(0xE0C8A0) : Hex(0x9A8A70)}});
    // Keeps the path for the outline. A plain fill would clear it and the stroke below would draw
    // nothing.
    cairo_fill_preserve(cr);
    SetColour(cr, Hex(0x3A2A1A, 0.8));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    TextStyle s;
    s.face = Face::Mincho;
    s.size = number >= 10 ? 15 : 19;
    s.fill = look == ui::Look::Pressed ? Hex(0xFFFFFF) : Hex(0x2A1A10);
    // The box starts 8 px down and is 24 px shorter than the cell, so in an 84 px tab the number
    // is centred at 38 instead of 42, allowing for the pointed end.
    DrawTextInBox(cr, std::to_string(number), x, y + 8, w, h - 24, s);
}

void NewMark(cairo_t* cr, double x, double y) {
    // The radius is half the height of 14, which makes the ends full half circles.
    RoundRect(cr, x, y + 1, 40, 14, 7);
    SetColour(cr, Hex(0xE8643A));
    cairo_fill(cr);
    TextStyle s;
    s.face = Face::Gothic;
    s.size = 10;
    s.fill = Hex(0xFFFFFF);
    s.tracking = 1;
    DrawTextInBox(cr, "NEW", x, y + 1, 40, 14, s);
}

// The parts fit without gaps: three slots of 58 end at 174, where tabs and back button start, and
// three looks of 84 end at 426. Ten tabs take 420 px, and 266 more make 686.
void Sheet(GameFolder& out, const char* file) {
    Canvas c(686, 426);
    // Cells stacks the looks in list order, so reordering the list would swap the pictures in the
    // sheet.
    ui::Cells(c, 0, 0, 584, 58, {ui::Look::Normal, ui::Look::Hover, ui::Look::Pressed}, Slot);
    NewMark(c.Cr(), 584, 0);
    for (int k = 0; k < 10; ++k)
        ui::Cells(c, 42 * k, 174, 42, 84, {ui::Look::Normal, ui::Look::Hover, ui::Look::Pressed},
                  [k](cairo_t* cr, ui::Look look, double x, double y, double w, double h) { Tab(cr, look, x, y, w, h, k + 1); });
    ui::Cells(c, 420, 174, 266, 84, {ui::Look::Normal, ui::Look::Hover, ui::Look::Pressed},
              [](cairo_t* cr, ui::Look look, double x, double y, double w, double h) {
                  ui::TextButton(cr, look, x + 8, y + 12, w - 16, h - 24, "もどる", 24, true);
              });
    out.Picture32(file, c);
}

// The panel of a question with its two buttons.
void Panel(GameFolder& out, const char* file, const std::string& question, bool commentBox) {
    // The height is the 194 px panel plus three button rows of 39, 194 + 117 = 311.
    Canvas c(374, 311);
    cairo_t* cr = c.Cr();
    ui::Panel(cr, 0, 0, 374, 194, 14, 0.96);
    TextStyle q;
    q.face = Face::Mincho;
    q.size = 21;
    q.fill = ui::kText;
    q.tracking = 2;
    // With a comment box the question moves up from 82 to 58 and the wave line from 102 to 70,
    // which leaves the space from 79 downwards to the box.
    DrawText(cr, question, 187, commentBox ? 58 : 82, q, Align::Centre);
    ui::WaveLine(cr, 117, commentBox ? 70 : 102, 140, WithAlpha(ui::kRim, 0.6));
    if (commentBox) {
        // The comment box lies over (59, 81) 256 x 24.
        SetColour(cr, Hex(0xF8F2E6, 0.95));
        // 2 px larger than the box on every side (57 = 59 - 2, 260 = 256 + 4), so a pale margin
        // stays visible around it.
        cairo_rectangle(cr, 57, 79, 260, 28);
        cairo_fill(cr);
        SetColour(cr, WithAlpha(ui::kRim, 0.9));
        cairo_set_line_width(cr, 1);
        // Half-pixel coordinates put the 1 px line on whole pixels just around the fill.
        cairo_rectangle(cr, 56.5, 78.5, 261, 29);
        cairo_stroke(cr);
        TextStyle hint;
        hint.face = Face::Gothic;
        hint.size = 11;
        hint.fill = WithAlpha(ui::kTextDim, 0.9);
        DrawText(cr, "ひとこと（Tab で入力）", 59, 124, hint);
    }
    const ui::Look looks[] = {ui::Look::Normal, ui::Look::Hover, ui::Look::Pressed};
    for (int row = 0; row < 3; ++row) {
        // Column 0 is yes and column 1 is no, while the row picks the look: the pressed no lies at
        // (118, 272).
        for (int b = 0; b < 2; ++b) {
            // The clip keeps a lit button's glow out of the cells beside and below it, and the
            // restore lifts it for the next cell.
            cairo_save(cr);
            cairo_rectangle(cr, b * 118, 194 + row * 39, 118, 39);
            cairo_clip(cr);
            ui::TextButton(cr, looks[row], b * 118, 194 + row * 39, 118, 39, b == 0 ? "はい" : "いいえ", 18, true);
            cairo_restore(cr);
        }
    }
    out.Picture32(file, c);
}

// Only the save question asks for the comment box; the other panels pass false.
void SaveScreen(GameFolder& out) {
    Background(out, false);
    Sheet(out, "save_cp.abm");
    Panel(out, "save_yn.abm", "ここに記録しますか？", true);
}

void LoadScreen(GameFolder& out) {
    Background(out, true);
    Sheet(out, "load_cp.abm");
    Panel(out, "load_yn.abm", "この記録から始めますか？", false);
}

// These four pictures differ only in file name and question, and they need no background or sheet
// of their own.
void Prompts(GameFolder& out) {
    Panel(out, "qload_yn.abm", "クイックロードしますか？", false);
    Panel(out, "end_yn.abm", "ゲームを終了しますか？", false);
    Panel(out, "title_yn.abm", "タイトルに戻りますか？", false);
    Panel(out, "cfini_yn.abm", "設定を初期化しますか？", false);
}

}  // namespace

// Each job makes a whole set of files: SaveScreen and LoadScreen three each, Prompts four.
void AddSaveLoadJobs(std::vector<Job>& jobs) { jobs.insert(jobs.end(), {SaveScreen, LoadScreen, Prompts}); }
