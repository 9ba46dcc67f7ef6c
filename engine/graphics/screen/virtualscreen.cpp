/*
 * Creates, frees, copies and fills the engine's logical screens. The pixel work is handed to the
 * blit routines through View, which describes the screen's memory; a copy without a destination
 * goes to the window instead.
 */
#include "engine/graphics/screen/virtualscreen.h"

#include <new>

#include "engine/core/display.h"
#include "engine/graphics/screen/present.h"
#include "platform/msgbox.h"

PixelView VirtualScreen::View() const {
    return PixelView{m_pBits, kScreenWidth, kScreenHeight, kScreenPitch, 4, m_pMmxAvailable};
}

VirtualScreen* CreateVirtualScreen(const int* mmxAvailable) {
    auto* screen = new (std::nothrow) VirtualScreen{};
    if (screen) screen->m_pBits = AllocPixelBlock(static_cast<size_t>(kScreenPitch) * kScreenHeight, &screen->m_pRaw);
    if (!screen || !screen->m_pBits) {
        // One branch serves both failures, since deleting a null screen does nothing.
        delete screen;
        plat::ShowMessageBox("vsライブラリエラー", "VirtualScreen生成エラー");
        return nullptr;
    }
    BitmapInfoHeader& h = screen->m_bmiHeader;
    h.biSize = sizeof(BitmapInfoHeader);
    h.biWidth = kScreenWidth;
    // A negative height marks the rows as stored top-down, matching the positive pitch that View
    // hands out.
    h.biHeight = -kScreenHeight;
    h.biPlanes = 1;
    h.biBitCount = 32;
    h.biSizeImage = 32 / 8 * kScreenWidth * kScreenHeight;
    screen->m_pMmxAvailable = mmxAvailable;
    return screen;
}

void ReleaseVirtualScreen(VirtualScreen* screen) {
    if (!screen) return;
    FreePixelBlock(screen->m_pRaw);
    delete screen;
}

void CopyScreen(const VirtualScreen* source, VirtualScreen* destination, int left, int top, int right, int bottom,
                int x, int y) {
    if (!source) return;
    if (!destination) {
        // TransferToWindow wants inclusive edges, whereas CopyRect below takes a size, so only
        // this path subtracts 1.
        TransferToWindow(source->View(), left, top, right - 1, bottom - 1, x, y, nullptr);
        return;
    }
    CopyRect(destination->View(), source->View(), x, y, right - left, bottom - top, left, top);
}

void FillScreen(VirtualScreen* screen, uint32_t colour) {
    if (screen) FillRect(screen->View(), 0, 0, kScreenWidth, kScreenHeight, colour);
}
