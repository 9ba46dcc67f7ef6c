/*
 * Turns CP932 text into blended pixels, one character at a time. DrawText splits the bytes with
 * CharLength, takes each bitmap from GetGlyph and blends it; GetGlyph asks the cache first and
 * calls RenderGlyph only on a miss. Nothing is drawn until InitAntiFont has run and SetAntiFont
 * has set a point size, because both are tested before a glyph is made. The sample plane is
 * scratch space shared by all renderings, so its contents mean nothing between calls.
 * UseSystemFont and RestoreFont bracket a temporary change of font and pass their state through
 * SavedFont.
 */
#include "engine/graphics/glyph/antifont.h"

#include <algorithm>
#include <cstring>

#include "engine/core/display.h"
#include "engine/graphics/font/facename.h"
#include "engine/graphics/font/screenfont.h"
#include "engine/graphics/glyph/blend.h"
#include "engine/graphics/glyph/hearts.h"
#include "engine/graphics/glyph/sample.h"
#include "platform/encoding.h"
#include "platform/fonts.h"
#include "platform/msgbox.h"

namespace {

constexpr int kPitch = kScreenWidth * 4;
constexpr int kFringeGrey = 0x80;

// Black box plus right bearing of one character in the screen's font; a
// failed measurement counts as 0.
int MeasuredWidth(const VirtualScreen* screen, uint16_t code) {
    plat::FontFace* face = ScreenFace(screen);
    plat::CharWidths w;
    if (!face || !face->Widths(plat::Cp932CodePoint(code), w)) return 0;
    return w.b + w.c;
}

}  // namespace

CAntiFont::CAntiFont(const int* mmxAvailable) : m_pMmxAvailable(mmxAvailable) {}

CAntiFont::~CAntiFont() = default;

int CAntiFont::InitAntiFont() {
    if (m_bInitialised) return 1;
    m_Samples.assign(kSampleBytes, 0);
    const char* names[2] = {"FONT00", "FONT01"};
    for (int i = 0; i < 2; ++i) {
        m_Hearts[i].assign(static_cast<size_t>(kHeartSide) * kHeartSide, 0);
        // An emptied vector marks a picture that failed to load; RenderGlyph tests for it and
        // leaves the cell blank.
        if (!LoadHeartPicture(names[i], m_Hearts[i].data())) m_Hearts[i].clear();
    }
    m_Cache.Clear();
    m_bInitialised = true;
    return 1;
}

// The point size of 0 is what switches drawing off: GetGlyph then returns null and DrawText
// returns x unchanged.
void CAntiFont::ResetAntiFont() {
    m_lfFont = LogFontRecord{};
    m_pFont.reset();
    m_nPointSize = 0;
    m_nCellWidth = 0;
}

bool CAntiFont::SameRecord(const LogFontRecord& r) const {
    const LogFontRecord& c = m_lfFont;
    // The stored height is already multiplied by four, so an incoming 24 matches a stored 96. A
    // height that was clamped does not match: 100 gives 400 against the stored 256, so asking for
    // it again repeats the set-up and the message box.
    return c.lfHeight == r.lfHeight * 4 && c.lfWidth == r.lfWidth && c.lfEscapement == r.lfEscapement &&
           c.lfOrientation == r.lfOrientation && c.lfWeight == r.lfWeight && c.lfItalic == r.lfItalic &&
           c.lfUnderline == r.lfUnderline && c.lfStrikeOut == r.lfStrikeOut && c.lfCharSet == r.lfCharSet &&
           c.lfOutPrecision == r.lfOutPrecision && c.lfClipPrecision == r.lfClipPrecision &&
           c.lfQuality == r.lfQuality && c.lfPitchAndFamily == r.lfPitchAndFamily &&
           SameFaceName(c.lfFaceName, r.lfFaceName);
}

