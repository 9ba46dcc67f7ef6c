// CAntiFont: font records, cell width, glyphs against FreeType's own 4x
// bitmaps, hearts, drawing bounds, blend laws and the cache rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/graphics/blit/blit.h"
#include "engine/graphics/glyph/hearts.h"
#include "engine/graphics/glyph/sample.h"
#include "glyph_fixture.h"
#include "platform/encoding.h"

namespace {

using namespace glyphtest;

class AntiFontTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(font.InitAntiFont(), 1); }
    // Renderer at `points` of the IPA face, measured on a screen of the
    // same size.
    void Use(int points, const char* face = kIpaGothic) {
        screen = std::make_unique<Screen>(face, points);
        font.SetAntiFont(Record(face, points), *screen);
    }
    const uint8_t* Glyph(const std::string& cp932) { return font.GetGlyph(cp932.c_str()); }
    std::vector<uint8_t> Copy(const uint8_t* g) {
        return std::vector<uint8_t>(g, g + size_t(font.GlyphWidth() * font.GlyphHeight()));
    }
    testsupport::BoxRecorder boxes;
    CAntiFont font;
    std::unique_ptr<Screen> screen;
};

TEST_F(AntiFontTest, PointSizeAbove64IsReportedAndDrawnAt64) {
    Use(64);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(font.PointSize(), 64);
    EXPECT_EQ(font.Record().lfHeight, 256);
    font.SetAntiFont(Record(kIpaGothic, 65), *screen);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].Line(),
              "CAntiFontクラス|設定するフォントのポイント数が文字描画バッファのサイズ以上のポイント数です。\n"
              "ポイント数を強い策してください。");
    EXPECT_EQ(font.PointSize(), 64);
    EXPECT_EQ(font.Record().lfHeight, 256);
    // The largest glyph, wider than the sample plane, renders without
    // reading past it.
    ASSERT_NE(Glyph(plat::Cp932("■")), nullptr);
    // Any larger height is reported the same way; none below 1 point.
    font.SetAntiFont(Record(kIpaGothic, 0x7FFFFFFF), *screen);
    EXPECT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(font.PointSize(), 64);
    font.SetAntiFont(Record(kIpaGothic, -5), *screen);
    EXPECT_EQ(font.PointSize(), 1);
    ASSERT_NE(Glyph("A"), nullptr);
}

TEST_F(AntiFontTest, SameRecordAgainChangesNothing) {
    Use(24);
    const int cell = font.CellWidth();
    ASSERT_NE(Glyph(plat::Cp932("あ")), nullptr);
    // Another screen font would give another cell width if it were measured.
    Screen small(kIpaGothic, 10);
    font.SetAntiFont(Record(kIpaGothic, 24), small);
    font.SetAntiFont(Record("ipagothic", 24), small);  // face names ignore case
    EXPECT_EQ(font.CellWidth(), cell);
    EXPECT_EQ(font.Cache().Count(), 1u);
    // A changed field is a new font, measured on the given screen: the
    // cache stays, keyed by size.
    font.SetAntiFont(Record(kIpaGothic, 24, 400), small);
    EXPECT_EQ(font.CellWidth(), 25);
    EXPECT_EQ(font.Cache().Count(), 1u);
}

TEST_F(AntiFontTest, CellWidthIsTheWiderMeasuredCharacterAtLeastPointPlusOne) {
    Use(24);
    auto face = plat::FontFace::Open(kIpaGothic, 24, 700);
    ASSERT_NE(face, nullptr);
    plat::CharWidths dash, small;
    ASSERT_TRUE(face->Widths(0x2015, dash));   // "―"
    ASSERT_TRUE(face->Widths(0x3041, small));  // "ぁ"
    const int expected = std::max(dash.b + dash.c, small.b + small.c);
    EXPECT_EQ(font.CellWidth(), expected < 24 ? 25 : expected);
    EXPECT_EQ(font.GlyphWidth(), (font.CellWidth() + 7) / 8 * 8);
    EXPECT_EQ(font.GlyphHeight(), 24);
    // Measured on a smaller screen font, or on none: point size + 1.
    Screen small12(kIpaGothic, 12);
    font.SetAntiFont(Record(kIpaGothic, 30), small12);
    EXPECT_EQ(font.CellWidth(), 31);
    font.SetAntiFont(Record(kIpaGothic, 20), nullptr);
    EXPECT_EQ(font.CellWidth(), 21);
}

