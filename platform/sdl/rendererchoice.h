// How a game window shows its picture. A graphics card's renderer is taken
// as it is. Where the only OpenGL is a software rasteriser (Mesa's llvmpipe
// under Xvfb or on a machine without a driver), drawing the window's own
// framebuffer directly is often far cheaper, and it can show just the
// rectangles that changed; both are timed on a few whole frames at start
// and the cheaper one is kept.
#pragma once
#include <SDL.h>

namespace plat {

// A renderer for `window`, or null when the window's framebuffer (SDL's
// window surface) is the cheaper way; `surfaceOk` tells whether it can be
// used at all. `width` x `height` is the size of the picture shown.
SDL_Renderer* ChooseWindowOutput(SDL_Window* window, int width, int height, bool& surfaceOk);

}  // namespace plat
