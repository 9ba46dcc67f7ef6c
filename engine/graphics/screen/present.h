// Showing the display screen in the window: the region presents of the
// windowed and centred modes, the scaled present of the scaled mode, and
// the black borders around the picture. All of them work on the installed
// DisplayContext and hold its display lock around every transfer.
#pragma once
#include "engine/graphics/blit/blit.h"
#include "engine/graphics/screen/drawrect.h"

namespace plat {
class IVideoOutput;
}

// The entry point of every drawing routine: shows the display screen's
// area (sx, sy, width, height) at (dx, dy) of the window (`target`, or the
// installed output when null). In the scaled mode the area only joins the
// process-wide collector for the next ScaledPresent; in the centred mode
// the picture offsets are added to (dx, dy).
void PresentRegion(int dx, int dy, int width, int height, int sx, int sy, plat::IVideoOutput* target = nullptr);

// Inclusive source rectangle of the display screen to (dx, dy): the source
// is cut to the screen, the destination to the window's picture area.
void PresentRect(int left, int top, int right, int bottom, int dx, int dy, plat::IVideoOutput* target = nullptr);

// The end of a frame in the scaled mode: uploads `area` (or, when null, the
// source rectangle the collector holds, taking it) cut to 1280 x 720, and
// shows the whole picture scaled. False when there is no presenter or the
// present failed (the frame is lost).
bool ScaledPresent(const ScreenRect* area = nullptr);

// Paints the strips of a full-screen window outside the picture black:
// left and right when the picture is inset horizontally, otherwise top and
// bottom when it is inset vertically. Nothing in the windowed mode.
void FillBorders(int windowWidth, int windowHeight, plat::IVideoOutput* target = nullptr);

// The transfer behind PresentRect, for any source (screens, surfaces): the
// inclusive rectangle is cut to `src`, (dx, dy) is clamped into the
// window's picture area (1280 x 720, plus twice the picture offsets in the
// centred mode) and the size cut to what fits there.
void TransferToWindow(const PixelView& src, int left, int top, int right, int bottom, int dx, int dy,
                      plat::IVideoOutput* target);
