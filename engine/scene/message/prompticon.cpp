/*
 * Shows a message window's prompt icon directly on the display screen and cycles its cells by
 * elapsed time. Each draw rebuilds the background first, scene screen and then frame image, since
 * blending over the previous cell would let it show through. CPromptAnimator keeps plain pointers
 * to the window and icon from Start until Clear or Forget, so both objects must stay alive and in
 * place that long.
 */
#include "engine/scene/message/prompticon.h"

#include <algorithm>

#include "engine/graphics/blit/blit.h"
#include "engine/core/display.h"
#include "engine/graphics/screen/present.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "engine/scene/message/messagewindow.h"
#include "engine/scene/scenecontext.h"

namespace {

// The field holds the count minus one, so a fresh or freed icon still counts one cell and
// CellHeight never divides by zero for it.
int CellCount(const PromptIcon& icon) { return icon.m_cCells + 1; }

// Integer division drops leftover rows: a height of 100 with 3 cells gives 33, and the last row is
// never shown.
int CellHeight(const PromptIcon& icon) { return icon.m_Image.m_wHeight / CellCount(icon); }

// The part of `r` covered by the window's frame image, redrawn at the
// window opacity over what was restored.
void RedrawFrameUnder(const SceneScreens& screens, const MessageWindow& w, const ScreenRect& r, int opacity) {
    const PixelView frame = SlotView(w.m_Frame, screens.display->m_pMmxAvailable);
    if (!frame.pixels) return;
    const int fx = w.m_nX + w.m_nFrameX, fy = w.m_nY + w.m_nFrameY;
    const int left = std::max(r.left, fx), top = std::max(r.top, fy);
    const int right = std::min(r.right, fx + frame.width), bottom = std::min(r.bottom, fy + frame.height);
    if (right <= left || bottom <= top) return;
    // The source offset is the distance from the frame's corner: with fx 48 and left 60, copying
    // starts at frame column 12.
    BlendAlphaConst(screens.display->View(), frame, left, top, right - left, bottom - top, left - fx, top - fy,
                    opacity);
}

void Restore(const SceneScreens& screens, const MessageWindow& w, const ScreenRect& r, int opacity) {
    const int width = r.right - r.left, height = r.bottom - r.top;
    if (width <= 0 || height <= 0) return;
    CopyRect(screens.display->View(), screens.scene->View(), r.left, r.top, width, height, r.left, r.top);
    RedrawFrameUnder(screens, w, r, opacity);
}

void Present(const ScreenRect& r) {
    if (r.right > r.left && r.bottom > r.top)
        PresentRegion(r.left, r.top, r.right - r.left, r.bottom - r.top, r.left, r.top);
}

}  // namespace

void LoadPromptIcon(CPictureLoader& loader, PromptIcon& icon, std::string_view name) {
    if (name.empty()) {
        FreePromptIcon(icon);
        return;
    }
    LoadImageSlot(loader, icon.m_Image, name, 0, nullptr, true);
    const int w = icon.m_Image.m_wWidth, h = icon.m_Image.m_wHeight;
    // The upper limit of 128 keeps the stored value within int8_t (127). A picture 24 wide and 192
    // high has 8 cells and stores 7; zero width skips the division.
    const int cells = w > 0 ? std::clamp(h / w, 1, 128) : 1;
    icon.m_cCells = static_cast<int8_t>(cells - 1);
    icon.m_cCell = 0;
}

void FreePromptIcon(PromptIcon& icon) {
    FreeImageSlot(icon.m_Image);
    icon.m_cCells = 0;
    icon.m_cCell = 0;
}

ScreenRect PromptRect(const MessageWindow& w, const PromptIcon& icon) {
    ScreenRect r;
    // Each edge is clamped separately, so an icon wholly off the screen yields an empty rectangle,
    // which Restore and Present skip.
    r.left = std::clamp(w.m_nX + icon.m_nX, 0, kScreenWidth);
    r.top = std::clamp(w.m_nY + icon.m_nY, 0, kScreenHeight);
    r.right = std::clamp(w.m_nX + icon.m_nX + icon.m_Image.m_wWidth, 0, kScreenWidth);
    r.bottom = std::clamp(w.m_nY + icon.m_nY + CellHeight(icon), 0, kScreenHeight);
    return r;
}

void RestorePromptArea(const SceneScreens& screens, const MessageWindow& w, const PromptIcon& icon, int opacity) {
    if (!icon.Loaded() || !screens.display || !screens.scene) return;
    const ScreenRect r = PromptRect(w, icon);
    Restore(screens, w, r, opacity);
    Present(r);
}

void DrawPromptCell(const SceneScreens& screens, const MessageWindow& w, PromptIcon& icon, int cell, int opacity) {
    const PixelView pic = SlotView(icon.m_Image, screens.display ? screens.display->m_pMmxAvailable : nullptr);
    if (!pic.pixels || !screens.display || !screens.scene) return;
    cell = std::clamp(cell, 0, static_cast<int>(icon.m_cCells));
    // Remembered so that Animate can skip ticks on which the cell is unchanged.
    icon.m_cCell = static_cast<int8_t>(cell);
    const ScreenRect r = PromptRect(w, icon);
    Restore(screens, w, r, opacity);
    const int ch = CellHeight(icon);
    // Cells are stacked, so with a cell height of 24, cell 3 starts at source row 72. The position
    // passed here is unclamped, unlike `r`.
    BlendAlpha(screens.display->View(), pic, w.m_nX + icon.m_nX, w.m_nY + icon.m_nY, pic.width, ch, 0, cell * ch);
    Present(r);
}

void CPromptAnimator::Start(const SceneScreens& screens, MessageWindow& w, PromptIcon& icon, int opacity,
                            uint32_t now) {
    m_pWindow = &w;
    m_pIcon = &icon;
    m_nStart = now;
    DrawPromptCell(screens, w, icon, icon.m_cCells, opacity);
}

void CPromptAnimator::Animate(const SceneScreens& screens, int opacity, uint32_t now) {
    if (!m_pIcon) return;
    const int cells = CellCount(*m_pIcon);
    // Unsigned subtraction keeps the elapsed time right when the millisecond counter wraps.
    uint32_t steps = (now - m_nStart) / kPromptCellMs;
    if (steps >= static_cast<uint32_t>(cells)) {
        // Past the first cell the cycle starts again at the last.
        m_nStart = now;
        steps = 0;
    }
    // With 8 cells, 200 ms gives 3 steps and cell 4; at 528 ms the steps reach 8 and the cycle
    // restarts at cell 7.
    const int cell = cells - 1 - static_cast<int>(steps);
    if (cell != m_pIcon->m_cCell) DrawPromptCell(screens, *m_pWindow, *m_pIcon, cell, opacity);
}

void CPromptAnimator::Clear(const SceneScreens& screens, int opacity) {
    if (m_pIcon) RestorePromptArea(screens, *m_pWindow, *m_pIcon, opacity);
    Forget();
}
