// CBuffer: the descriptor of one pixel buffer in main memory (32 bits per
// pixel, bytes blue, green, red, alpha, rows top-down).
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/graphics/blit/blit.h"
#include "framework/hooks.h"

// The 40-byte bitmap-information header kept with every buffer. A negative
// height marks top-down rows.
struct BitmapInfoHeader {
    uint32_t biSize;
    int32_t biWidth;
    int32_t biHeight;
    uint16_t biPlanes;
    uint16_t biBitCount;
    uint32_t biCompression;
    uint32_t biSizeImage;
    int32_t biXPelsPerMeter;
    int32_t biYPelsPerMeter;
    uint32_t biClrUsed;
    uint32_t biClrImportant;
};
static_assert(sizeof(BitmapInfoHeader) == 40);

// Zeroed pixel memory whose first byte is aligned for the packed paths
// (64 bytes, a multiple of the 8 the pixel code relies on). `raw` gets the
// block to give to FreePixelBlock. Null when memory runs out.
uint8_t* AllocPixelBlock(size_t bytes, uint8_t** raw);
void FreePixelBlock(uint8_t* raw);

// Kinds of CreateBuffer and its results.
enum : int { kBufferSection = 0, kBufferMemory = 1 };
enum : int { kBufferOk = 0, kBufferNoMemory = 1, kBufferNoContext = 3, kBufferNoSection = 4 };

// A window hook that handles no message, so buffers can sit in hook lists
// like the other drawing objects.
class CBuffer : public IWinHook {
public:
    CBuffer() = default;
    ~CBuffer() override;
    CBuffer(const CBuffer&) = delete;
    CBuffer& operator=(const CBuffer&) = delete;

    intptr_t OnMessage(WindowHandle, uint32_t, uintptr_t, intptr_t) override { return 0; }

    // Header, pitch and bytes per pixel for a picture of that size; no
    // allocation. The header's height is stored negated (top-down).
    void InitHeader(int width, int bits, int height);
    // A 32-bit buffer of width x height zeroed pixels. Both kinds are plain
    // memory here (a section has no separate drawing context to make);
    // kind 0 reports kBufferNoSection and kind 1 kBufferNoMemory when the
    // pixels cannot be had. kBufferOk on success. A buffer that holds
    // pixels is released first.
    int CreateBuffer(int kind, int width, int height, const int* mmxAvailable);
    // Frees the pixels and clears the header.
    void ReleaseBuffer();

    int Width() const { return m_bmiHeader.biWidth; }
    int Height() const { return m_bmiHeader.biHeight < 0 ? -m_bmiHeader.biHeight : m_bmiHeader.biHeight; }
    PixelView View() const;

    uint8_t* m_pPixels = nullptr;  // first byte of the top row
    uint8_t* m_pRaw = nullptr;     // the allocation the pixels live in
    int m_BitsPerPixel = 0;
    BitmapInfoHeader m_bmiHeader{};
    int m_Pitch = 0;  // bytes per row, a multiple of 4
    int m_BytesPerPixel = 0;
    const int* m_pMmxAvailable = nullptr;  // the process-wide vector-unit flag
};
