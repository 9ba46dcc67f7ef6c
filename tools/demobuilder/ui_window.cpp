// The message window and what belongs to it: the frame "msgwnd1" (1040 x
// 213, the panel below a strip left free for the name plate), the plate
// "namewnd1" with its cell "namecell1", the cell "msgcell1", the two
// prompt icons (square cells stacked), the window's own buttons and the
// text-log page with its five buttons.
#include <cmath>

#include "tools/demobuilder/art.h"
#include "tools/demobuilder/scenery.h"
#include "tools/demobuilder/ui.h"

namespace {

constexpr int kWindowW = 1040, kWindowH = 213;
constexpr int kPanelTop = 52;
constexpr int kPlateW = 300, kPlateH = 52;

void PaintWindowFrame(Canvas& c) {
    cairo_t* cr = c.Cr();
    ui::Panel(cr, 2, kPanelTop, kWindowW - 4, kWindowH - kPanelTop - 2, 16, 1.0);
    // Waves across the lower corners, and a lantern mark on the right.
    cairo_save(cr);
    RoundRect(cr, 2, kPanelTop, kWindowW - 4, kWindowH - kPanelTop - 2, 16);
    cairo_clip(cr);
    SetColour(cr, Hex(0x8AA0E0, 0.07));
    cairo_set_line_width(cr, 1.2);
    for (int i = 0; i < 5; ++i) {
        for (int k = 0; k < 16; ++k) {
            const double x = k * 70 + (i % 2) * 35, y = kWindowH - 8 - i * 10;
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y + 12, 22, M_PI * 1.1, M_PI * 1.9);
        }
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    ui::WaveLine(cr, 300, kPanelTop + 14, 440, WithAlpha(ui::kRim, 0.35));
}

void PaintPlate(Canvas& c) {
    cairo_t* cr = c.Cr();
    ui::Panel(cr, 4, 6, kPlateW - 8, kPlateH - 10, 12, 1.0);
    // The lantern mark the name follows (the name starts 56 px in).
    PaintHangingLantern(cr, 32, 29, 20, Hex(0xE8643A), 0.9);
}

void MessageWindow(GameFolder& out) {
    Canvas frame(kWindowW, kWindowH);
    PaintWindowFrame(frame);
    out.Picture32("msgwnd1.abm", frame);
    // The cell is only read for its size; keep it as the frame laid on the
    // night blue, packed.
    Canvas cell(kWindowW, kWindowH);
    cell.Fill(Hex(0x0A1030));
    cell.Draw(frame, 0, 0);
    out.Packed24("msgcell1.cmp", cell);
}

void NamePlate(GameFolder& out) {
    Canvas plate(kPlateW, kPlateH);
    PaintPlate(plate);
    out.Picture32("namewnd1.abm", plate);
    Canvas cell(kPlateW, kPlateH);
    cell.Fill(Hex(0x0A1030));
    cell.Draw(plate, 0, 0);
    out.Picture24("namecell1.bmp", cell);
}

// Prompt icons: 8 square cells of 28 x 28, shown from the last to the
// first, 66 ms each.
constexpr int kIcon = 28, kIconCells = 8;

void LinePrompt(GameFolder& out) {
    Canvas c(kIcon, kIcon * kIconCells);
    cairo_t* cr = c.Cr();
    for (int i = 0; i < kIconCells; ++i) {
        // A drop of lantern light that swells and fades (cells run backwards).
        const double phase = (kIconCells - 1 - i) / double(kIconCells);
        const double pulse = 0.5 + 0.5 * std::sin(phase * 2 * M_PI);
        const double cx = kIcon / 2.0, cy = i * kIcon + kIcon / 2.0;
        Glow(cr, cx, cy, 8 + 5 * pulse, Hex(0xFFB050, 0.5 + 0.4 * pulse));
        cairo_move_to(cr, cx, cy - 7);
        cairo_curve_to(cr, cx + 6, cy - 1, cx + 5, cy + 6, cx, cy + 6);
        cairo_curve_to(cr, cx - 5, cy + 6, cx - 6, cy - 1, cx, cy - 7);
        SetColour(cr, Mix(Hex(0xFFC070), Hex(0xFFF4D0), pulse));
        cairo_fill(cr);
    }
    out.Picture32("icon_line.abm", c);
}

void PagePrompt(GameFolder& out) {
    Canvas c(kIcon, kIcon * kIconCells);
    cairo_t* cr = c.Cr();
    for (int i = 0; i < kIconCells; ++i) {
        // A tiny lantern bobbing on the water line.
        const double phase = (kIconCells - 1 - i) / double(kIconCells);
        const double bob = 2.5 * std::sin(phase * 2 * M_PI);
        cairo_save(cr);
        cairo_rectangle(cr, 0, i * kIcon, kIcon, kIcon);
        cairo_clip(cr);
        PaintHangingLantern(cr, kIcon / 2.0, i * kIcon + 12 + bob, 13, Hex(0xE8643A), 1.0);
        SetColour(cr, WithAlpha(ui::kRim, 0.8));
        cairo_set_line_width(cr, 1.2);
        cairo_move_to(cr, 3, i * kIcon + 25);
        cairo_curve_to(cr, 9, i * kIcon + 23, 19, i * kIcon + 27, 25, i * kIcon + 25);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    out.Picture32("icon_page.abm", c);
}

// The window's own buttons: 68 x 22 cells, normal / hover / pressed.
constexpr int kWbW = 68, kWbH = 22;

void WindowButton(GameFolder& out, const char* file, const char* label) {
    Canvas c(kWbW, kWbH * 3);
    ui::Cells(c, 0, 0, kWbW, kWbH, {ui::Look::Normal, ui::Look::Hover, ui::Look::Pressed},
              [&](cairo_t* cr, ui::Look look, double x, double y, double w, double h) {
                  const bool lit = look != ui::Look::Normal;
                  if (lit) ui::HoverLight(cr, x, y, w, h, look == ui::Look::Pressed ? 1.3 : 0.8);
                  TextStyle s;
                  s.face = Face::Mincho;
                  s.size = 13;
                  s.tracking = 1.2;
                  s.fill = look == ui::Look::Pressed ? Hex(0xFFC878) : lit ? Hex(0xFFFFFF) : ui::kRim;
                  DrawTextInBox(cr, label, x, y + (look == ui::Look::Pressed ? 1 : 0), w, h, s);
                  if (lit) {
                      SetColour(cr, WithAlpha(ui::kRim, 0.8));
                      cairo_set_line_width(cr, 1);
                      cairo_move_to(cr, x + 12, y + h - 3);
                      cairo_line_to(cr, x + w - 12, y + h - 3);
                      cairo_stroke(cr);
                  }
              });
    out.Picture32(file, c);
}

void WindowButtons(GameFolder& out) {
    WindowButton(out, "wb_qsave.abm", "Q.SAVE");
    WindowButton(out, "wb_qload.abm", "Q.LOAD");
    WindowButton(out, "wb_save.abm", "SAVE");
    WindowButton(out, "wb_load.abm", "LOAD");
    WindowButton(out, "wb_log.abm", "LOG");
    WindowButton(out, "wb_skip.abm", "SKIP");
    WindowButton(out, "wb_auto.abm", "AUTO");
    WindowButton(out, "wb_config.abm", "CONFIG");
}

// The text-log page: a frame over the whole screen (its middle left clear
// for the log text over the darkened scene) and round buttons beside it.
void LogFrame(GameFolder& out) {
    Canvas c(1280, 720);
    cairo_t* cr = c.Cr();
    ui::Rim(cr, 60, 36, 1160, 648, 18, 1.0);
    ui::Heading(cr, "物語の記録", 640, 82, 26);
    ui::WaveLine(cr, 160, 660, 960, WithAlpha(ui::kRim, 0.5));
    out.Picture32("log_frame.abm", c);
}

void Arrow(cairo_t* cr, double cx, double cy, double size, int kind) {
    // kind: 0 up, 1 down, 2 up to the top, 3 down to the end, 4 a cross.
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const double s = size;
    if (kind == 4) {
        cairo_move_to(cr, cx - s * 0.4, cy - s * 0.4);
        cairo_line_to(cr, cx + s * 0.4, cy + s * 0.4);
        cairo_move_to(cr, cx + s * 0.4, cy - s * 0.4);
        cairo_line_to(cr, cx - s * 0.4, cy + s * 0.4);
        cairo_stroke(cr);
        return;
    }
    const double dir = (kind == 0 || kind == 2) ? -1 : 1;
    cairo_move_to(cr, cx - s * 0.45, cy - dir * s * 0.2);
    cairo_line_to(cr, cx, cy + dir * s * 0.25);
    cairo_line_to(cr, cx + s * 0.45, cy - dir * s * 0.2);
    cairo_stroke(cr);
    if (kind >= 2) {
        cairo_move_to(cr, cx - s * 0.45, cy + dir * s * 0.45);
        cairo_line_to(cr, cx + s * 0.45, cy + dir * s * 0.45);
        cairo_stroke(cr);
    }
}

void LogButtons(GameFolder& out) {
    const char* files[] = {"log_up.abm", "log_down.abm", "log_top.abm", "log_end.abm", "log_close.abm"};
    for (int kind = 0; kind < 5; ++kind) {
        Canvas c(56, 56 * 3);
        ui::Cells(c, 0, 0, 56, 56, {ui::Look::Normal, ui::Look::Hover, ui::Look::Pressed},
                  [&](cairo_t* cr, ui::Look look, double x, double y, double w, double h) {
                      const bool lit = look != ui::Look::Normal;
                      if (lit) ui::HoverLight(cr, x - 6, y - 6, w + 12, h + 12, 1.0);
                      cairo_arc(cr, x + w / 2, y + h / 2, 22, 0, 2 * M_PI);
                      SetColour(cr, lit ? Hex(0x24244C, 0.95) : Hex(0x10163A, 0.9));
                      cairo_fill_preserve(cr);
                      SetColour(cr, WithAlpha(ui::kRim, lit ? 1.0 : 0.7));
                      cairo_set_line_width(cr, 1.5);
                      cairo_stroke(cr);
                      SetColour(cr, look == ui::Look::Pressed ? Hex(0xFFC878) : lit ? Hex(0xFFFFFF) : ui::kText);
                      Arrow(cr, x + w / 2, y + h / 2 + (look == ui::Look::Pressed ? 1 : 0), 20, kind);
                  });
        out.Picture32(files[kind], c);
    }
}

}  // namespace

void AddWindowJobs(std::vector<Job>& jobs) {
    jobs.insert(jobs.end(), {MessageWindow, NamePlate, LinePrompt, PagePrompt, WindowButtons, LogFrame, LogButtons});
}