TEST_F(AntiFontTest, AdvancesByCellOrHalfCellPlusOne) {
    Screen small(kIpaGothic, 12);
    font.SetAntiFont(Record(kIpaGothic, 24), small);
    ASSERT_EQ(font.CellWidth(), 25);
    std::vector<uint8_t> pixels(1280 * 720 * 4);
    const struct {
        const char* utf8;
        int advance;
    } cases[] = {{"A", 13}, {"AB", 26}, {"あ", 25}, {"あA", 38}, {"@1", 25}, {"@0x", 38}, {"ｱ", 13}};
    for (const auto& c : cases) {
        const std::string t = plat::Cp932(c.utf8);
        EXPECT_EQ(font.DrawText(100, t.c_str(), pixels.data(), 0xFFFFFF, 100, int(t.size())), 100 + c.advance)
            << c.utf8;
    }
    // Half a double-byte character at the end of the count is not drawn.
    const std::string a = plat::Cp932("あ");
    std::vector<uint8_t> clean(pixels.size());
    EXPECT_EQ(font.DrawText(300, a.c_str(), clean.data(), 0xFFFFFF, 300, 1), 300);
    EXPECT_EQ(clean, std::vector<uint8_t>(clean.size()));
}

// Builds the sample plane from the face's own 4x bitmap (grey at (-2, 0)
// and (0, -2), white at the origin) and reduces it.
std::vector<uint8_t> ExpectedGlyph(plat::FontFace& big, uint32_t cp, int cell, int points) {
    Plane p = EmptyPlane();
    plat::GlyphImage g;
    if (big.Render(cp, plat::GlyphStyle::Gray, g)) {
        DrawGrey(p, g, -2, 0, 0x80);
        DrawGrey(p, g, 0, -2, 0x80);
        DrawGrey(p, g, 0, 0, 0xFF);
    }
    return Reduce(p, cell, points);
}

TEST_F(AntiFontTest, CoverageIsTheReductionOfTheFourTimesBitmap) {
    for (int points : {24, 17}) {
        Use(points);
        auto big = plat::FontFace::Open(kIpaGothic, 4 * points, 700);
        ASSERT_NE(big, nullptr);
        for (const char* ch : {"あ", "漢", "■", "A", "g", "―", "ｱ"}) {
            const std::string t = plat::Cp932(ch);
            const uint16_t code = t.size() == 2 ? uint16_t(uint8_t(t[0]) << 8 | uint8_t(t[1])) : uint8_t(t[0]);
            const uint8_t* g = Glyph(t);
            ASSERT_NE(g, nullptr);
            const auto expected = ExpectedGlyph(*big, plat::Cp932CodePoint(code), font.CellWidth(), points);
            EXPECT_EQ(Copy(g), expected) << ch << " at " << points;
            // A real glyph: full strength inside, the fringe in between.
            EXPECT_EQ(*std::max_element(expected.begin(), expected.end()), 255) << ch;
        }
    }
}

// The heart's samples: nearest-neighbour stretch, half intensity shifted
// two samples up and left, then full intensity, each blended where lit.
std::vector<uint8_t> ExpectedHeart(const char* name, int cell, int points) {
    std::vector<uint8_t> pic(kHeartSide * kHeartSide);
    EXPECT_TRUE(LoadHeartPicture(name, pic.data()));
    Plane p = EmptyPlane();
    const int side = 4 * points;
    for (float q : {0.5f, 1.0f}) {
        const int shift = q < 1 ? -2 : 0;
        for (int r = 0; r < side; ++r)
            for (int c = 0; c < side; ++c) {
                const int sy = std::min(int(0.5f + 88.0f * float(r) / float(side)), 87);
                const int sx = std::min(int(0.5f + 88.0f * float(c) / float(side)), 87);
                const int v = int(q * pic[size_t(sy * kHeartSide + sx)]);
                const int x = c + shift, y = r + shift;
                if (v == 0 || x < 0 || y < 0) continue;
                uint8_t& d = p[size_t(y * 256 + x)];
                d = uint8_t(d + (((v - d) * 255) >> 8));
            }
    }
    return Reduce(p, cell, points);
}

