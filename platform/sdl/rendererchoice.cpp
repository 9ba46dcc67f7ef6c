/*
 * Decides between an SDL renderer and the bare window surface by measuring them. A renderer not
 * known to draw in software is kept untimed; otherwise the same few frames are timed through it
 * and then through the surface, and the lower time wins. A renderer and the window surface must
 * not be in use on one window together, so the first is destroyed before the second is asked for.
 */
#include "platform/sdl/rendererchoice.h"

#include <cstring>
#include <vector>

namespace plat {
namespace {

constexpr int kTimedFrames = 4;
// Stands for a way that cannot be used: more seconds than a real timing reaches, so it loses
// against one.
constexpr double kNever = 1e9;

// True when the renderer's OpenGL is Mesa's software rasteriser.
bool RasterisesInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    // The prefix takes in SDL's opengl, opengles and opengles2 drivers; another driver is not
    // asked for a GL name and counts as hardware.
    if (!info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    constexpr unsigned int kGlRenderer = 0x1F01;
    const char* name = reinterpret_cast<const char*>(getString(kGlRenderer));
    if (!name) return false;
    return std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") || std::strstr(name, "swrast") ||
           std::strstr(name, "Software Rasterizer");
}

double Seconds(Uint64 start) {
    return double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
}

// A few frames of a whole changed picture uploaded, drawn and shown.
double TimeRenderer(SDL_Renderer* renderer, int width, int height) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!t) return kNever;
    // Made before the clock starts, so that only upload, drawing and showing are timed.
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4, 0);
    const Uint64 start = SDL_GetPerformanceCounter();
    for (int i = 0; i < kTimedFrames; ++i) {
        pixels[size_t(i) * 4] = uint8_t(i + 1);
        SDL_UpdateTexture(t, nullptr, pixels.data(), width * 4);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, t, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    const double s = Seconds(start);
    SDL_DestroyTexture(t);
    return s;
}

// The same frames copied into the window surface and shown; kNever when
// the surface is not a 32-bit one the picture can be copied into.
double TimeSurface(SDL_Window* window, int width, int height) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface || surface->format->BytesPerPixel != 4) return kNever;
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4, 0);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (!picture) return kNever;
    // The pixels have alpha 0, and blending would leave the surface as it was; NONE makes it a
    // plain copy.
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    const Uint64 start = SDL_GetPerformanceCounter();
    for (int i = 0; i < kTimedFrames; ++i) {
        // The picture was made over this buffer without a copy, so the write changes the picture
        // itself, and the buffer has to outlive it.
        pixels[size_t(i) * 4] = uint8_t(i + 1);
        SDL_BlitSurface(picture, nullptr, surface, nullptr);
        SDL_UpdateWindowSurface(window);
    }
    const double s = Seconds(start);
    SDL_FreeSurface(picture);
    return s;
}

}  // namespace

SDL_Renderer* ChooseWindowOutput(SDL_Window* window, int width, int height, bool& surfaceOk) {
    surfaceOk = false;
    // The surface must be the X server's own framebuffer, not one drawn
    // through a renderer behind the scenes.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* accelerated = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (accelerated && !RasterisesInSoftware(accelerated)) return accelerated;
    const double glSeconds = accelerated ? TimeRenderer(accelerated, width, height) : kNever;
    if (accelerated) SDL_DestroyRenderer(accelerated);
    const double surfaceSeconds = TimeSurface(window, width, height);
    // A tie goes to the surface: 0.02 s wins against 0.08 s and also against 0.02 s.
    if (surfaceSeconds < kNever && surfaceSeconds <= glSeconds) {
        surfaceOk = true;
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    // Null with surfaceOk set is a choice; null from here, with it unset, means that no output
    // could be made.
    return r ? r : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace plat