void CAntiFont::SetAntiFont(const LogFontRecord& record, const VirtualScreen* screen) {
    if (m_pFont && SameRecord(record)) return;
    // A height below 1 would give empty cells; the smallest glyph is 1 point.
    int points = std::max(1, record.lfHeight);
    // Four times the size above 252 but not 256: anything past 64 points
    // (compared unmultiplied, so no height can overflow).
    if (points > kMaxPointSize) {
        plat::ShowMessageBox("CAntiFontクラス",
                             "設定するフォントのポイント数が文字描画バッファのサイズ以上のポイント数です。\n"
                             "ポイント数を強い策してください。");
        points = kMaxPointSize;
    }
    m_lfFont = record;
    m_lfFont.lfHeight = points * 4;
    // Opened at four times the point size to suit the sample plane; the 64-point limit gives 256,
    // exactly the plane's side.
    m_pFont = OpenLogFont(m_lfFont, m_lfFont.lfHeight);
    m_nPointSize = points;
    m_nFaceId = m_Cache.FaceId(m_lfFont.lfFaceName);
    const int cell = std::max(MeasuredWidth(screen, 0x815C), MeasuredWidth(screen, 0x82A0));
    // Only a cell narrower than the point size is widened: at 24 points a measured 23 becomes 25,
    // while 24 stays 24. Two failed measurements (0) also end as 25.
    m_nCellWidth = cell < points ? points + 1 : cell;
}

// Looks at the first byte alone, so a caller must make sure the second one exists before reading
// it, as DrawText does.
int CAntiFont::CharLength(const char* text) {
    const auto b = static_cast<unsigned char>(text[0]);
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFE) || b == '@' ? 2 : 1;
}

int CAntiFont::Advance(const char* text) const {
    return CharLength(text) == 2 ? m_nCellWidth : (m_nCellWidth >> 1) + 1;
}

void CAntiFont::RenderGlyph(const char* text, uint8_t* out) {
    // Only the rows the reduction reads need clearing; whatever lies below
    // is never read.
    const int rows = std::min(kSampleSide, 4 * GlyphHeight());
    std::memset(m_Samples.data(), 0, static_cast<size_t>(rows) * kSampleSide);
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead == '@') {
        const std::vector<uint8_t>& heart = m_Hearts[text[1] == '1' ? 1 : 0];
        const int side = 4 * m_nPointSize;
        if (!heart.empty()) {
            // The half-strength copy goes down first, shifted by two samples, which is half a
            // pixel after the reduction; the full-strength heart then covers all but its edge.
            StampPicture(m_Samples.data(), heart.data(), kHeartSide, side, -2, -2, 0.5f);
            StampPicture(m_Samples.data(), heart.data(), kHeartSide, side, 0, 0, 1.0f);
        }
    } else if (m_pFont) {
        uint16_t code = lead;
        if (CharLength(text) == 2) code = static_cast<uint16_t>(lead << 8 | static_cast<unsigned char>(text[1]));
        plat::GlyphImage glyph;
        const uint32_t cp = plat::Cp932CodePoint(code);
        // A character without a code point or a rendering leaves the plane black, and the blank
        // result is cached like any other.
        if (cp && m_pFont->Render(cp, plat::GlyphStyle::Gray, glyph)) {
            // Grey goes first because the white stamp must win wherever the glyph has coverage;
            // the other order would darken its body.
            StampGlyph(m_Samples.data(), glyph, -2, 0, kFringeGrey);
            StampGlyph(m_Samples.data(), glyph, 0, -2, kFringeGrey);
            StampGlyph(m_Samples.data(), glyph, 0, 0, 0xFF);
        }
    }
    ReduceSamples(m_Samples.data(), m_nCellWidth, m_nPointSize, out);
}