TEST_F(AntiFontTest, AtSignCodesDrawTheHeartPictures) {
    Use(24);
    const auto two = Copy(Glyph("@1"));
    EXPECT_EQ(two, ExpectedHeart("FONT01", font.CellWidth(), 24));
    const auto one = Copy(Glyph("@0"));
    EXPECT_EQ(one, ExpectedHeart("FONT00", font.CellWidth(), 24));
    EXPECT_EQ(Copy(Glyph("@a")), one);
    EXPECT_NE(one, two);
    // Hearts are cached under "@" x 256 + the second byte.
    EXPECT_EQ(font.Cache().Count(), 3u);
}

TEST_F(AntiFontTest, GlyphsOutsideTheScreenAreSkippedButAdvance) {
    Use(24);
    const std::string t = plat::Cp932("■");
    const int w = font.GlyphWidth();
    struct Case {
        int x, y;
        bool drawn;
    } cases[] = {{1280 - w, 100, false},  // the rounded cell reaches x = 1280
                 {1280 - w - 1, 100, true},
                 {100, 720 - 24, false},
                 {100, 720 - 24 - 1, true},  // rounded rows below the screen are cut
                 {-1, 100, false},
                 {100, -1, false}};
    for (const Case& c : cases) {
        std::vector<uint8_t> pixels(1280 * 720 * 4);
        EXPECT_EQ(font.DrawText(c.x, t.c_str(), pixels.data(), 0xFFFFFF, c.y, 2), c.x + font.CellWidth());
        const bool changed = std::any_of(pixels.begin(), pixels.end(), [](uint8_t b) { return b != 0; });
        EXPECT_EQ(changed, c.drawn) << c.x << "," << c.y;
    }
}

TEST_F(AntiFontTest, BlendsByThePlainOrThePackedLaw) {
    for (int mmx : {0, 1}) {
        CAntiFont f(&mmx);
        f.InitAntiFont();
        Screen s(kIpaGothic, 24);
        f.SetAntiFont(Record(kIpaGothic, 24), s);
        std::vector<uint8_t> pixels(1280 * 720 * 4);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 7 + (i >> 12));
        const std::vector<uint8_t> before = pixels;
        const std::string t = plat::Cp932("あ");
        const uint32_t colour = 0x204080F0;  // red F0, green 80, blue 40 (top byte ignored)
        const int x = 301, y = 77;
        f.DrawText(x, t.c_str(), pixels.data(), colour, y, 2);
        const uint8_t* g = f.GetGlyph(t.c_str());
        const int k[4] = {0x40, 0x80, 0xF0, 0};
        for (int py = 0; py < 720; ++py)
            for (int px = 0; px < 1280; ++px) {
                const size_t at = size_t(py * 5120 + px * 4);
                const bool inside = px >= x && px < x + f.GlyphWidth() && py >= y && py < y + f.GlyphHeight();
                const int c = inside ? g[size_t((py - y) * f.GlyphWidth() + (px - x))] : 0;
                for (int ch = 0; ch < 4; ++ch) {
                    const int d = before[at + size_t(ch)];
                    int want = d;
                    if (mmx) want = d + (((k[ch] - d) * (c >> 1)) >> 7);
                    else if (c && ch < 3) want = d + (((k[ch] - d) * c) >> 8);
                    ASSERT_EQ(pixels[at + size_t(ch)], want) << "mmx " << mmx << " at " << px << "," << py;
                }
            }
    }
}

