// The interface look shared by the message window, the title and every
// game screen: night-blue lacquer panels with a fine gold rim, wave
// ornaments, and buttons that light up like a lantern under the pointer.
#pragma once
#include <functional>
#include <string>

#include "tools/demobuilder/canvas.h"
#include "tools/demobuilder/text.h"

namespace ui {

inline const Rgba kPanelTop = Hex(0x141C3E);
inline const Rgba kPanelBottom = Hex(0x0A0F26);
inline const Rgba kRim = Hex(0xD8B274);
inline const Rgba kText = Hex(0xF6EEDC);
inline const Rgba kTextDim = Hex(0xB8B0A0);
inline const Rgba kGlow = Hex(0xFFB05A);

// A rounded panel of night-blue lacquer with a double gold rim.
void Panel(cairo_t* cr, double x, double y, double w, double h, double radius, double alpha);
// The gold rim alone.
void Rim(cairo_t* cr, double x, double y, double w, double h, double radius, double alpha);
// A thin wave line with a dot at each end (headings, separators).
void WaveLine(cairo_t* cr, double x, double y, double w, const Rgba& c);
// A heading in Mincho between two wave lines, centred at cx.
void Heading(cairo_t* cr, const std::string& text, double cx, double baseline, double size);

// The three looks of a button, stacked in cells of one height.
enum class Look { Normal, Hover, Pressed, Selected };
using CellPainter = std::function<void(cairo_t* cr, Look look, double x, double y, double w, double h)>;
void Cells(Canvas& c, int x, int y, int w, int h, std::initializer_list<Look> looks, const CellPainter& paint);

// A text button: label in a lacquer plate (with `plate`) or bare, lit by
// the look.
void TextButton(cairo_t* cr, Look look, double x, double y, double w, double h, const std::string& label,
                double size, bool plate);

// The soft light behind a hovered item.
void HoverLight(cairo_t* cr, double x, double y, double w, double h, double strength);

// A background for a game screen: a dimmed night harbour with a large
// lacquer sheet and a heading.
void ScreenBackground(Canvas& c, const std::string& title, const std::string& subtitle);

}  // namespace ui
