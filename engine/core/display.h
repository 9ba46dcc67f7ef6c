// Presentation state shared by everything that shows pixels in the window:
// the screen mode, where the picture sits, the output and the display lock.
// The start-up code owns one and installs it; tests install their own.
#pragma once
#include "framework/lock.h"
#include "platform/video.h"

class CDrawRect;
struct VirtualScreen;
namespace plat {
class IVideoOutput;
}

constexpr int kScreenWidth = plat::kPictureWidth;
constexpr int kScreenHeight = plat::kPictureHeight;

enum ScreenModeKind { kWindowed = 0, kFullScreenScaled = 1, kFullScreenCentered = 2 };

struct PictureRect {
    int x = 0;
    int y = 0;
    int width = kScreenWidth;
    int height = kScreenHeight;
};

struct DisplayContext {
    int screenMode = kWindowed;
    // Offsets of the picture in the window in the centred full-screen mode.
    int pictureOffsetX = 0;
    int pictureOffsetY = 0;
    // The scaled presenter's picture on the screen, and whether it exists.
    PictureRect scaled;
    bool presenterReady = false;
    plat::IVideoOutput* output = nullptr;  // the window; null draws nowhere
    CDrawRect* drawRect = nullptr;         // the process-wide dirty-area collector
    VirtualScreen* displayScreen = nullptr;
    const int* mmxAvailable = nullptr;
    // Held around every block transfer to the window (the movie thread
    // draws into it too).
    CCriticalSection displayLock;
};

// The installed context; a default one (no output) when none is installed.
void SetDisplayContext(DisplayContext* context);
DisplayContext& Display();
