#include "engine/graphics/screen/buffer.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
constexpr size_t kPixelAlign = 64;
}

uint8_t* AllocPixelBlock(size_t bytes, uint8_t** raw) {
    // calloc: a large block comes as fresh zero pages that cost nothing
    // until drawn on, so screens the first frame never touches stay free.
    *raw = static_cast<uint8_t*>(std::calloc(1, bytes + kPixelAlign));
    if (!*raw) return nullptr;
    const uintptr_t p = (reinterpret_cast<uintptr_t>(*raw) + kPixelAlign - 1) & ~(kPixelAlign - 1);
    return *raw + (p - reinterpret_cast<uintptr_t>(*raw));
}

void FreePixelBlock(uint8_t* raw) { std::free(raw); }

CBuffer::~CBuffer() { ReleaseBuffer(); }

void CBuffer::InitHeader(int width, int bits, int height) {
    if (height < 0) height = -height;
    m_bmiHeader = BitmapInfoHeader{};
    m_bmiHeader.biSize = sizeof(BitmapInfoHeader);
    m_bmiHeader.biWidth = width;
    m_bmiHeader.biHeight = -height;
    m_bmiHeader.biPlanes = 1;
    m_bmiHeader.biBitCount = static_cast<uint16_t>(bits);
    m_BitsPerPixel = bits;
    m_BytesPerPixel = bits / 8;
    m_Pitch = (width * m_BytesPerPixel + 3) & ~3;
    m_bmiHeader.biSizeImage = static_cast<uint32_t>(m_Pitch) * static_cast<uint32_t>(height);
}

int CBuffer::CreateBuffer(int kind, int width, int height, const int* mmxAvailable) {
    ReleaseBuffer();
    const int failure = kind == kBufferSection ? kBufferNoSection : kBufferNoMemory;
    if (kind != kBufferSection && kind != kBufferMemory) return kBufferNoMemory;
    // The header's image size is a 32-bit field: larger pictures cannot be
    // described, so they are refused before anything is allocated.
    if (width <= 0 || height <= 0 || width > (INT32_MAX - 3) / 4 ||
        static_cast<uint64_t>(width) * 4 * static_cast<uint64_t>(height) > UINT32_MAX) {
        return failure;
    }
    InitHeader(width, 32, height);
    m_pPixels = AllocPixelBlock(static_cast<size_t>(m_Pitch) * static_cast<size_t>(height), &m_pRaw);
    if (!m_pPixels) {
        ReleaseBuffer();
        return failure;
    }
    m_pMmxAvailable = mmxAvailable;
    return kBufferOk;
}

void CBuffer::ReleaseBuffer() {
    FreePixelBlock(m_pRaw);
    m_pRaw = nullptr;
    m_pPixels = nullptr;
    m_bmiHeader = BitmapInfoHeader{};
    m_BitsPerPixel = 0;
    m_Pitch = 0;
    m_BytesPerPixel = 0;
}

PixelView CBuffer::View() const {
    return PixelView{m_pPixels, Width(), m_pPixels ? Height() : 0, m_Pitch, m_BytesPerPixel, m_pMmxAvailable};
}
