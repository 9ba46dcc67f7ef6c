// The font door: installed faces opened at a pixel size, their metrics and
// their glyphs as coverage bitmaps, and the list of installed Japanese
// fixed-pitch families. Names are UTF-8; characters are Unicode code points
// (the engine converts its CP932 codes before asking).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Metrics of an opened face, in pixels. The cell is ascent + descent and
// equals the height the face was opened with.
struct FontMetrics {
    int height = 0;
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;  // cell height minus the em size
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int weight = 0;  // 400 or 700 (700 also when the boldness is synthesised)
};

// The classic widths of one character: left bearing, black-box width and
// right bearing; a + b + c is the advance.
struct CharWidths {
    int a = 0;
    int b = 0;
    int c = 0;
};

enum class GlyphStyle {
    Mono,  // every byte 0 or 255, as plain text output draws
    Gray,  // 8-bit anti-aliased coverage
};

// One rendered glyph: `rows` rows of `width` bytes, 0 = empty, 255 = fully
// covered. (left, top) is its first pixel relative to the pen position on
// the top edge of the cell.
struct GlyphImage {
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    std::vector<uint8_t> coverage;
};

class FontFace {
public:
    // Opens the installed face that `family` names, sized so that its cell
    // is `cellHeight` pixels (at least 1). A weight of 600 or more asks for
    // bold, synthesised when the family has no bold face. Windows face names
    // map to installed metric-compatible faces ("ＭＳ ゴシック" to IPAGothic),
    // and a family that is not installed or has no Japanese glyphs falls
    // back to one that has. Null only when no such face is installed.
    static std::unique_ptr<FontFace> Open(std::string_view family, int cellHeight, int weight);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& Family() const;  // the family actually opened
    const std::string& File() const;
    const FontMetrics& Metrics() const;

    bool HasGlyph(uint32_t codePoint) const;
    // Pen advance in pixels; characters without a glyph advance by the
    // face's missing-glyph shape.
    int Advance(uint32_t codePoint);
    // False when the character has no glyph (`out` is zeroed then).
    bool Widths(uint32_t codePoint, CharWidths& out);
    // False when the character has no glyph or draws nothing (`out` is left
    // empty then).
    bool Render(uint32_t codePoint, GlyphStyle style, GlyphImage& out);
    // The monochrome glyph as Render gives it, kept by the face (its store
    // is emptied whole once it holds 1 MiB); null when the character has no
    // glyph or draws nothing. Valid until the next call.
    const GlyphImage* MonoGlyph(uint32_t codePoint);

private:
    struct Impl;
    explicit FontFace(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m;
};

// The installed family that `family` resolves to by the rules of
// FontFace::Open; empty when no Japanese face is installed.
std::string ResolveFontFamily(std::string_view family);

// Installed scalable fixed-pitch families with Japanese glyphs, one name
// each (the family's Japanese name where it has one), sorted by their bytes.
std::vector<std::string> ListJapaneseFixedFonts();

// Reads the font configuration (some sixty files fontconfig parses) on a
// thread of its own while the caller goes on with other work; Finish, or
// the destructor, waits for it. Nothing may ask for fonts in between.
class FontConfigWarmup {
public:
    FontConfigWarmup();
    ~FontConfigWarmup() { Finish(); }
    FontConfigWarmup(const FontConfigWarmup&) = delete;
    FontConfigWarmup& operator=(const FontConfigWarmup&) = delete;
    void Finish();

private:
    uintptr_t m_Thread = 0;  // 0: none started (the first font reads it)
};

}  // namespace plat
