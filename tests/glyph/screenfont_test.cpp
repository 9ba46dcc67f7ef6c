// SetScreenFont, SetScreenTextColor, the plain text path and the faces
// behind engine face names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/graphics/blit/blit.h"
#include "engine/graphics/font/plaintext.h"
#include "glyph_fixture.h"
#include "platform/encoding.h"

namespace {

using namespace glyphtest;

TEST(ScreenFont, FillsTheRecordMetricsAndGlyphTables) {
    CAntiFont renderer;
    renderer.InitAntiFont();
    InstallAntiFont(&renderer);
    {
        Screen s(kIpaGothic, 26);
        const LogFontRecord& lf = s->m_lfFont;
        EXPECT_EQ(lf.lfHeight, 26);
        EXPECT_EQ(lf.lfWeight, 700);
        EXPECT_EQ(lf.lfCharSet, 128);
        EXPECT_EQ(lf.lfWidth | lf.lfEscapement | lf.lfOrientation, 0);
        EXPECT_STREQ(lf.lfFaceName, kIpaGothic);
        EXPECT_EQ(s->m_tmFont.tmHeight, 26);
        EXPECT_EQ(s->m_tmFont.tmAscent + s->m_tmFont.tmDescent, 26);
        EXPECT_EQ(s->m_tmFont.tmWeight, 700);
        EXPECT_EQ(s->m_mat2.eM11.value, 1);
        EXPECT_EQ(s->m_mat2.eM22.value, 1);
        EXPECT_EQ(s->m_mat2.eM12.value | s->m_mat2.eM21.value | s->m_mat2.eM11.fract, 0);
        // Ten 4-bit grey outline buffers of "■" (rows of whole words).
        auto face = plat::FontFace::Open(kIpaGothic, 26, 700);
        plat::GlyphImage sq;
        ASSERT_TRUE(face->Render(0x25A0, plat::GlyphStyle::Gray, sq));
        EXPECT_EQ(s->m_dwGlyphBufferSize, uint32_t((sq.width + 3) / 4 * 4 * sq.rows * 10));
        // The installed renderer follows the screen's font.
        EXPECT_EQ(renderer.PointSize(), 26);
        EXPECT_EQ(renderer.Record().lfHeight, 104);
        // A new font replaces the old one.
        SetScreenFont(s, "IPAMincho", 18);
        EXPECT_EQ(ScreenFace(s)->Family(), "IPAMincho");
        EXPECT_EQ(renderer.PointSize(), 18);
        SetScreenTextColor(s, 0x00123456);
        EXPECT_EQ(s->m_crTextColor, 0x00123456u);
    }
    InstallAntiFont(nullptr);
}

TEST(ScreenFont, FaceNamesResolveToInstalledJapaneseFaces) {
    // The Windows face maps to the metric-compatible IPA face; unknown and
    // non-Japanese faces fall back to a face with Japanese glyphs.
    EXPECT_EQ(plat::ResolveFontFamily("ＭＳ ゴシック"), "IPAGothic");
    EXPECT_EQ(plat::ResolveFontFamily("MS Mincho"), "IPAMincho");
    EXPECT_EQ(plat::ResolveFontFamily("IPAゴシック"), "IPAGothic");
    for (const char* face : {"NoSuchFace", "DejaVu Sans", ""}) {
        auto f = plat::FontFace::Open(face, 24, 400);
        ASSERT_NE(f, nullptr) << face;
        EXPECT_NE(f->Family(), "DejaVu Sans");
        EXPECT_TRUE(f->HasGlyph(0x3042)) << face;  // "あ"
        EXPECT_TRUE(f->HasGlyph(0x6F22)) << face;  // "漢"
    }
    // On a screen, by its CP932 name.
    Screen s(plat::Cp932("ＭＳ ゴシック").c_str(), 24);
    ASSERT_NE(ScreenFace(s), nullptr);
    EXPECT_EQ(ScreenFace(s)->Family(), "IPAGothic");
}

TEST(PlainText, WritesTheColourWhereTheMonochromeGlyphCovers) {
    Screen s(kIpaGothic, 24);
    SetScreenTextColor(s, 0x00A0B0C0);
    FillRect(s->View(), 0, 0, 1280, 720, 0x00010203);
    const std::vector<uint8_t> before(s->m_pBits, s->m_pBits + 1280 * 720 * 4);
    const std::string text = plat::Cp932("あA漢");
    const int end = DrawScreenText(s, 40, 50, text.c_str(), int(text.size()));

    // The expected picture, from the face's own monochrome glyphs.
    auto face = plat::FontFace::Open(kIpaGothic, 24, 700);
    std::vector<uint8_t> expected = before;
    const uint32_t pixel = ColourToPixel(0x00A0B0C0);
    int x = 40;
    for (uint32_t cp : {0x3042u, 0x41u, 0x6F22u}) {
        plat::GlyphImage g;
        ASSERT_TRUE(face->Render(cp, plat::GlyphStyle::Mono, g));
        for (int r = 0; r < g.rows; ++r)
            for (int c = 0; c < g.width; ++c) {
                const uint8_t v = g.coverage[size_t(r * g.width + c)];
                ASSERT_TRUE(v == 0 || v == 255);
                if (v) std::memcpy(&expected[size_t((50 + g.top + r) * 5120 + (x + g.left + c) * 4)], &pixel, 4);
            }
        x += face->Advance(cp);
    }
    EXPECT_EQ(end, x);
    EXPECT_EQ(end - 40, ScreenTextWidth(s, text.c_str(), int(text.size())));
    // Synthesised bold widens the full-width advance by one pixel.
    EXPECT_EQ(face->Advance(0x3042), 25);
    EXPECT_EQ(std::vector<uint8_t>(s->m_pBits, s->m_pBits + expected.size()), expected);
}

TEST(PlainText, ClipsAtTheScreenEdgesAndStopsAtACutCharacter) {
    Screen s(kIpaGothic, 24);
    SetScreenTextColor(s, 0x00FFFFFF);
    const std::string text = plat::Cp932("■■");
    for (auto [x, y] : {std::pair{1270, 710}, std::pair{-10, -10}, std::pair{1275, 0}, std::pair{0, 715}})
        DrawScreenText(s, x, y, text.c_str(), int(text.size()));
    // Only the screen was touched (the sanitiser sees any stray write), and
    // the corners are covered.
    EXPECT_NE(s->m_pBits[(719 * 1280 + 1279) * 4], 0);
    EXPECT_NE(s->m_pBits[0], 0);
    // Half a character at the end is not drawn and does not advance.
    FillRect(s->View(), 0, 0, 1280, 720, 0);
    EXPECT_EQ(DrawScreenText(s, 100, 100, text.c_str(), 3), 100 + 25);
    int lit = 0;
    for (int py = 0; py < 720; ++py)
        for (int px = 125; px < 1280; ++px) lit += s->m_pBits[(py * 1280 + px) * 4] != 0;
    EXPECT_EQ(lit, 0);
}

}  // namespace
