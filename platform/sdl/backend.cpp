// The entry points of the SDL module (libtav_sdl.so): SDL2 and the some
// fifty libraries it brings are loaded only by a run that opens a window,
// a sound card or SDL's own message box (platform/sdlloader.cpp).
#include "platform/sdl/sdlwindow.h"

extern "C" __attribute__((visibility("default"))) plat::IWindow* TavCreateSdlWindow() {
    auto w = std::make_unique<plat::SdlWindow>();
    if (!w->Ready()) return nullptr;
    return w.release();
}
