#include "tools/demobuilder/movie.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "tools/common/moviewriter.h"
#include "tools/demobuilder/audio/music.h"
#include "tools/demobuilder/audio/synth.h"
#include "tools/demobuilder/canvas.h"
#include "tools/demobuilder/places.h"
#include "tools/demobuilder/scenery.h"

namespace {

// Half the window's size: the clip path scales the opening over the whole
// window, the movie screen shows the ending's at its own size, and the
// files stay small.
constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr int kFps = 25;

// Brightness of frame t (0..1) of a movie that fades in from black and out
// to black over its first and last fifth.
double FadeAt(double t) { return std::clamp(std::min(t, 1 - t) * 5, 0.0, 1.0); }

// The piece as the movie's sound track, fading out over its last half
// second.
MovieSoundFn MusicTrack(const Sound& music, double seconds) {
    const size_t total = size_t(seconds * 44100);
    return [&music, total](int16_t* out, size_t n, int64_t first) {
        for (size_t i = 0; i < n; ++i) {
            const size_t k = size_t(first) + i;
            const double gain = k < total ? std::min(1.0, double(total - k) / 22050) : 0.0;
            const float l = k < music.Frames() ? music.left[k] : 0.f;
            const float r = k < music.Frames() ? (music.channels == 2 ? music.right[k] : l) : 0.f;
            out[2 * i] = int16_t(std::clamp(l * gain, -1.0, 1.0) * 32000);
            out[2 * i + 1] = int16_t(std::clamp(r * gain, -1.0, 1.0) * 32000);
        }
    };
}

bool Write(const std::string& stage, const char* name, MovieParams params, const MovieFrameFn& draw,
           const MovieSoundFn& sound) {
    std::filesystem::create_directories(stage + "/movie");
    std::string error;
    if (WriteMovie(stage + "/movie/" + name, params, draw, sound, &error)) return true;
    std::fprintf(stderr, "demobuilder: movie %s: %s\n", name, error.c_str());
    return false;
}

MovieParams HalfWindow(double seconds, bool avi) {
    MovieParams params;
    params.width = kWidth;
    params.height = kHeight;
    params.fps = kFps;
    params.frames = int(seconds * kFps);
    params.avi = avi;
    params.quality = 4;
    return params;
}

}  // namespace

bool MakeOpeningMovie(const std::string& stage) {
    Canvas title(1280, 720);
    PaintHarbour(title, HarbourMood::Title);
    cairo_surface_flush(title.Surface());
    const uint8_t* px = cairo_image_surface_get_data(title.Surface());
    const int stride = cairo_image_surface_get_stride(title.Surface());

    std::string file;
    const Sound music = MakeMusic(0, file);  // the title music
    constexpr double kSeconds = 4.0;
    const MovieParams params = HalfWindow(kSeconds, true);
    const int frames = params.frames;
    // A 1.6x view of the picture that glides from its left edge to its
    // right.
    auto draw = [&](int i, uint8_t* bgra, int pitch) {
        const double t = double(i) / (frames - 1);
        const double view = 1280 / 1.6;
        const double left = t * (1280 - view);
        const double top = (720 - view * 9 / 16) * 0.5;
        const double fade = FadeAt(t);
        for (int y = 0; y < kHeight; ++y) {
            const int sy = std::clamp(int(top + y * view / kWidth), 0, 719);
            for (int x = 0; x < kWidth; ++x) {
                const int sx = std::clamp(int(left + x * view / kWidth), 0, 1279);
                const uint8_t* s = px + ptrdiff_t(sy) * stride + sx * 4;
                uint8_t* d = bgra + ptrdiff_t(y) * pitch + x * 4;
                for (int c = 0; c < 3; ++c) d[c] = uint8_t(s[c] * fade);
                d[3] = 255;
            }
        }
    };
    return Write(stage, "opening.avi", params, draw, MusicTrack(music, kSeconds));
}

bool MakeLanternMovie(const std::string& stage) {
    Canvas sea(1280, 720);
    PaintOpenSea(sea);
    cairo_surface_flush(sea.Surface());
    Canvas frame(kWidth, kHeight);

    std::string file;
    const Sound music = MakeMusic(8, file);  // the first ending's theme (bgm09)
    constexpr double kSeconds = 5.0;
    const MovieParams params = HalfWindow(kSeconds, false);
    const int frames = params.frames;
    // The sea seen from the boat, slowly nearing, while the grandfather's
    // lantern drifts from the bow towards the horizon.
    auto draw = [&](int i, uint8_t* bgra, int pitch) {
        const double t = double(i) / (frames - 1);
        const double ease = t * t * (3 - 2 * t);
        cairo_t* cr = frame.Cr();
        cairo_save(cr);
        const double zoom = 0.5 * (1 + 0.12 * t);
        cairo_translate(cr, kWidth / 2.0, kHeight / 2.0);
        cairo_scale(cr, zoom, zoom);
        cairo_translate(cr, -640, -360);
        cairo_set_source_surface(cr, sea.Surface(), 0, 0);
        cairo_paint(cr);
        const double x = 600 + 140 * ease;
        const double y = 640 - 250 * ease;
        const double light = 0.85 + 0.15 * std::sin(i * 0.7);
        PaintFloatingLantern(cr, x, y, 34 - 27 * ease, light);
        cairo_restore(cr);
        cairo_surface_flush(frame.Surface());
        const uint8_t* px = cairo_image_surface_get_data(frame.Surface());
        const int stride = cairo_image_surface_get_stride(frame.Surface());
        const double fade = FadeAt(t);
        for (int row = 0; row < kHeight; ++row) {
            const uint8_t* s = px + ptrdiff_t(row) * stride;
            uint8_t* d = bgra + ptrdiff_t(row) * pitch;
            for (int k = 0; k < kWidth; ++k, s += 4, d += 4) {
                for (int c = 0; c < 3; ++c) d[c] = uint8_t(s[c] * fade);
                d[3] = 255;
            }
        }
    };
    return Write(stage, "lanterns.mpg", params, draw, MusicTrack(music, kSeconds));
}
