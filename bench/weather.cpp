// One frame of the weather layer on a full 1280 x 720 screen: the 64
// particles of each kind take a step and are drawn (after 300 steps, so
// they are spread over the screen), and the petals drawn while fading.
// Each is printed as the time of a memcpy of one full screen over its own
// time.
#include <benchmark/benchmark.h>

#include "ratio_report.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/graphics/screen/buffer.h"
#include "engine/graphics/weather/effect.h"

namespace {

constexpr int kW = 1280;
constexpr int kH = 720;


}  // namespace

int main(int argc, char** argv) {
    const int packed = 1;
    CBuffer screen, copy;
    if (screen.CreateBuffer(kBufferMemory, kW, kH, &packed) != kBufferOk ||
        copy.CreateBuffer(kBufferMemory, kW, kH, &packed) != kBufferOk) {
        std::fprintf(stderr, "no memory for the screens\n");
        return 1;
    }
    for (int i = 0; i < kW * kH * 4; ++i) screen.m_pPixels[i] = uint8_t(i * 37 >> 3);
    const PixelView out = screen.View();

    // One effect per kind, and petals fading out (held at opacity 192).
    CWeather weather[kWeatherKinds + 1];
    for (int k = 0; k <= kWeatherKinds; ++k) {
        if (weather[k].Init(nullptr) != 1) {
            std::fprintf(stderr, "the weather sheets cannot be made\n");
            return 1;
        }
        weather[k].Start(k < kWeatherKinds ? k : kWeatherPetals);
        for (int i = 0; i < 300; ++i) weather[k].Update(1);
    }
    CWeather& fading = weather[kWeatherKinds];
    fading.Stop();
    fading.Update(1);
    auto step = [&](CWeather& w) {
        w.Update(1);
        w.Draw(out);
    };

    const FrameList frames = {
        {"memcpy", [&] { std::memcpy(copy.m_pPixels, screen.m_pPixels, size_t(kW) * kH * 4); }},
        {"Weather/snow", [&] { step(weather[kWeatherSnow]); }},
        {"Weather/rain", [&] { step(weather[kWeatherRain]); }},
        {"Weather/petals", [&] { step(weather[kWeatherPetals]); }},
        // Below full opacity every pixel takes the opacity product.
        {"Weather/petals/fading", [&] { fading.Draw(out); }},
    };

    RunFrameBenchmarks(argc, argv, frames, "One weather frame, 64 particles on 1280 x 720 (ratio = memcpy of one screen / the frame):", 24, 4);
    return 0;
}
