// Switching between the windowed, scaled full-screen and centred
// full-screen modes, with the window layout each one needs.
#pragma once
#include <cstdint>

class CProcess;

// Masks of the style change (cleared bits, set bits).
constexpr uint32_t kFullScreenClearMask = 0x80CB0000;
constexpr uint32_t kFullScreenSetMask = 0x80000000;
constexpr uint32_t kWindowedClearMask = 0x80000000;
constexpr uint32_t kWindowedSetMask = 0x80CB0000;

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
