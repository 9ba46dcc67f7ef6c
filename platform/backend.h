// The window backends a program can choose from.
#pragma once
#include <memory>

#include "platform/clock.h"
#include "platform/msgbox.h"
#include "platform/window.h"

namespace plat {

// True when a display can be reached (DISPLAY or WAYLAND_DISPLAY set).
bool DisplayAvailable();

// A real window through SDL2; null when SDL cannot start video.
std::unique_ptr<IWindow> CreateSdlWindow();

// Message boxes of the desktop: GTK dialogs, or SDL's own boxes where GTK
// cannot open the display.
IMessageBoxes& DesktopMessageBoxes();

}  // namespace plat
