// Movie frames per second: each of the demo's movies decoded frame by frame
// into the display object's movie surface and placed on a 1280 x 720
// screen at the frame position, as the player's frame step does. The
// player takes at most one frame every 30 ms, so "frames_per_second" well
// above 33 leaves the worker idle most of the time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/blit/blit.h"
#include "engine/graphics/screen/surface.h"
#include "engine/sound/directshow.h"
#include "platform/movie.h"

namespace {

struct DemoMovie {
    const char* file;  // inside the demo's game folder
    int x, y;          // where the demo shows it
};
// The opening clip (the player scales it over the window; here it is placed
// at its own size, the decoding being the cost) and the ending's movie.
constexpr DemoMovie kMovies[] = {{"opening.avi", 0, 0}, {"movie/lanterns.mpg", 320, 180}};

void DecodeAndPlace(benchmark::State& state) {
    const DemoMovie& m = kMovies[state.range(0)];
    const std::string path = std::string(TAV_DEMO_GAME) + "/" + m.file;
    std::string why;
    std::unique_ptr<plat::IMovieDecoder> decoder = plat::OpenMovieFile(path, &why);
    if (!decoder) {
        state.SkipWithError((path + ": " + why + " (build the demo game first)").c_str());
        return;
    }
    const plat::MovieInfo info = decoder->Info();
    state.SetLabel(m.file);
    CDisplayObject surfaces;
    if (!surfaces.CreateSurface(kMovieSurface, info.width, info.height)) {
        state.SkipWithError("no movie surface");
        return;
    }
    const PixelView surface = surfaces.View(kMovieSurface);
    std::vector<uint32_t> screenPixels(1280 * 720);
    const PixelView screen{reinterpret_cast<uint8_t*>(screenPixels.data()), 1280, 720, 1280 * 4};
    int64_t frames = 0;
    for (auto _ : state) {
        decoder->Seek(0);
        for (int64_t ms = 0;; ms += info.frameMs) {
            const int r = decoder->VideoAt(ms, surface.pixels, surface.pitch);
            if (r < 0) break;
            if (r == 1) {
                CopyRect(screen, surface, m.x, m.y, info.width, info.height, 0, 0);
                ++frames;
            }
        }
        benchmark::DoNotOptimize(screenPixels.data());
    }
    state.counters["frames_per_second"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(DecodeAndPlace)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace
