/*
 * Draws one character cell onto a screen and works out which area the caller has to present.
 * DrawGlyph picks the renderer, lays the outline copies down first and the character over them,
 * all through DrawOnce, then returns a rectangle cut to the screen. MeasureAdvance supplies the
 * advance kept in the attributes, which in turn widens that rectangle. Nothing is kept between
 * calls.
 */
#include "engine/scene/message/glyphout.h"

#include <algorithm>

#include "engine/graphics/glyph/antifont.h"
#include "engine/core/display.h"
#include "engine/graphics/font/plaintext.h"
#include "engine/graphics/font/screenfont.h"
#include "engine/graphics/screen/virtualscreen.h"

namespace {

constexpr uint16_t kDash = 0x815C;  // "―": its left-hand outline copies are left out

void DrawOnce(VirtualScreen* screen, CAntiFont* anti, int x, int y, const char* text, int bytes, uint32_t colour) {
    if (anti) anti->DrawText(x, text, screen->m_pBits, colour, y, bytes);
    else DrawPlainText(screen->View(), ScreenFace(screen), x, y, text, bytes, colour);
}

}  // namespace

ScreenRect DrawGlyph(VirtualScreen* screen, bool smooth, int x, int y, const char* text, int bytes, uint32_t colour,
                     const TextAttributes& a) {
    // An empty rectangle tells the caller that nothing was drawn.
    if (!screen || !screen->m_pBits || bytes <= 0) return ScreenRect{};
    const bool heart = bytes == 2 && text[0] == '@';
    CAntiFont* anti = smooth || heart ? InstalledAntiFont() : nullptr;
    // The plain output would write the "@" and its digit as text, so a heart is left out when no
    // anti-aliased renderer is installed.
    if (heart && !anti) return ScreenRect{};

    const int w = a.OutlineWidth();
    if (w > 0) {
        // The bytes are compared as unsigned because 0x81 would be negative in a signed char and
        // never match.
        const bool dash = bytes == 2 && static_cast<uint8_t>(text[0]) == (kDash >> 8) &&
                          static_cast<uint8_t>(text[1]) == (kDash & 0xFF);
        static constexpr int kOffsets[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
        for (const auto& o : kOffsets) {
            // Of the eight copies a dash keeps the five that are not shifted left; the other three
            // could reach into the cell before it, which is already drawn.
            if (dash && o[0] < 0) continue;
            DrawOnce(screen, anti, x + o[0] * w, y + o[1] * w, text, bytes, a.OutlineColour());
        }
    }
    DrawOnce(screen, anti, x, y, text, bytes, colour);

    // The cell with room for the outline and for glyphs reaching below the
    // font size (descenders of the plain output).
    const int cell = std::max({a.fontSize, a.advance, anti ? anti->CellWidth() : 0});
    // For x 100, y 50, size and advance 20, outline 2 and plain output this gives left 98, top 48,
    // right 123 and bottom 82 (50 + 20 + 10 + 2).
    ScreenRect r;
    r.left = std::max(0, x - w);
    r.top = std::max(0, y - w);
    r.right = std::min(kScreenWidth, x + cell + w + 1);
    r.bottom = std::min(kScreenHeight, y + a.fontSize + a.fontSize / 2 + w);
    // A cell wholly off the screen ends up with crossed edges after the cutting and counts as
    // empty.
    if (r.right <= r.left || r.bottom <= r.top) return ScreenRect{};
    return r;
}

int MeasureAdvance(const VirtualScreen* screen, int fallback) {
    static const char kFullWidth[] = "\x82\xA0";  // "あ"
    const int width = ScreenTextWidth(screen, kFullWidth, 2);
    return width > 0 ? width : fallback;
}
