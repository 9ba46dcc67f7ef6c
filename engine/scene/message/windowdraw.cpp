/*
 * Composes a message window on the display screen in layers: base screen, frame image, name plate,
 * then buttons. The frame is blended at an opacity, so an area must be restored from the base
 * before it is blended again, or the frame would build up. Each button's m_nDrawnCell ties the
 * functions together: drawing records it, erasing resets it, and UpdateWindowButtons redraws only
 * where it differs from the cell now due. Drawn areas are clipped and merged into the rectangle to
 * present.
 */
#include "engine/scene/message/windowdraw.h"

#include <algorithm>
#include <cstring>

#include "engine/graphics/blit/blit.h"
#include "engine/core/display.h"
#include "engine/graphics/screen/present.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "engine/scene/message/messagewindow.h"
#include "engine/scene/message/nameplate.h"
#include "engine/scene/scenecontext.h"

namespace {

// Edges are clamped one by one: x -10 with width 50 becomes 0 to 40, and a rectangle wholly
// outside becomes empty.
ScreenRect Clip(int x, int y, int w, int h) {
    ScreenRect r;
    r.left = std::clamp(x, 0, kScreenWidth);
    r.top = std::clamp(y, 0, kScreenHeight);
    r.right = std::clamp(x + w, 0, kScreenWidth);
    r.bottom = std::clamp(y + h, 0, kScreenHeight);
    return r;
}

bool Empty(const ScreenRect& r) { return r.right <= r.left || r.bottom <= r.top; }

void RestoreFromBase(const SceneScreens& s, const ScreenRect& r) {
    if (!Empty(r))
        CopyRect(s.display->View(), s.base->View(), r.left, r.top, r.right - r.left, r.bottom - r.top, r.left, r.top);
}

void Present(const ScreenRect& r) {
    if (!Empty(r)) PresentRegion(r.left, r.top, r.right - r.left, r.bottom - r.top, r.left, r.top);
}

// Empty rectangles are left out, because an undrawn button's zero rectangle would otherwise
// stretch the union to the screen's top left corner.
ScreenRect Union(const ScreenRect& a, const ScreenRect& b) {
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    return ScreenRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                      std::max(a.bottom, b.bottom)};
}

ScreenRect ButtonRect(const MessageWindow& w, const WindowButton& b) {
    return Clip(w.m_nX + b.m_nX, w.m_nY + b.m_nY, b.m_Image.m_wWidth, b.CellHeight());
}

// Expects `r` to have just been restored from the base. Only the overlap with the frame is
// blended, read from the matching place in the frame image.
void BlendFramePart(const WindowPaint& p, const MessageWindow& w, const ScreenRect& r) {
    const PixelView frame = SlotView(w.m_Frame, p.screens->display->m_pMmxAvailable);
    if (!frame.pixels) return;
    const int fx = w.m_nX + w.m_nFrameX, fy = w.m_nY + w.m_nFrameY;
    const int left = std::max(r.left, fx), top = std::max(r.top, fy);
    const int right = std::min(r.right, fx + frame.width), bottom = std::min(r.bottom, fy + frame.height);
    if (right > left && bottom > top)
        BlendAlphaConst(p.screens->display->View(), frame, left, top, right - left, bottom - top, left - fx,
                        top - fy, p.opacity);
}

// Draws the button's cell (and its caption under the pointer); returns the
// area drawn.
ScreenRect DrawButton(const WindowPaint& p, const MessageWindow& w, WindowButton& b) {
    const int* mmx = p.screens->display->m_pMmxAvailable;
    const PixelView pic = SlotView(b.m_Image, mmx);
    // A button skipped here leaves m_nDrawnCell as it was and adds nothing to the drawn area.
    if (!pic.pixels || b.m_nState == 3 || b.CellHeight() == 0) return ScreenRect{};
    const int cell = ButtonCell(p, w, b);
    const int ch = b.CellHeight();
    BlendAlpha(p.screens->display->View(), pic, w.m_nX + b.m_nX, w.m_nY + b.m_nY, pic.width, ch, 0, cell * ch);
    // This also tells later calls whether a caption is on the screen, since captions appear only
    // with cell 1.
    b.m_nDrawnCell = cell;
    ScreenRect drawn = ButtonRect(w, b);
    const PixelView caption = SlotView(b.m_Caption, mmx);
    if (cell == 1 && caption.pixels) {
        const int cx = w.m_nX + b.m_nCaptionX, cy = w.m_nY + b.m_nCaptionY;
        BlendAlpha(p.screens->display->View(), caption, cx, cy, caption.width, caption.height, 0, 0);
        // The caption has its own offset and may lie away from the button, so its area has to be
        // joined for presenting.
        drawn = Union(drawn, Clip(cx, cy, caption.width, caption.height));
    }
    return drawn;
}

