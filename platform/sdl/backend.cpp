#include <cstdlib>

#include "platform/backend.h"
#include "platform/sdl/sdlwindow.h"

namespace plat {

bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

std::unique_ptr<IWindow> CreateSdlWindow() {
    auto w = std::make_unique<SdlWindow>();
    if (!w->Ready()) return nullptr;
    return w;
}

}  // namespace plat
