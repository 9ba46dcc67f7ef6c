// The text attributes of the message display and the drawing of one
// character cell with them: an optional outline (the character drawn in the
// outline colour at the eight offsets of the outline width first), then the
// character in its colour, by the anti-aliased renderer when smooth text is
// on and by the plain text output otherwise.
#pragma once
#include <cstdint>

#include "engine/graphics/screen/drawrect.h"

struct VirtualScreen;

// Read text is drawn in this grey while read-text colouring is on.
constexpr uint32_t kReadTextColour = 0xB0B0B0;

struct TextAttributes {
    int32_t fontSize = 20;       // pixels; also the base line height
    uint32_t colour = 0xFFFFFF;  // colour reference 0x00BBGGRR
    // Outline colour in the low 24 bits, outline width in the high byte
    // (0: no outline).
    uint32_t outline = 0;
    int32_t advance = 20;        // the font's character advance
    int32_t readMarking = 1;     // "readal": grey for read text

    int OutlineWidth() const { return static_cast<int>(outline >> 24); }
    uint32_t OutlineColour() const { return outline & 0xFFFFFF; }
};

// Draws the character of `bytes` bytes at `text` with its cell's top-left
// at (x, y) of `screen`. A heart cell is written "@0"-"@9" (two bytes) and
// always drawn by the anti-aliased renderer, which owns the heart pictures.
// Returns the area that may have changed, cut to the screen.
ScreenRect DrawGlyph(VirtualScreen* screen, bool smooth, int x, int y, const char* text, int bytes, uint32_t colour,
                     const TextAttributes& attributes);

// The character advance of the screen's font: the advance of a full-width
// character, or `fallback` when the font measures nothing.
int MeasureAdvance(const VirtualScreen* screen, int fallback);
