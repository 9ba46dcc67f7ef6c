// Lettering for the art: Japanese faces found through fontconfig and
// drawn by cairo over FreeType, with the outline and glow that titles and
// buttons use.
#pragma once
#include <cairo.h>

#include <string>

#include "tools/demobuilder/canvas.h"

enum class Face { Mincho, Gothic };

struct TextStyle {
    Face face = Face::Gothic;
    double size = 24;
    Rgba fill = Hex(0xFFFFFF);
    double outline = 0;           // stroke width around the letters, 0 = none
    Rgba outlineColour = Hex(0x000000);
    double glow = 0;              // radius of a soft light behind the letters, 0 = none
    Rgba glowColour = Hex(0xFFC070, 0.8);
    double tracking = 0;          // extra space after every character, pixels
};

enum class Align { Left, Centre, Right };

// Selects the face and size on the context (fails loudly once if the face
// cannot be found: the art would silently lose its lettering otherwise).
bool UseFace(cairo_t* cr, Face face, double size);

// Advance width of the text in the style.
double TextWidth(cairo_t* cr, const std::string& utf8, const TextStyle& style);

// Draws one line; y is the baseline.
void DrawText(cairo_t* cr, const std::string& utf8, double x, double y, const TextStyle& style,
              Align align = Align::Left);

// Draws one line centred in a box (vertically by the em box).
void DrawTextInBox(cairo_t* cr, const std::string& utf8, double x, double y, double w, double h,
                   const TextStyle& style);

// Releases the fonts and the font libraries' state at the end of the run
// (no drawing after it).
void ReleaseFaces();
