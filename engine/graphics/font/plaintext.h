// Plain text output (smooth text off): the monochrome glyphs of a face,
// written in one colour where they cover, nothing around them.
#pragma once
#include <cstdint>

#include "engine/graphics/blit/blit.h"
#include "engine/graphics/screen/virtualscreen.h"

namespace plat {
class FontFace;
}

// Draws `bytes` bytes of CP932 text, the first cell's top-left at (x, y),
// into a 32-bit view; covered pixels become the colour reference
// 0x00BBGGRR with alpha 0, as FillRect writes it. Clipped to the view; a
// double-byte character cut off by `bytes` is not drawn. Returns the x
// after the text.
int DrawPlainText(const PixelView& dst, plat::FontFace* face, int x, int y, const char* text, int bytes,
                  uint32_t colour);
// The same on a screen, in its font and text colour.
int DrawScreenText(VirtualScreen* screen, int x, int y, const char* text, int bytes);
// The advance of the text in the screen's font.
int ScreenTextWidth(const VirtualScreen* screen, const char* text, int bytes);
