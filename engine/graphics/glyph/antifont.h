// CAntiFont: the anti-aliased glyph renderer. Each character is drawn at
// four times its size into a sample plane (twice in grey, shifted two
// samples left and up, then in white, which leaves a half-strength fringe
// on the left and top), every 4 x 4 block of samples becomes one coverage
// byte, the result is cached, and the coverage is blended in the wanted
// colour into a 1280 x 720 screen. "@1" draws two hearts, "@" with any
// other byte one heart. One renderer serves the whole engine, main thread
// only.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/graphics/glyph/cache.h"
#include "engine/graphics/screen/virtualscreen.h"

namespace plat {
class FontFace;
}

// What UseSystemFont keeps for RestoreFont.
struct SavedFont {
    LogFontRecord m_lfRenderer{};  // the renderer's record (height x 4)
    void* m_hScreenFont = nullptr;  // the screen's own font, selected again afterwards
    LogFontRecord m_lfScreen{};
    TextMetricsRecord m_tmScreen{};
    bool m_bActive = false;
};

class CAntiFont {
public:
    static constexpr int kMaxPointSize = 64;

    // `mmxAvailable` is the process-wide vector-unit flag: while it is 1
    // the coverage is blended by the packed law.
    explicit CAntiFont(const int* mmxAvailable = nullptr);
    ~CAntiFont();
    CAntiFont(const CAntiFont&) = delete;
    CAntiFont& operator=(const CAntiFont&) = delete;

    // Prepares the sample plane, the heart pictures and the empty cache;
    // later calls return at once. Result 1. Nothing is drawn before it.
    int InitAntiFont();
    // Forgets the font: record, point size and cell width (the cache stays).
    void ResetAntiFont();
    // Takes a logical-font record (height = point size, 1-64) for the
    // following glyphs. The same record again changes nothing. Above 64
    // points the box "CAntiFontクラス" is shown and 64 is used. The cell
    // width is the larger of the black box plus right bearing of "―" and
    // "ぁ" in the screen's own font, at least point size + 1.
    void SetAntiFont(const LogFontRecord& record, const VirtualScreen* screen);
    // Draws `byteCount` bytes of CP932 text, the first cell's top-left at
    // (x, y), into a 1280 x 720 top-down pixel buffer (pitch 5,120) in the
    // colour reference 0x00BBGGRR. A glyph whose rounded cell does not fit
    // strictly inside the screen (x + cell < 1280, y + point size < 720) is
    // skipped but still advances: by the cell width for double-byte
    // characters and hearts, by cell width / 2 + 1 for one-byte ones.
    // Returns the x after the text.
    int DrawText(int x, const char* text, uint8_t* pixels, uint32_t colour, int y, int byteCount);
    void ClearGlyphCache();

    // Around text of the system face: keeps the renderer's record and the
    // screen's font in `saved`, selects "ＭＳ ゴシック" at 24 bold on the
    // screen and prepares the renderer for it. RestoreFont frees that font,
    // selects the screen's own again and restores the renderer's record.
    void UseSystemFont(VirtualScreen* screen, SavedFont& saved);
    void RestoreFont(VirtualScreen* screen, SavedFont& saved);

    // The cached coverage of the character (or heart code) at `text`,
    // rendered on a miss: GlyphWidth() x GlyphHeight() bytes, top row
    // first. Null before InitAntiFont or without a font.
    const uint8_t* GetGlyph(const char* text);
    // Bytes of the character at `text`: 2 for a lead byte 0x81-0x9F or
    // 0xE0-0xFE and for "@" (a heart code), else 1.
    static int CharLength(const char* text);
    // The x advance of the character at `text`.
    int Advance(const char* text) const;

    int PointSize() const { return m_nPointSize; }
    int CellWidth() const { return m_nCellWidth; }
    int GlyphWidth() const { return (m_nCellWidth + 7) & ~7; }
    int GlyphHeight() const { return (m_nPointSize + 7) & ~7; }
    const LogFontRecord& Record() const { return m_lfFont; }
    const CGlyphCache& Cache() const { return m_Cache; }

private:
    bool SameRecord(const LogFontRecord& record) const;
    void RenderGlyph(const char* text, uint8_t* out);

    const int* m_pMmxAvailable;
    bool m_bInitialised = false;
    std::vector<uint8_t> m_Samples;
    std::vector<uint8_t> m_Hearts[2];  // "FONT00", "FONT01"; empty when missing
    LogFontRecord m_lfFont{};          // height x 4
    std::unique_ptr<plat::FontFace> m_pFont;
    int m_nPointSize = 0;
    int m_nCellWidth = 0;
    CGlyphCache m_Cache;
    int m_nFaceId = 0;  // the record's face name in the cache
};
