/*
 * Fits the picture into a screen without changing its shape, and converts pointer positions by
 * undoing or applying that placement. Results are not clamped, so a pointer beside the picture
 * maps outside it.
 */
#include "engine/shell/pointermap.h"

PictureRect ScaledPicture(int sw, int sh) {
    PictureRect r;
    r.width = sw;
    r.height = sw * kScreenHeight / kScreenWidth;
    // 1920 x 1200 keeps the full width: height 1080, y 60. 2560 x 1080 would need a height of
    // 1440, so the width shrinks to 1920, with x 320.
    if (r.height >= sh) {
        r.width = sh * kScreenWidth / kScreenHeight;
        r.height = sh;
    }
    r.x = (sw - r.width) / 2;
    r.y = (sh - r.height) / 2;
    return r;
}

LogicalPoint ClientToLogical(const DisplayContext& d, int x, int y) {
    switch (d.screenMode) {
    case kFullScreenScaled:
        // A picture without a size would mean dividing by zero.
        if (d.scaled.width <= 0 || d.scaled.height <= 0) return {x, y};
        return {(x - d.scaled.x) * kScreenWidth / d.scaled.width, (y - d.scaled.y) * kScreenHeight / d.scaled.height};
    case kFullScreenCentered:
        return {x - d.pictureOffsetX, y - d.pictureOffsetY};
    default:
        return {x, y};
    }
}

LogicalPoint LogicalToClient(const DisplayContext& d, int x, int y) {
    switch (d.screenMode) {
    case kFullScreenScaled:
        return {d.scaled.width * x / kScreenWidth + d.scaled.x, d.scaled.height * y / kScreenHeight + d.scaled.y};
    case kFullScreenCentered:
        return {x + d.pictureOffsetX, y + d.pictureOffsetY};
    default:
        return {x, y};
    }
}
