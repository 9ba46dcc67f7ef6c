// The display object's three surfaces as plain buffers in main memory. The
// movie player decodes frames into a surface and shows it from its own
// thread, so every operation holds the object's lock.
#pragma once
#include <cstdint>

#include "engine/graphics/blit/blit.h"
#include "framework/lock.h"

namespace plat {
class IVideoOutput;
}

constexpr int kSurfaceSlots = 3;

struct SurfaceSlot {
    uint8_t* m_pRaw = nullptr;     // the allocation
    uint8_t* m_pPixels = nullptr;  // first byte of the top row
    int m_Pitch = 0;
    int m_Height = 0;
    int m_Width = 0;
};

class CDisplayObject {
public:
    CDisplayObject() = default;
    ~CDisplayObject();
    CDisplayObject(const CDisplayObject&) = delete;
    CDisplayObject& operator=(const CDisplayObject&) = delete;

    // Replaces the slot's surface with a zeroed one of that size. 1 on
    // success; 0 after the "CreateSurface()のエラーです。..." box.
    int CreateSurface(int slot, int width, int height);
    // Shows (0, 0, width, height) of the surface at (x, y) of the window the
    // way PresentRegion shows the display screen; in the scaled mode only
    // the scaled present runs.
    void DrawSurface(int slot, plat::IVideoOutput* target, int width, int height, int x, int y);
    // Copies the whole surface into a bottom-up 32-bit buffer of
    // bufferWidth x bufferHeight pixels at (x, y) when it fits there and
    // inside 1280 x 720; otherwise shows it with DrawSurface.
    void CopySurfaceToBuffer(int slot, uint8_t* buffer, int bufferWidth, int bufferHeight, int x, int y);
    void ReleaseSurface(int slot);
    void Release();

    // The slot's pixels for the writer; valid until the slot is replaced.
    PixelView View(int slot) const;
    const SurfaceSlot& Slot(int slot) const { return m_Surface[slot]; }
    CCriticalSection& Lock() { return m_Lock; }

private:
    static bool ValidSlot(int slot) { return slot >= 0 && slot < kSurfaceSlots; }
    void FreeSlot(int slot);

    SurfaceSlot m_Surface[kSurfaceSlots];
    CCriticalSection m_Lock;
};
