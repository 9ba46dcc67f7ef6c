// Showing the picture through the window's own framebuffer (the cheaper
// way where OpenGL rasterises in software): the changed rectangle of the
// picture is copied into the window surface and only it is sent to the
// screen; a scaled picture, a menu laid over it or a window that needs
// painting again are drawn whole.
#pragma once
#include <SDL.h>

#include <cstdint>

#include "platform/sdl/pictureshadow.h"

namespace plat {

// The menu's pixels (ARGB with alpha, laid over the top of the window), or
// none.
struct MenuLayer {
    uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
};

// Draws into `window`'s surface: `shadow` at `dst` (window coordinates,
// scaled with linear filtering when its size is not the picture's) over
// black, then `menu`. With `whole` everything is drawn and sent; otherwise
// only the shadow's pending rectangle. False when the window has no
// usable surface.
bool ShowOnSurface(SDL_Window* window, PictureShadow& shadow, const SDL_Rect& dst, const MenuLayer& menu,
                   bool whole);

}  // namespace plat
