/*
 * Puts the picture and the menu on the window's own surface. ShowOnSurface takes the shadow's
 * pending rectangle and decides between repainting everything and copying that part alone. The
 * helpers wrap the pixel memory in short-lived SDL surfaces for each blit.
 */
#include "platform/sdl/surfaceshow.h"

#include <algorithm>

namespace plat {
namespace {

// Borrows the pixels without copying: they must outlive the surface, and SDL_FreeSurface leaves
// them alone.
SDL_Surface* Wrap(uint8_t* pixels, int w, int h, int pitch, Uint32 format) {
    return SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, format);
}

// The picture scaled into `dst` of `surface`: linear filtering needs both
// in one format, which the shadow's pixels are in as far as the bytes go.
void DrawScaled(SDL_Surface* surface, PictureShadow& shadow, const SDL_Rect& dst) {
    // Both formats place blue, green and red in the same bytes, so taking the window's own needs
    // no conversion.
    const Uint32 format = surface->format->format == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888
                                                                             : SDL_PIXELFORMAT_ARGB8888;
    SDL_Surface* src = Wrap(shadow.Pixels(), shadow.Width(), shadow.Height(), shadow.Pitch(), format);
    if (!src) return;
    // An ARGB surface blends by default; the picture must overwrite what is there, whatever its
    // fourth byte holds.
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_Rect d = dst;
    // The stretch refuses surfaces of differing formats; SDL_BlitScaled then converts while
    // scaling.
    if (SDL_SoftStretchLinear(src, nullptr, surface, &d) != 0) SDL_BlitScaled(src, nullptr, surface, &d);
    SDL_FreeSurface(src);
}

// The part `part` of the picture (picture coordinates) drawn 1:1 at `dst`.
void DrawPart(SDL_Surface* surface, PictureShadow& shadow, const SDL_Rect& dst, const SDL_Rect& part) {
    SDL_Surface* src = Wrap(shadow.Pixels(), shadow.Width(), shadow.Height(), shadow.Pitch(),
                            SDL_PIXELFORMAT_ARGB8888);
    if (!src) return;
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_Rect from = part;
    // With dst at (0, 20), a part at (100, 50) lands at (100, 70).
    SDL_Rect to{dst.x + part.x, dst.y + part.y, part.w, part.h};
    SDL_BlitSurface(src, &from, surface, &to);
    SDL_FreeSurface(src);
}

void DrawMenu(SDL_Surface* surface, const MenuLayer& menu) {
    if (!menu.pixels) return;
    SDL_Surface* m = Wrap(menu.pixels, menu.width, menu.height, menu.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!m) return;
    SDL_SetSurfaceBlendMode(m, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(m, nullptr, surface, nullptr);
    SDL_FreeSurface(m);
}

}  // namespace

bool ShowOnSurface(SDL_Window* window, PictureShadow& shadow, const SDL_Rect& dst, const MenuLayer& menu,
                   bool whole) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    // Leaving here keeps the pending rectangle, as TakePending has not run yet.
    if (!surface || surface->format->BytesPerPixel != 4) return false;
    const bool scaled = dst.w != shadow.Width() || dst.h != shadow.Height();
    SDL_Rect part = shadow.Pending();
    shadow.TakePending();
    // The menu lies over the picture: a change under it draws it again.
    const bool underMenu = menu.pixels && dst.y + part.y < menu.height;
    // The menu is blended, so laying it over its own earlier pixels would blend it twice; black
    // and the picture go down first.
    if (whole || scaled || underMenu) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        if (scaled) DrawScaled(surface, shadow, dst);
        else DrawPart(surface, shadow, dst, SDL_Rect{0, 0, shadow.Width(), shadow.Height()});
        DrawMenu(surface, menu);
        return SDL_UpdateWindowSurface(window) == 0;
    }
    if (part.w <= 0 || part.h <= 0) return true;
    DrawPart(surface, shadow, dst, part);
    SDL_Rect sent{dst.x + part.x, dst.y + part.y, part.w, part.h};
    SDL_Rect all{0, 0, surface->w, surface->h};
    // Clipped because SDL wants update rectangles inside the surface; a part wholly outside leaves
    // nothing to send.
    if (!SDL_IntersectRect(&sent, &all, &sent)) return true;
    return SDL_UpdateWindowSurfaceRects(window, &sent, 1) == 0;
}

}  // namespace plat
