// The blit family: clipped copies, blends and fills of 32-bit pixels
// (bytes blue, green, red, alpha; rows top-down).
//
// Every routine clips first, by the one rule of ClipBlit, and then works on
// rows. Colour weights follow d := d + ((s - d) * w >> 8) with arithmetic
// shifts. The packed path (SSE2, AVX2 or AVX-512, the widest the
// processor has) of BlendAlpha, BlendConst and BlendAlphaConst runs only
// for even clipped widths (measured on the whole surface:
// PixelView::surfaceWidth) and computes d + ((s - d) * (w >> 1) >> 7) on all four bytes, so its colours
// may be one step below the plain law for odd weights and its alpha byte is
// blended instead of assigned. Either law is per pixel: a pixel's bytes do
// not depend on where in its row or blit it lies. Every other routine gives
// the same bytes on every path.
#pragma once
#include <cstdint>

// A block of pixel memory as the blit routines see it. `height` counts
// rows (never negative here, whatever the bitmap header stores).
struct PixelView {
    uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;          // bytes from one row to the next
    int bytesPerPixel = 4;  // 1 for indexed pictures
    // The process-wide vector-unit flag; packed paths run only while it
    // points at 1.
    const int* mmxAvailable = nullptr;
    // A view of some columns of a wider surface (a rectangle composed
    // again): its first column there and the surface's width; 0 when the
    // view spans its surface. The routines whose law depends on the
    // clipped width take the width the request has on the whole surface,
    // so that drawing through the cut gives the bytes the whole would. A
    // view cut again from such a view moves surfaceLeft by its first column.
    int surfaceLeft = 0;
    int surfaceWidth = 0;
};

enum class PixelPath { Plain, Sse2, Avx2, Avx512 };

// The fastest packed path this processor runs (Plain without SSE2).
PixelPath BestPackedPath();
// The path taken for a destination: Plain unless its flag is 1, else the
// best packed one.
PixelPath PathFor(const PixelView& dst);
// A requested path lowered to one this processor can run.
PixelPath UsablePath(PixelPath wanted);

// A request in destination and source coordinates.
struct BlitArea {
    int x = 0, y = 0, w = 0, h = 0, sx = 0, sy = 0;
};

// The clipping rule of every routine. A negative destination origin moves
// the source origin along and shrinks the size; the size is then cut to
// the destination and to the source. A negative source origin is treated
// the same way, so no routine ever reads outside its source. False when
// nothing is left to draw.
bool ClipBlit(int dstWidth, int dstHeight, int srcWidth, int srcHeight, BlitArea& area);

// The width a request clipped to `clippedWidth` columns of `dst` has on
// dst's whole surface (see PixelView::surfaceWidth); its parity picks the
// packed or the plain law.
int SurfaceWidth(const PixelView& dst, int srcWidth, const BlitArea& request, int clippedWidth);

// d := s, whole pixels. Overlapping areas of one buffer copy correctly.
void CopyRect(const PixelView& dst, const PixelView& src, int x, int y, int w, int h, int sx, int sy);

// Colours d := d + ((s - d) * a >> 8), alpha := a (a = source alpha).
void BlendAlpha(const PixelView& dst, const PixelView& src, int x, int y, int w, int h, int sx, int sy);
void BlendAlpha(PixelPath path, const PixelView& dst, const PixelView& src, int x, int y, int w, int h,
                int sx, int sy);

// Colours d := d + ((s - d) * g >> 8) with g = opacity clamped to 0..255;
// alpha unchanged.
void BlendConst(const PixelView& dst, const PixelView& src, int x, int y, int w, int h, int sx, int sy,
                int opacity);
void BlendConst(PixelPath path, const PixelView& dst, const PixelView& src, int x, int y, int w, int h,
                int sx, int sy, int opacity);

// u := (f * a) >> 8, colours d := d + ((s - d) * u >> 8), alpha := u. An
// opacity f of 255 or more is BlendAlpha; a negative one counts as 0.
void BlendAlphaConst(const PixelView& dst, const PixelView& src, int x, int y, int w, int h, int sx, int sy,
                     int opacity);
void BlendAlphaConst(PixelPath path, const PixelView& dst, const PixelView& src, int x, int y, int w, int h,
                     int sx, int sy, int opacity);

enum : int { kTintCopy = 0, kTintBlend = 1 };
// `tint` is 0xWWBBGGRR: weight W, then a colour in colour-reference order.
// t := s + ((k - s) * W >> 8) per channel; kTintCopy writes t, kTintBlend
// blends t by the source alpha. Alpha := source alpha in both forms.
void BlendTint(const PixelView& dst, const PixelView& src, int x, int y, int w, int h, int sx, int sy,
               uint32_t tint, int form);
void BlendTint(PixelPath path, const PixelView& dst, const PixelView& src, int x, int y, int w, int h,
               int sx, int sy, uint32_t tint, int form);

// Writes the colour reference 0x00BBGGRR as blue, green, red and alpha 0.
void FillRect(const PixelView& dst, int x, int y, int w, int h, uint32_t colour);
void FillRect(PixelPath path, const PixelView& dst, int x, int y, int w, int h, uint32_t colour);
// The pixel word FillRect writes for a colour reference.
uint32_t ColourToPixel(uint32_t colour);

// Byte-wise mixing of two pictures of the same layout through a table of
// 65,536 bytes: out := x when x == y, else table[x * 256 + y], x from
// `first`, y from `second`, both read at (sx, sy). Works on bytes, so
// 32-bit pictures mix all four bytes of each pixel alike; all three views
// must have the same bytes per pixel. `dst` may be `second` itself.
void MixIndexed(const PixelView& dst, const PixelView& first, const PixelView& second, int x, int y, int w,
                int h, int sx, int sy, const uint8_t* table);

// An 8-bit picture through a palette of 256 entries of 4 bytes (blue,
// green, red, unused): colours := the entry, alpha unchanged. With
// `bottomUp` the source stores its picture's top row last.
void ExpandIndexed(const PixelView& dst, const PixelView& src, int x, int y, int w, int h, int sx, int sy,
                   const uint8_t* palette, bool bottomUp);
