// A small text rasteriser over FreeType and fontconfig, for the platform's
// own chrome (the menu bar). The engine's glyphs are drawn elsewhere.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace plat {

// The file of an installed face matching `family` that has Japanese glyphs
// (falls back to any Japanese-capable face); empty when none.
std::string FindJapaneseFontFile(const std::string& family);

class TextRaster {
public:
    TextRaster();
    ~TextRaster();
    TextRaster(const TextRaster&) = delete;
    TextRaster& operator=(const TextRaster&) = delete;

    // Opens a Japanese-capable face at `pixelSize`; false when none exists.
    bool Open(int pixelSize);
    // Advance width of a UTF-8 text in pixels.
    int Measure(const std::string& utf8);
    // Draws the text with its top-left corner at (x, y) into a BGRA buffer,
    // blending colour 0xRRGGBB by the glyph coverage; clipped to the buffer.
    void Draw(uint8_t* bgra, int width, int height, int pitch, int x, int y, const std::string& utf8, uint32_t rgb);
    int Ascent() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

}  // namespace plat
