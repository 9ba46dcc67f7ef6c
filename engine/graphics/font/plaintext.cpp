/*
 * Decodes CP932 text one character at a time, paints the covered pixels of its glyph and moves x
 * on by the advance. Measuring uses the same walk and the same advances, so a width matches the
 * distance that drawing moves x. The byte count ends the text, not a NUL.
 */
#include "engine/graphics/font/plaintext.h"

#include <cstring>

#include "engine/graphics/font/screenfont.h"
#include "platform/encoding.h"
#include "platform/fonts.h"

namespace {

// Walks the characters of a CP932 text; false at its end or at a cut
// double-byte character.
bool NextChar(const char* text, int bytes, int& i, uint32_t& codePoint) {
    if (i >= bytes) return false;
    const auto lead = static_cast<uint8_t>(text[i]);
    uint16_t code = lead;
    int n = 1;
    if (plat::IsCp932Lead(lead)) {
        // Returning before `i` moves ends the whole text here, so a cut character adds no width
        // either.
        if (i + 1 >= bytes) return false;
        // The lead byte becomes the high half: 0x82 followed by 0xA0 makes 0x82A0.
        code = static_cast<uint16_t>(lead << 8 | static_cast<uint8_t>(text[i + 1]));
        n = 2;
    }
    codePoint = plat::Cp932CodePoint(code);
    i += n;
    return true;
}

}  // namespace

int DrawPlainText(const PixelView& dst, plat::FontFace* face, int x, int y, const char* text, int bytes,
                  uint32_t colour) {
    if (!face || !text) return x;
    const uint32_t pixel = ColourToPixel(colour);
    uint32_t cp = 0;
    for (int i = 0; NextChar(text, bytes, i, cp);) {
        // A view that cannot be drawn on yields no glyph, yet x still advances, so the return
        // value does not depend on the destination.
        const plat::GlyphImage* g = dst.pixels && dst.bytesPerPixel == 4 ? face->MonoGlyph(cp) : nullptr;
        if (g) {
            const plat::GlyphImage& glyph = *g;
            for (int r = 0; r < glyph.rows; ++r) {
                const int py = y + glyph.top + r;
                if (py < 0 || py >= dst.height) continue;
                uint8_t* row = dst.pixels + static_cast<ptrdiff_t>(py) * dst.pitch;
                // Coverage rows are packed at exactly `width` bytes, without padding.
                const uint8_t* cov = glyph.coverage.data() + static_cast<size_t>(r) * static_cast<size_t>(glyph.width);
                for (int c = 0; c < glyph.width; ++c) {
                    const int px = x + glyph.left + c;
                    // Each pixel is checked on its own, so a glyph crossing the left or right edge
                    // is drawn in part.
                    if (cov[c] && px >= 0 && px < dst.width) std::memcpy(row + px * 4, &pixel, 4);
                }
            }
        }
        x += face->Advance(cp);
    }
    return x;
}

int DrawScreenText(VirtualScreen* screen, int x, int y, const char* text, int bytes) {
    if (!screen) return x;
    return DrawPlainText(screen->View(), ScreenFace(screen), x, y, text, bytes, screen->m_crTextColor);
}

int ScreenTextWidth(const VirtualScreen* screen, const char* text, int bytes) {
    // A null screen gives a null face, so the test below covers both and the width is 0.
    plat::FontFace* face = ScreenFace(screen);
    if (!face || !text) return 0;
    int width = 0;
    uint32_t cp = 0;
    for (int i = 0; NextChar(text, bytes, i, cp);) width += face->Advance(cp);
    return width;
}
