// FontFace over FreeType: sizes by the cell height (ascent + descent), as
// the classic text output does for positive heights, and synthesises bold
// by widening outlines.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/fonts.h"
#include "platform/fonts/fontmatch.h"

namespace plat {

// Load leaves its result in the face's single glyph slot, which the next Load overwrites. Advance,
// Widths and Render therefore read the slot right after loading and keep only copies.
struct FontFace::Impl {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    std::string family;
    std::string file;
    FontMetrics metrics;
    FT_Pos boldStrength = 0;  // 26.6; 0 without synthesised bold
    int boldAdvance = 0;      // whole pixels the synthesised bold adds
    // Filled by Advance and kept for the life of the face; a failed load is stored as 0.
    std::unordered_map<uint32_t, int> advances;
    std::unordered_map<uint32_t, GlyphImage> mono;  // empty images for characters that draw nothing
    size_t monoBytes = 0;

    ~Impl() {
        // The face goes before its library, since FT_Done_FreeType also frees the faces that are
        // still open. Either may be null when Open gave up early.
        if (face) FT_Done_Face(face);
        if (lib) FT_Done_FreeType(lib);
    }

    // Loads the outline of a character, widened for synthesised bold. The
    // plain path hints for one-bit output, the sampled path for grey.
    bool Load(uint32_t codePoint, GlyphStyle style) {
        // An unmapped character yields index 0, the missing-glyph shape, which is loaded like any
        // other. Advance relies on that; Widths and Render check HasGlyph first.
        const FT_UInt index = FT_Get_Char_Index(face, codePoint);
        // The sampled path draws at four times the size, where hinting
        // changes nothing the reduction keeps.
        const FT_Int32 flags = style == GlyphStyle::Mono ? FT_LOAD_TARGET_MONO : FT_LOAD_NO_HINTING;
        // Embedded bitmaps are turned off because emboldening and the control box both need an
        // outline.
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | flags) != 0) return false;
        FT_GlyphSlot g = face->glyph;
        if (g->format != FT_GLYPH_FORMAT_OUTLINE) return false;
        // This changes the outline but not the slot's advance, which is why LoadedAdvance adds
        // boldAdvance itself.
        if (boldStrength) FT_Outline_EmboldenXY(&g->outline, boldStrength, boldStrength);
        return true;
    }

    // Adding 32 rounds 26.6 units to the nearest pixel: 799 gives 12 and 800 (12.5 pixels) gives
    // 13.
    int LoadedAdvance() const { return static_cast<int>((face->glyph->advance.x + 32) >> 6) + boldAdvance; }
};

FontFace::FontFace(std::unique_ptr<Impl> impl) : m(std::move(impl)) {}
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Open(std::string_view family, int cellHeight, int weight) {
    const bool bold = weight >= 600;
    fontmatch::Match match;
    if (!fontmatch::Resolve(family, bold, match)) return nullptr;
    auto impl = std::make_unique<Impl>();
    if (FT_Init_FreeType(&impl->lib) != 0) return nullptr;
    if (FT_New_Face(impl->lib, match.file.c_str(), match.index, &impl->face) != 0) return nullptr;
    FT_Face f = impl->face;
    // The sum of ascender and depth is the divisor below, so it must be positive. Each early
    // return frees what was opened through Impl's destructor.
    if (!FT_IS_SCALABLE(f) || f->ascender - f->descender <= 0) return nullptr;
    FT_Select_Charmap(f, FT_ENCODING_UNICODE);

    if (cellHeight < 1) cellHeight = 1;
    const double units = static_cast<double>(f->ascender - f->descender);
    // Scales the em so that ascent plus descent fills the cell. With 1000 units per em, ascender
    // 900 and descender -300, a 24-pixel cell gives an em of 20, ascent 18, descent 6 and internal
    // leading 4.
    const double em = cellHeight * f->units_per_EM / units;
    // At 72 dpi one point is one pixel, so the em in pixels times 64 is the 26.6 size. The width
    // of 0 means the same as the height.
    if (FT_Set_Char_Size(f, 0, static_cast<FT_F26Dot6>(std::lround(em * 64)), 72, 72) != 0) return nullptr;

    impl->family = match.family;
    impl->file = match.file;
    if (match.embolden) {
        // A twenty-fourth of the em: one pixel at the common 24-pixel size.
        impl->boldStrength = std::max<FT_Pos>(1, std::lround(em * 64 / 24));
        // At least one pixel: an em of 10 gives strength 27, which would round to 0. An em of 48
        // gives 128, hence 2 pixels.
        impl->boldAdvance = std::max(1, static_cast<int>((impl->boldStrength + 32) >> 6));
    }
    FontMetrics& mt = impl->metrics;
    mt.height = cellHeight;
    mt.ascent = static_cast<int>(std::lround(f->ascender * cellHeight / units));
    // Taken as the remainder, so that ascent and descent add up to the cell exactly; rounding both
    // could miss by a pixel.
    mt.descent = cellHeight - mt.ascent;
    mt.internalLeading = cellHeight - static_cast<int>(std::lround(em));
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
    // Without an OS/2 table or a positive average in it, half an em is assumed.
    const double avg = os2 && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : f->units_per_EM / 2.0;
    mt.aveCharWidth = static_cast<int>(std::lround(avg * em / f->units_per_EM)) + impl->boldAdvance;
    mt.maxCharWidth = static_cast<int>(std::lround(f->max_advance_width * em / f->units_per_EM)) + impl->boldAdvance;
    mt.weight = bold ? 700 : 400;
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<FontFace>(new FontFace(std::move(impl)));
}