ScreenRect CaptionRect(const MessageWindow& w, const WindowButton& b) {
    return Clip(w.m_nX + b.m_nCaptionX, w.m_nY + b.m_nCaptionY, b.m_Caption.m_wWidth, b.m_Caption.m_wHeight);
}

}  // namespace

ScreenRect WindowRect(const MessageWindow& w) { return Clip(w.m_nX, w.m_nY, w.m_nWidth, w.m_nHeight); }

// The order of the tests sets the priority: pressed, then hover, then auto mode. An "automode"
// button under the pointer therefore shows cell 1 even while auto mode is on.
int ButtonCell(const WindowPaint& p, const MessageWindow& w, const WindowButton& b) {
    // A button held down keeps its pressed cell though the pointer is over
    // it: every redraw of the window (a living scene redraws it each tick)
    // would otherwise put the hover cell back at once.
    if (b.m_nPressed == 2) return 2;
    const int x = w.m_nX + b.m_nX, y = w.m_nY + b.m_nY;
    // Right and bottom edges are exclusive: a button at x 100 and 30 wide reacts from 100 to 129.
    if (p.pointerX >= x && p.pointerX < x + b.m_Image.m_wWidth && p.pointerY >= y && p.pointerY < y + b.CellHeight())
        return 1;
    if (p.autoMode && std::strcmp(b.m_szAction, "automode") == 0) return 2;
    return 0;
}

ScreenRect DrawWindow(const WindowPaint& p, MessageWindow& w, bool present, bool wholeScreen) {
    const SceneScreens& s = *p.screens;
    if (!s.display || !s.base) return ScreenRect{};
    const ScreenRect rect = WindowRect(w);
    RestoreFromBase(s, rect);
    const PixelView frame = SlotView(w.m_Frame, s.display->m_pMmxAvailable);
    if (frame.pixels)
        BlendAlphaConst(s.display->View(), frame, w.m_nX + w.m_nFrameX, w.m_nY + w.m_nFrameY, frame.width,
                        frame.height, 0, 0, p.opacity);
    ScreenRect drawn = rect;
    // `text` is dereferenced whenever a plate is given, so a paint with a plate must also carry
    // text attributes.
    if (p.plate) drawn = Union(drawn, p.plate->Draw(s, w, p.name, *p.text, p.smooth, p.opacity, false));
    for (auto& b : w.m_Buttons) drawn = Union(drawn, DrawButton(p, w, *b));
    // Without `present` the caller has to present the returned area itself for the window to
    // appear.
    if (present) Present(wholeScreen ? ScreenRect{0, 0, kScreenWidth, kScreenHeight} : drawn);
    return drawn;
}

// The window is const, yet its buttons are changed: they are held through pointers, which the
// const does not reach.
void EraseWindow(const WindowPaint& p, const MessageWindow& w, bool present) {
    const SceneScreens& s = *p.screens;
    if (!s.display || !s.base) return;
    ScreenRect r = WindowRect(w);
    RestoreFromBase(s, r);
    if (p.plate) {
        const ScreenRect plate = p.plate->Area(w);
        RestoreFromBase(s, plate);
        r = Union(r, plate);
    }
    for (auto& b : w.m_Buttons) {
        // A hover caption may lie outside the window.
        if (b->m_nDrawnCell == 1 && b->m_Caption.m_pcPix) {
            const ScreenRect c = CaptionRect(w, *b);
            RestoreFromBase(s, c);
            r = Union(r, c);
        }
        // No cell has the number -1, so the next UpdateWindowButtons sees every drawable button as
        // changed. The reset must follow the caption test, which needs the old value.
        b->m_nDrawnCell = -1;
    }
    if (present) Present(r);
}

void UpdateWindowButtons(const WindowPaint& p, MessageWindow& w) {
    const SceneScreens& s = *p.screens;
    if (!s.display || !s.base) return;
    for (auto& b : w.m_Buttons) {
        if (!b->m_Image.m_pcPix || b->m_nState == 3) continue;
        const int cell = ButtonCell(p, w, *b);
        if (cell == b->m_nDrawnCell) continue;
        ScreenRect r = ButtonRect(w, *b);
        // The pointer has left or the button was pressed, so the old caption must go. This has to
        // run before DrawButton overwrites m_nDrawnCell.
        if (b->m_nDrawnCell == 1 && b->m_Caption.m_pcPix) {
            const ScreenRect c = CaptionRect(w, *b);
            RestoreFromBase(s, c);
            BlendFramePart(p, w, c);
            r = Union(r, c);
        }
        // Comes after the caption's removal, which may have wiped part of the button where the two
        // overlap.
        RestoreFromBase(s, ButtonRect(w, *b));
        BlendFramePart(p, w, ButtonRect(w, *b));
        r = Union(r, DrawButton(p, w, *b));
        Present(r);
    }
}
