// SetScreenFont and SetScreenTextColor, and the font a screen owns.
#include <cstring>

#include "engine/graphics/glyph/antifont.h"
#include "engine/graphics/font/facename.h"
#include "engine/graphics/font/screenfont.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "platform/encoding.h"
#include "platform/fonts.h"

namespace {

CAntiFont* g_pAntiFont = nullptr;

constexpr uint16_t kBlackSquare = 0x81A1;  // "■", whose outline sizes the glyph buffer

}  // namespace

void InstallAntiFont(CAntiFont* renderer) { g_pAntiFont = renderer; }
CAntiFont* InstalledAntiFont() { return g_pAntiFont; }

plat::FontFace* ScreenFace(const VirtualScreen* screen) {
    return screen ? static_cast<plat::FontFace*>(screen->m_hFont) : nullptr;
}

void ReleaseScreenFont(VirtualScreen* screen) {
    if (!screen) return;
    // Deleting null is harmless, and clearing the handle afterwards makes a second call do
    // nothing.
    delete ScreenFace(screen);
    screen->m_hFont = nullptr;
}

std::unique_ptr<plat::FontFace> OpenLogFont(const LogFontRecord& record, int height) {
    // The extra byte guarantees a terminator even when the record's name fills all 32 bytes.
    char face[kFaceNameSize + 1] = {};
    std::memcpy(face, record.lfFaceName, kFaceNameSize);
    return plat::FontFace::Open(plat::Cp932ToUtf8(face), height, record.lfWeight);
}

TextMetricsRecord MetricsRecord(const plat::FontMetrics& m) {
    TextMetricsRecord t{};
    t.tmHeight = m.height;
    t.tmAscent = m.ascent;
    t.tmDescent = m.descent;
    t.tmInternalLeading = m.internalLeading;
    t.tmExternalLeading = m.externalLeading;
    t.tmAveCharWidth = m.aveCharWidth;
    t.tmMaxCharWidth = m.maxCharWidth;
    t.tmWeight = m.weight;
    t.tmOverhang = 0;
    return t;
}

// Replaces the screen's font together with all that depends on it: record, metrics, renderer,
// matrix and buffer size. If the face cannot be opened, the old font is still dropped, the metrics
// are zero and m_hFont is null.
void SetScreenFont(VirtualScreen* screen, const char* face, int height) {
    if (!screen) return;
    LogFontRecord& lf = screen->m_lfFont;
    // Starting from an empty record keeps settings of the previous font from surviving in fields
    // not set below.
    lf = LogFontRecord{};
    lf.lfHeight = height;
    lf.lfWeight = 700;
    lf.lfCharSet = 128;
    CopyFaceName(lf.lfFaceName, face ? face : "");

    std::unique_ptr<plat::FontFace> font = OpenLogFont(lf, height);
    screen->m_tmFont = font ? MetricsRecord(font->Metrics()) : TextMetricsRecord{};
    // The old face must go before m_hFont is overwritten, or nothing would own it any more.
    ReleaseScreenFont(screen);
    // From here the raw handle owns the face, and ReleaseScreenFont is what frees it.
    screen->m_hFont = font.release();

    // Called once the screen already holds its new font and metrics, as the renderer is given the
    // screen itself.
    if (CAntiFont* renderer = InstalledAntiFont()) renderer->SetAntiFont(lf, screen);

    const FixedPoint one{0, 1}, zero{0, 0};
    screen->m_mat2 = GlyphMatrix{one, zero, zero, one};
    // The 4-bit grey outline buffer of the classic API: rows of whole
    // 32-bit words.
    plat::GlyphImage square;
    plat::FontFace* current = ScreenFace(screen);
    uint32_t size = 0;
    if (current && current->Render(plat::Cp932CodePoint(kBlackSquare), plat::GlyphStyle::Gray, square))
        size = static_cast<uint32_t>(((square.width + 3) & ~3) * square.rows);
    // Row widths round up to a multiple of four: a square of 25 by 24 counts 28 * 24 = 672 bytes,
    // giving 6,720 here. Without a face or a rendered square the result is 0.
    screen->m_dwGlyphBufferSize = size * 10;
}

void SetScreenTextColor(VirtualScreen* screen, uint32_t colour) {
    if (screen) screen->m_crTextColor = colour;
}
