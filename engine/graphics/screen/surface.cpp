/*
 * Keeps a few 32-bit picture buffers and gets their pixels out, to the window or into a caller's
 * bottom-up buffer. CreateSurface fills a slot, a writer reaches its pixels through View, and
 * DrawSurface or CopySurfaceToBuffer delivers them, the copy falling back to drawing when the
 * picture does not fit. FreeSlot and View take no lock themselves, so a caller sharing the object
 * between threads must hold it around them.
 */
#include "engine/graphics/screen/surface.h"

#include <cstddef>
#include <cstring>

#include "engine/graphics/screen/buffer.h"
#include "engine/core/display.h"
#include "engine/graphics/screen/present.h"
#include "platform/msgbox.h"

namespace {
constexpr const char* kSurfaceError =
    "CreateSurface()のエラーです。\nビデオカードドライバを最新の物に更新してください。\n"
    "詳細は各ビデオカードまたはビデオカードドライバの製造元にお問い合わせください。";
}

CDisplayObject::~CDisplayObject() { Release(); }

// Clears the record together with the block, so that View and the copy find an empty slot instead
// of stale pointers.
void CDisplayObject::FreeSlot(int slot) {
    FreePixelBlock(m_Surface[slot].m_pRaw);
    m_Surface[slot] = SurfaceSlot{};
}

int CDisplayObject::CreateSurface(int slot, int width, int height) {
    if (!ValidSlot(slot)) return 0;
    ScopedLock lock(m_Lock);
    // The old surface goes before the new size is checked, so a failed call leaves the slot empty,
    // not unchanged.
    FreeSlot(slot);
    SurfaceSlot& s = m_Surface[slot];
    if (width > 0 && height > 0 && width <= (1 << 16) && height <= (1 << 16)) {
        const int pitch = width * 4;
        s.m_pPixels = AllocPixelBlock(static_cast<size_t>(pitch) * static_cast<size_t>(height), &s.m_pRaw);
        if (s.m_pPixels) {
            s.m_Pitch = pitch;
            s.m_Width = width;
            s.m_Height = height;
            return 1;
        }
    }
    s = SurfaceSlot{};
    plat::ShowMessageBox("TAV", kSurfaceError, plat::MsgButtons::Ok, plat::MsgIcon::Warning);
    return 0;
}

PixelView CDisplayObject::View(int slot) const {
    if (!ValidSlot(slot)) return PixelView{};
    const SurfaceSlot& s = m_Surface[slot];
    return PixelView{s.m_pPixels, s.m_Width, s.m_Height, s.m_Pitch, 4, nullptr};
}

void CDisplayObject::DrawSurface(int slot, plat::IVideoOutput* target, int width, int height, int x, int y) {
    if (!ValidSlot(slot)) return;
    ScopedLock lock(m_Lock);
    const DisplayContext& dc = Display();
    if (dc.screenMode == kFullScreenScaled) {
        ScaledPresent();
        return;
    }
    if (dc.screenMode == kFullScreenCentered) {
        x += dc.pictureOffsetX;
        y += dc.pictureOffsetY;
    }
    // The edges are inclusive, hence the - 1: a width of 640 sends columns 0 to 639.
    TransferToWindow(View(slot), 0, 0, width - 1, height - 1, x, y, target);
}

void CDisplayObject::CopySurfaceToBuffer(int slot, uint8_t* buffer, int bufferWidth, int bufferHeight, int x, int y) {
    if (!ValidSlot(slot)) return;
    ScopedLock lock(m_Lock);
    const SurfaceSlot& s = m_Surface[slot];
    if (!s.m_pPixels) return;
    // The buffer's own size bounds the copy too, not only the screen's.
    const bool fits = buffer && x >= 0 && y >= 0 && x + s.m_Width <= kScreenWidth && y + s.m_Height <= kScreenHeight &&
                      x + s.m_Width <= bufferWidth && y + s.m_Height <= bufferHeight;
    if (!fits) {
        // DrawSurface takes m_Lock again on this thread, so the lock has to be re-entrant.
        DrawSurface(slot, nullptr, s.m_Width, s.m_Height, x, y);
        return;
    }
    const ptrdiff_t bufferPitch = static_cast<ptrdiff_t>(bufferWidth) * 4;
    for (int r = 0; r < s.m_Height; ++r) {
        // The surface is top-down and the buffer bottom-up: with bufferHeight 720 and y = 10, r =
        // 0 lands in stored row 709.
        uint8_t* row = buffer + (bufferHeight - 1 - (y + r)) * bufferPitch + static_cast<ptrdiff_t>(x) * 4;
        std::memcpy(row, s.m_pPixels + static_cast<ptrdiff_t>(r) * s.m_Pitch, static_cast<size_t>(s.m_Width) * 4);
    }
}

void CDisplayObject::ReleaseSurface(int slot) {
    if (!ValidSlot(slot)) return;
    ScopedLock lock(m_Lock);
    FreeSlot(slot);
}

void CDisplayObject::Release() {
    ScopedLock lock(m_Lock);
    for (int i = 0; i < kSurfaceSlots; ++i) FreeSlot(i);
}
