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

namespace {

// Half the window's size: the clip path scales it over the whole window,
// and the file stays small.
constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr int kFps = 25;
constexpr double kSeconds = 4.0;

}  // namespace

bool MakeOpeningMovie(const std::string& stage) {
    Canvas title(1280, 720);
    PaintHarbour(title, HarbourMood::Title);
    cairo_surface_flush(title.Surface());
    const uint8_t* px = cairo_image_surface_get_data(title.Surface());
    const int stride = cairo_image_surface_get_stride(title.Surface());

    std::string file;
    const Sound music = MakeMusic(0, file);  // the title music

    MovieParams params;
    params.width = kWidth;
    params.height = kHeight;
    params.fps = kFps;
    params.frames = int(kSeconds * kFps);
    params.avi = true;
    params.quality = 4;
    const int frames = params.frames;
    // A 1.6x view of the picture that glides from its left edge to its
    // right and fades in from black and out to black.
    auto draw = [&](int i, uint8_t* bgra, int pitch) {
        const double t = double(i) / (frames - 1);
        const double view = 1280 / 1.6;
        const double left = t * (1280 - view);
        const double top = (720 - view * 9 / 16) * 0.5;
        const double fade = std::clamp(std::min(t, 1 - t) * 5, 0.0, 1.0);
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
    const size_t total = size_t(kSeconds * 44100);
    auto sound = [&](int16_t* out, size_t n, int64_t first) {
        for (size_t i = 0; i < n; ++i) {
            const size_t k = size_t(first) + i;
            // The last half second fades out with the picture.
            const double gain = k < total ? std::min(1.0, double(total - k) / 22050) : 0.0;
            const float l = k < music.Frames() ? music.left[k] : 0.f;
            const float r = k < music.Frames() ? (music.channels == 2 ? music.right[k] : l) : 0.f;
            out[2 * i] = int16_t(std::clamp(l * gain, -1.0, 1.0) * 32000);
            out[2 * i + 1] = int16_t(std::clamp(r * gain, -1.0, 1.0) * 32000);
        }
    };
    std::filesystem::create_directories(stage + "/movie");
    std::string error;
    if (!WriteMovie(stage + "/movie/opening.avi", params, draw, sound, &error)) {
        std::fprintf(stderr, "demobuilder: opening movie: %s\n", error.c_str());
        return false;
    }
    return true;
}