const std::string& FontFace::Family() const { return m->family; }
const std::string& FontFace::File() const { return m->file; }
const FontMetrics& FontFace::Metrics() const { return m->metrics; }

bool FontFace::HasGlyph(uint32_t codePoint) const { return FT_Get_Char_Index(m->face, codePoint) != 0; }

int FontFace::Advance(uint32_t codePoint) {
    auto it = m->advances.find(codePoint);
    if (it != m->advances.end()) return it->second;
    // Loads with the same hinting as Widths and monochrome rendering, so that their advances
    // agree.
    const int advance = m->Load(codePoint, GlyphStyle::Mono) ? m->LoadedAdvance() : 0;
    m->advances.emplace(codePoint, advance);
    return advance;
}

bool FontFace::Widths(uint32_t codePoint, CharWidths& out) {
    out = CharWidths{};
    if (!HasGlyph(codePoint) || !m->Load(codePoint, GlyphStyle::Mono)) return false;
    FT_BBox box;
    FT_Outline_Get_CBox(&m->face->glyph->outline, &box);
    // Rounding outwards keeps partly covered pixels inside the box. With xMin 70, xMax 700 and an
    // advance of 12, a is 1, right is 11, b is 10 and c is 1. A space has an empty box, so its
    // whole advance lands in c; a glyph that overhangs its advance gets a negative c.
    const int left = static_cast<int>(box.xMin >> 6);            // floor
    const int right = static_cast<int>((box.xMax + 63) >> 6);    // ceiling
    out.a = left;
    out.b = right > left ? right - left : 0;
    out.c = m->LoadedAdvance() - out.a - out.b;
    return true;
}

bool FontFace::Render(uint32_t codePoint, GlyphStyle style, GlyphImage& out) {
    out = GlyphImage{};
    if (!HasGlyph(codePoint) || !m->Load(codePoint, style)) return false;
    FT_GlyphSlot g = m->face->glyph;
    const bool mono = style == GlyphStyle::Mono;
    if (FT_Render_Glyph(g, mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& bm = g->bitmap;
    // A space ends here, with `out` still empty.
    if (bm.width == 0 || bm.rows == 0) return false;
    out.left = g->bitmap_left;
    // bitmap_top counts upwards from the baseline, while `top` counts down from the cell's top
    // edge: ascent 18 and bitmap_top 15 give 3.
    out.top = m->metrics.ascent - g->bitmap_top;
    out.width = static_cast<int>(bm.width);
    out.rows = static_cast<int>(bm.rows);
    out.coverage.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.rows), 0);
    for (int r = 0; r < out.rows; ++r) {
        // Rows may be padded, so stepping uses the pitch and not the width.
        const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(r) * bm.pitch;
        uint8_t* dst = out.coverage.data() + static_cast<size_t>(r) * static_cast<size_t>(out.width);
        for (int c = 0; c < out.width; ++c) {
            // Monochrome rows pack eight pixels to a byte, leftmost in the high bit: column 10 is
            // mask 0x20 of byte 1.
            if (mono) dst[c] = (row[c >> 3] & (0x80 >> (c & 7))) ? 255 : 0;
            else dst[c] = row[c];
        }
    }
    return true;
}

const GlyphImage* FontFace::MonoGlyph(uint32_t codePoint) {
    constexpr size_t kStoreLimit = 1 << 20;
    auto it = m->mono.find(codePoint);
    if (it == m->mono.end()) {
        // Tested before adding, so the store may pass the limit by one glyph. Clearing it is what
        // ends the life of pointers returned earlier.
        if (m->monoBytes >= kStoreLimit) {
            m->mono.clear();
            m->monoBytes = 0;
        }
        GlyphImage g;
        // The result is not needed: on failure the image stays empty and is stored as such, so the
        // character is not rendered again.
        Render(codePoint, GlyphStyle::Mono, g);
        // Counting the structure itself lets empty images fill the store too.
        m->monoBytes += g.coverage.size() + sizeof g;
        it = m->mono.emplace(codePoint, std::move(g)).first;
    }
    return it->second.rows ? &it->second : nullptr;
}

}  // namespace plat