TEST_F(AntiFontTest, CacheEmptiesOnTheMissAfterOneMebibytePlusOne) {
    // Measured on no screen the cell is 9 wide.
    font.SetAntiFont(Record(kIpaGothic, 8), nullptr);
    const size_t per = size_t(font.GlyphWidth() * font.GlyphHeight());
    ASSERT_EQ(per, 128u);  // 16 x 8: 8,192 glyphs fill 1 MiB exactly
    std::vector<std::string> codes;
    for (int lead = 0x81; lead <= 0xFC && codes.size() < 8200; ++lead) {
        if (lead > 0x9F && lead < 0xE0) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail)
            if (trail != 0x7F) codes.push_back(std::string{char(lead), char(trail)});
    }
    size_t i = 0;
    for (; i < 8193; ++i) ASSERT_NE(Glyph(codes[i]), nullptr);
    // 1,048,576 bytes did not empty it; now 1,048,704 are cached.
    EXPECT_EQ(font.Cache().Count(), 8193u);
    EXPECT_EQ(font.Cache().Bytes(), 8193u * per);
    Glyph(codes[0]);  // a hit keeps everything
    Glyph(codes[8192]);
    EXPECT_EQ(font.Cache().Count(), 8193u);
    Glyph(codes[8193]);  // the next miss empties first
    EXPECT_EQ(font.Cache().Count(), 1u);
    EXPECT_EQ(font.Cache().Bytes(), per);
    font.ClearGlyphCache();
    EXPECT_EQ(font.Cache().Count(), 0u);
}

TEST_F(AntiFontTest, UnknownFaceFallsBackToJapaneseGlyphs) {
    Use(24, "NoSuchFace");
    const auto g = Copy(Glyph(plat::Cp932("あ")));
    EXPECT_EQ(*std::max_element(g.begin(), g.end()), 255);
    EXPECT_GT(font.CellWidth(), 24);
}

TEST_F(AntiFontTest, SystemFontAroundOwnText) {
    Use(20);
    plat::FontFace* own = ScreenFace(*screen);
    SavedFont saved;
    font.UseSystemFont(*screen, saved);
    EXPECT_EQ(font.PointSize(), 24);
    EXPECT_STREQ(font.Record().lfFaceName, plat::Cp932("ＭＳ ゴシック").c_str());
    EXPECT_EQ(font.Record().lfWeight, 700);
    ASSERT_NE(ScreenFace(*screen), own);
    EXPECT_EQ(ScreenFace(*screen)->Family(), "IPAGothic");
    EXPECT_EQ((*screen)->m_tmFont.tmHeight, 24);
    font.UseSystemFont(*screen, saved);  // a second call keeps the first saved state
    font.RestoreFont(*screen, saved);
    EXPECT_EQ(ScreenFace(*screen), own);
    EXPECT_EQ((*screen)->m_tmFont.tmHeight, 20);
    EXPECT_EQ(font.PointSize(), 20);
    EXPECT_STREQ(font.Record().lfFaceName, kIpaGothic);
    font.RestoreFont(*screen, saved);  // nothing left to restore
    EXPECT_EQ(ScreenFace(*screen), own);
}

TEST(AntiFontLifecycle, NothingIsDrawnBeforeInitOrFont) {
    CAntiFont font;
    std::vector<uint8_t> pixels(1280 * 720 * 4);
    EXPECT_EQ(font.DrawText(10, "A", pixels.data(), 0xFFFFFF, 10, 1), 10);
    EXPECT_EQ(font.GetGlyph("A"), nullptr);
    font.InitAntiFont();
    EXPECT_EQ(font.GetGlyph("A"), nullptr);
    font.SetAntiFont(Record(kIpaGothic, 24), nullptr);
    EXPECT_NE(font.GetGlyph("A"), nullptr);
    font.ResetAntiFont();
    EXPECT_EQ(font.PointSize(), 0);
    EXPECT_EQ(font.CellWidth(), 0);
    EXPECT_EQ(font.GetGlyph("A"), nullptr);
}

}  // namespace
