// The base of every game screen: a window hook that takes over the window
// with a modal loop of its own while the scene stays frozen.
#pragma once
#include "framework/hooks.h"

struct VirtualScreen;
class CBuffer;

// What the core hands a screen when it opens.
struct ScreenSurfaces {
    VirtualScreen* display = nullptr;  // the window's display screen
    CBuffer* secondary = nullptr;      // the last scene frame
    VirtualScreen* work = nullptr;     // a work screen, where needed
    void* sceneData = nullptr;         // the scene data block
    int argument = 0;                  // screen-specific (status page)
};

class IProgMode : public IWinHook {
public:
    virtual void Describe(const ScreenSurfaces& surfaces) = 0;
    // Runs the modal loop; the result is -1 when it failed or was closed.
    virtual int RunMode() = 0;
    // The window was asked to close while the screen ran.
    virtual bool CloseRequested() const = 0;
};
