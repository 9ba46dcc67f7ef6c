// Switching between the windowed, scaled full-screen and centred
// full-screen modes, with the window layout each one needs.
#pragma once
#include <cstdint>

#include "platform/window.h"

class CProcess;

// The main window's frame: a captioned, non-resizable frame with the system
// menu and the minimise and maximise boxes.
constexpr uint32_t kWindowFrameStyle = plat::kStylePopup | plat::kStyleBorder | plat::kStyleDlgFrame |
                                       plat::kStyleSysMenu | plat::kStyleMinimizeBox | plat::kStyleMaximizeBox;
// The style the main window is created with.
constexpr uint32_t kMainWindowStyle = kWindowFrameStyle | plat::kStyleClipChildren;

// Masks of the style change (cleared bits, set bits): full screen drops
// the frame and keeps a bare popup; windowed puts the frame back.
constexpr uint32_t kFullScreenClearMask = kWindowFrameStyle;
constexpr uint32_t kFullScreenSetMask = plat::kStylePopup;
constexpr uint32_t kWindowedClearMask = plat::kStylePopup;
constexpr uint32_t kWindowedSetMask = kWindowFrameStyle;

void SetScreenMode(CProcess& process, int mode);
// New style from the masks; when it differs from the window's, applies it
// and lays the window out for `mode`.
void ApplyWindowLayout(CProcess& process, int mode, uint32_t clearMask, uint32_t setMask);
// Places the windowed window: the 1280 x 720 client area with its frame and
// menu, centred on the desktop (an oversized window lands at 0).
void PlaceWindowed(CProcess& process);

// End of a frame: in the scaled mode the collected dirty area is uploaded
// and the picture presented.
void PresentFrame(CProcess& process);
// A paint request: the whole display screen is shown again.
void RepaintWindow(CProcess& process);
