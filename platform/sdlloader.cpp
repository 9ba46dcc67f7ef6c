// The window and the sound card of platform/backend.h and platform/audio.h,
// served by the SDL module, loaded by the first run that asks for either:
// a headless run never loads SDL and the libraries under it.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/audio.h"
#include "platform/backend.h"
#include "platform/module.h"

namespace plat {
namespace {

void* SdlSymbol(const char* symbol) {
    std::string why;
    void* s = ModuleSymbol("libtav_sdl.so", symbol, &why);
    if (!s) std::fprintf(stderr, "SDL is not available: %s\n", why.c_str());
    return s;
}

}  // namespace

bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

std::unique_ptr<IWindow> CreateSdlWindow() {
    auto create = reinterpret_cast<IWindow* (*)()>(SdlSymbol("TavCreateSdlWindow"));
    return std::unique_ptr<IWindow>(create ? create() : nullptr);
}

std::unique_ptr<IAudioDevice> OpenSdlAudio() {
    auto open = reinterpret_cast<IAudioDevice* (*)()>(SdlSymbol("TavOpenSdlAudio"));
    return std::unique_ptr<IAudioDevice>(open ? open() : nullptr);
}

}  // namespace plat