// The cache owns the returned bytes. A later miss may empty the cache, so use the pointer before
// asking for another glyph.
const uint8_t* CAntiFont::GetGlyph(const char* text) {
    if (!m_bInitialised || m_nPointSize <= 0) return nullptr;
    const auto lead = static_cast<unsigned char>(text[0]);
    uint32_t code = lead;
    if (CharLength(text) == 2) code = lead << 8 | static_cast<unsigned char>(text[1]);
    if (const uint8_t* hit = m_Cache.Find(code, m_nPointSize, GlyphWidth(), m_nFaceId)) return hit;
    uint8_t* bits = m_Cache.Add(code, m_nPointSize, GlyphWidth(), GlyphHeight(), m_nFaceId);
    RenderGlyph(text, bits);
    return bits;
}

int CAntiFont::DrawText(int x, const char* text, uint8_t* pixels, uint32_t colour, int y, int byteCount) {
    if (!text || !m_bInitialised || m_nPointSize <= 0) return x;
    const int width = GlyphWidth();
    const bool packed = m_pMmxAvailable && *m_pMmxAvailable == 1 && width % 2 == 0;
    for (int i = 0; i < byteCount;) {
        const int n = CharLength(text + i);
        if (i + n > byteCount) break;  // half a character at the end is not drawn
        // Fetched before the bounds test, so skipped glyphs are cached too. With null pixels the
        // call only measures the text.
        const uint8_t* glyph = GetGlyph(text + i);
        // At 20 points a cell has 24 rows; at y = 699 the test passes (719 < 720) and 21 rows are
        // blended.
        if (pixels && x >= 0 && y >= 0 && x + width < kScreenWidth && y + m_nPointSize < kScreenHeight) {
            // The rounded rows may pass the bottom edge; they are cut there.
            const int rows = std::min(GlyphHeight(), kScreenHeight - y);
            BlendCoverage(pixels + static_cast<ptrdiff_t>(y) * kPitch + static_cast<ptrdiff_t>(x) * 4, kPitch, glyph,
                          static_cast<size_t>(width), width, rows, colour, packed);
        }
        x += Advance(text + i);
        i += n;
    }
    return x;
}

void CAntiFont::ClearGlyphCache() { m_Cache.Clear(); }

void CAntiFont::UseSystemFont(VirtualScreen* screen, SavedFont& saved) {
    if (!screen || saved.m_bActive) return;
    saved.m_lfRenderer = m_lfFont;
    saved.m_hScreenFont = screen->m_hFont;
    saved.m_lfScreen = screen->m_lfFont;
    saved.m_tmScreen = screen->m_tmFont;
    saved.m_bActive = true;

    LogFontRecord system{};
    system.lfHeight = 24;
    system.lfWeight = 700;
    system.lfCharSet = 128;
    CopyFaceName(system.lfFaceName, plat::Cp932("ＭＳ ゴシック").c_str());
    std::unique_ptr<plat::FontFace> face = OpenLogFont(system, system.lfHeight);
    screen->m_tmFont = face ? MetricsRecord(face->Metrics()) : TextMetricsRecord{};
    // The screen now holds this font as a raw pointer, which RestoreFont deletes. It must be in
    // place before SetAntiFont below, which measures the cell width in the screen's font.
    screen->m_hFont = face.release();
    screen->m_lfFont = system;
    SetAntiFont(system, screen);
}

void CAntiFont::RestoreFont(VirtualScreen* screen, SavedFont& saved) {
    if (!screen || !saved.m_bActive) return;
    // Deleted before the handle is overwritten, since the screen holds the only pointer to the
    // temporary font.
    delete ScreenFace(screen);
    screen->m_hFont = saved.m_hScreenFont;
    screen->m_lfFont = saved.m_lfScreen;
    screen->m_tmFont = saved.m_tmScreen;
    saved.m_bActive = false;
    LogFontRecord record = saved.m_lfRenderer;
    // SetAntiFont multiplies by four again, so the saved 96 has to go back in as 24.
    record.lfHeight /= 4;
    if (record.lfHeight == 0) ResetAntiFont();  // there was no font before
    else SetAntiFont(record, screen);
}
