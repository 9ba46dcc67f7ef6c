/*
 * Brings the game picture to the video output. PresentRegion picks the path by screen mode: in
 * scaled mode it only records the area in the shared collector, which ScaledPresent later drains
 * and uploads; otherwise the area goes through PresentRect to TransferToWindow at once.
 * FillBorders blackens the window around the picture. The display lock is held around each use of
 * the collector and each call to the output.
 */
#include "engine/graphics/screen/present.h"

#include <algorithm>

#include "engine/core/display.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "framework/lock.h"
#include "platform/video.h"

void TransferToWindow(const PixelView& src, int left, int top, int right, int bottom, int dx, int dy,
                      plat::IVideoOutput* target) {
    DisplayContext& dc = Display();
    if (!src.pixels) return;
    // Cut to the source so that the output never reads past it.
    left = std::clamp(left, 0, src.width);
    // Right and bottom are inclusive here. The lower limit of -1 lets an area wholly left of the
    // source end with width 0 and be dropped; with a source 800 wide, 700..899 is cut to 700..799,
    // width 100.
    right = std::clamp(right, -1, src.width - 1);
    top = std::clamp(top, 0, src.height);
    bottom = std::clamp(bottom, -1, src.height - 1);
    int width = right - left + 1;
    int height = bottom - top + 1;
    if (width <= 0 || height <= 0) return;
    const bool centred = dc.screenMode == kFullScreenCentered;
    // Centred mode counts the border on both sides as part of the area, since PresentRegion has
    // already added the offset to dx and dy.
    const int areaWidth = kScreenWidth + (centred ? 2 * dc.pictureOffsetX : 0);
    const int areaHeight = kScreenHeight + (centred ? 2 * dc.pictureOffsetY : 0);
    // A position past the area is clamped to its edge, which leaves a width or height of 0 and
    // returns below.
    dx = std::clamp(dx, 0, areaWidth);
    dy = std::clamp(dy, 0, areaHeight);
    width = std::min(width, areaWidth - dx);
    height = std::min(height, areaHeight - dy);
    if (width <= 0 || height <= 0) return;
    ScopedLock lock(dc.displayLock);
    plat::IVideoOutput* out = target ? target : dc.output;
    if (out) out->Transfer(src.pixels, src.pitch, left, top, width, height, dx, dy);
}

void PresentRect(int left, int top, int right, int bottom, int dx, int dy, plat::IVideoOutput* target) {
    const DisplayContext& dc = Display();
    if (dc.displayScreen) TransferToWindow(dc.displayScreen->View(), left, top, right, bottom, dx, dy, target);
}

void PresentRegion(int dx, int dy, int width, int height, int sx, int sy, plat::IVideoOutput* target) {
    DisplayContext& dc = Display();
    if (dc.screenMode == kFullScreenScaled) {
        // The collector is shared with the movie thread's presents.
        ScopedLock lock(dc.displayLock);
        if (dc.drawRect) dc.drawRect->AddRect(dx, dy, sx, sy, width, height);
        return;
    }
    // The offset is added only on this path; the scaled branch records unshifted picture
    // coordinates.
    if (dc.screenMode == kFullScreenCentered) {
        dx += dc.pictureOffsetX;
        dy += dc.pictureOffsetY;
    }
    // Converts a size to inclusive edges: sx 10 and width 20 give a right edge of 29.
    PresentRect(sx, sy, sx + width - 1, sy + height - 1, dx, dy, target);
}

bool ScaledPresent(const ScreenRect* area) {
    DisplayContext& dc = Display();
    ScopedLock lock(dc.displayLock);
    ScreenRect r;
    if (area) {
        // An explicit area leaves the collector untouched, so what it holds waits for a later
        // call.
        r = *area;
    } else if (dc.drawRect) {
        ScreenRect dest;
        // Only the source rectangle is used, because the whole picture's place in the window comes
        // from dc.scaled.
        dc.drawRect->TakeRects(&dest, &r);
    }
    // These edges are exclusive, unlike those of TransferToWindow, so they are limited to the
    // screen size itself and not to one less.
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, kScreenWidth);
    r.bottom = std::min(r.bottom, kScreenHeight);
    // Nothing changed: the picture is still shown, with nothing uploaded.
    if (r.right <= r.left || r.bottom <= r.top) r = ScreenRect{};
    if (!dc.presenterReady || !dc.output || !dc.displayScreen) return false;
    const PictureRect& p = dc.scaled;
    return dc.output->PresentScaled(dc.displayScreen->m_pBits, kScreenPitch, r.left, r.top, r.right, r.bottom, p.x,
                                    p.y, p.width, p.height);
}

void FillBorders(int windowWidth, int windowHeight, plat::IVideoOutput* target) {
    DisplayContext& dc = Display();
    PictureRect pic;
    if (dc.screenMode == kFullScreenCentered) {
        pic = PictureRect{dc.pictureOffsetX, dc.pictureOffsetY, kScreenWidth, kScreenHeight};
    } else if (dc.screenMode == kFullScreenScaled) {
        pic = dc.scaled;
    } else {
        // Other modes have no borders to fill.
        return;
    }
    ScopedLock lock(dc.displayLock);
    plat::IVideoOutput* out = target ? target : dc.output;
    if (!out) return;
    // In a window 1920 wide, a picture at x 240 and 1440 wide gets bars at 0..240 and 1680..1920,
    // both the full window height.
    if (pic.x > 0) {
        out->FillBlack(0, 0, pic.x, windowHeight);
        const int right = pic.x + pic.width;
        // The second bar is measured from the window edge, so it is skipped when the picture
        // reaches or passes that edge.
        if (windowWidth > right) out->FillBlack(right, 0, windowWidth - right, windowHeight);
    } else if (pic.y > 0) {
        out->FillBlack(0, 0, windowWidth, pic.y);
        const int bottom = pic.y + pic.height;
        if (windowHeight > bottom) out->FillBlack(0, bottom, windowWidth, windowHeight - bottom);
    }
}
