/*
 * Finds a Japanese font through fontconfig and draws UTF-8 text with FreeType into a pixel buffer.
 * Open must succeed before the other methods do anything: without a face, Ascent and Measure give
 * 0 and Draw returns. Measure and Draw walk the text with the same decoder and the same
 * whole-pixel advances, so a measured width matches the pen's movement.
 */
#include "platform/sdl/textraster.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

namespace plat {

std::string FindJapaneseFontFile(const std::string& family) {
    if (!FcInit()) return {};
    std::string file;
    FcPattern* pat = FcPatternCreate();
    if (!family.empty()) FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    // FcFontMatch expects a pattern that has been through both substitutions.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    if (match) {
        FcChar8* path = nullptr;
        FcLangSet* langs = nullptr;
        // Fontconfig returns the nearest font even when nothing fits, so the match itself is
        // checked for Japanese.
        bool japanese = FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
                        FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
        // The path belongs to the match and is copied before the match is destroyed.
        if (japanese && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return file;
}

namespace {

// Decodes one UTF-8 character; advances i.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
    auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
    // Keeps the lead byte's payload bits. E3 81 82 has two extra bytes: 0xE3 & 0x0F = 3, then
    // 0xC1, then 0x3042.
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra && i < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return cp;
}

}  // namespace

struct TextRaster::Impl {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
};

TextRaster::TextRaster() : m(new Impl) {}

TextRaster::~TextRaster() {
    // The face goes first, since closing the library would free it as well.
    if (m->face) FT_Done_Face(m->face);
    if (m->lib) FT_Done_FreeType(m->lib);
}

bool TextRaster::Open(int pixelSize) {
    std::string file = FindJapaneseFontFile("IPAGothic");
    if (file.empty()) return false;
    if (!m->lib && FT_Init_FreeType(&m->lib) != 0) return false;
    if (FT_New_Face(m->lib, file.c_str(), 0, &m->face) != 0) return false;
    FT_Set_Pixel_Sizes(m->face, 0, static_cast<FT_UInt>(pixelSize));
    return true;
}

// FreeType counts in 1/64 pixel: 1184 is 18.5 and becomes 18.
int TextRaster::Ascent() const { return m->face ? static_cast<int>(m->face->size->metrics.ascender >> 6) : 0; }

int TextRaster::Measure(const std::string& utf8) {
    if (!m->face) return 0;
    int w = 0;
    for (size_t i = 0; i < utf8.size();) {
        uint32_t cp = NextCodePoint(utf8, i);
        if (FT_Load_Char(m->face, cp, FT_LOAD_DEFAULT) == 0) w += static_cast<int>(m->face->glyph->advance.x >> 6);
    }
    return w;
}

void TextRaster::Draw(uint8_t* bgra, int width, int height, int pitch, int x, int y, const std::string& utf8,
                      uint32_t rgb) {
    if (!m->face) return;
    int pen = x;
    int baseline = y + Ascent();
    for (size_t i = 0; i < utf8.size();) {
        uint32_t cp = NextCodePoint(utf8, i);
        // The code point is already consumed, so skipping a glyph that fails cannot stall the
        // loop; the pen stays put.
        if (FT_Load_Char(m->face, cp, FT_LOAD_RENDER) != 0) continue;
        FT_GlyphSlot g = m->face->glyph;
        const FT_Bitmap& bm = g->bitmap;
        for (unsigned r = 0; r < bm.rows; ++r) {
            // bitmap_top counts upwards from the baseline: baseline 20 and top 14 put the first
            // row at 6.
            int py = baseline - g->bitmap_top + static_cast<int>(r);
            if (py < 0 || py >= height) continue;
            for (unsigned c = 0; c < bm.width; ++c) {
                int px = pen + g->bitmap_left + static_cast<int>(c);
                if (px < 0 || px >= width) continue;
                unsigned a = bm.buffer[r * static_cast<unsigned>(bm.pitch) + c];
                uint8_t* d = bgra + py * pitch + px * 4;
                const unsigned col[3] = {rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF};
                // Signed arithmetic lets a channel darken: 200 towards 0 at coverage 128 gives 200
                // - 100 = 100. The fourth byte is left as it was.
                for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(d[k] + ((static_cast<int>(col[k]) - d[k]) * static_cast<int>(a)) / 255);
            }
        }
        pen += static_cast<int>(g->advance.x >> 6);
    }
}

}  // namespace plat
