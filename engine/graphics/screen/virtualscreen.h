// VirtualScreen: one 1280 x 720 logical screen with its font state, and the
// screen-wide operations on it. The engine keeps four; the last is the
// display screen that the presenter shows.
#pragma once
#include <cstdint>

#include "engine/core/display.h"
#include "engine/graphics/blit/blit.h"
#include "engine/graphics/screen/buffer.h"

// The logical-font record (60 bytes, the platform's classic layout).
struct LogFontRecord {
    int32_t lfHeight;
    int32_t lfWidth;
    int32_t lfEscapement;
    int32_t lfOrientation;
    int32_t lfWeight;
    uint8_t lfItalic;
    uint8_t lfUnderline;
    uint8_t lfStrikeOut;
    uint8_t lfCharSet;
    uint8_t lfOutPrecision;
    uint8_t lfClipPrecision;
    uint8_t lfQuality;
    uint8_t lfPitchAndFamily;
    char lfFaceName[32];
};
static_assert(sizeof(LogFontRecord) == 60);

// Metrics of the selected font, in pixels.
struct TextMetricsRecord {
    int32_t tmHeight;
    int32_t tmAscent;
    int32_t tmDescent;
    int32_t tmInternalLeading;
    int32_t tmExternalLeading;
    int32_t tmAveCharWidth;
    int32_t tmMaxCharWidth;
    int32_t tmWeight;
    int32_t tmOverhang;
};

// A 16.16 fixed-point number and the 2 x 2 transformation of glyph
// outlines.
struct FixedPoint {
    uint16_t fract;
    int16_t value;
};
struct GlyphMatrix {
    FixedPoint eM11, eM12, eM21, eM22;
};

struct VirtualScreen {
    BitmapInfoHeader m_bmiHeader;  // 1280 x -720, 32 bits
    void* m_hFont;                 // the platform font selected for this screen
    LogFontRecord m_lfFont;
    TextMetricsRecord m_tmFont;
    GlyphMatrix m_mat2;
    uint32_t m_dwGlyphBufferSize;
    uint32_t m_crTextColor;
    uint8_t* m_pBits;  // 1280 x 720 pixels, pitch 5,120
    uint8_t* m_pRaw;   // the allocation behind m_pBits
    const int* m_pMmxAvailable;

    PixelView View() const;
};

constexpr int kScreenPitch = kScreenWidth * 4;

// A zeroed screen whose blits may take the packed paths while the flag is
// 1. On failure: the box "VirtualScreen生成エラー" titled "vsライブラリエラー",
// and null.
VirtualScreen* CreateVirtualScreen(const int* mmxAvailable);
// Frees the pixels and the screen. The font belongs to the glyph code,
// which releases it first.
void ReleaseVirtualScreen(VirtualScreen* screen);

// Fills the font record (weight 700, character set 128), selects the font,
// reads its metrics, prepares the glyph tables, sets the identity
// transformation and sizes the glyph buffer from the outline of 0x81A1.
void SetScreenFont(VirtualScreen* screen, const char* face, int height);
// Sets and keeps the text colour (0x00BBGGRR).
void SetScreenTextColor(VirtualScreen* screen, uint32_t colour);

// Copies `rect` (left, top, right, bottom; right and bottom exclusive) of
// `source` to (x, y) of `destination`. A null destination is the window:
// the area is transferred there under the display lock.
void CopyScreen(const VirtualScreen* source, VirtualScreen* destination, int left, int top, int right, int bottom,
                int x, int y);
// FillRect over the whole screen with a colour reference.
void FillScreen(VirtualScreen* screen, uint32_t colour);
