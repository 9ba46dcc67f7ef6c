// One frame of every transition law and picture effect at p = 0.5 on full
// 1280 x 720 screens (the screen transitions' own mapping of p = 128 of
// 256 where they take a zoom, a radius or an angle), each then printed as
// the time of a memcpy of one full screen over its own time.
#include <benchmark/benchmark.h>

#include "ratio_report.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/graphics/screen/buffer.h"
#include "engine/graphics/transform/add.h"
#include "engine/graphics/transform/rotate.h"
#include "engine/graphics/transform/stretch.h"
#include "engine/graphics/transform/zoom.h"
#include "engine/graphics/transition/blur.h"
#include "engine/graphics/transition/dither.h"
#include "engine/graphics/transition/edgemix.h"
#include "engine/graphics/transition/fade.h"
#include "engine/graphics/transition/iris.h"
#include "engine/graphics/transition/mosaic.h"
#include "engine/graphics/transition/multiiris.h"
#include "engine/graphics/transition/rowwave.h"
#include "engine/graphics/transition/rulewipe.h"
#include "engine/graphics/transition/screenwave.h"
#include "engine/graphics/transition/smear.h"
#include "engine/graphics/transition/squeeze.h"
#include "engine/graphics/transition/sweep.h"

namespace {

constexpr int kW = 1280;
constexpr int kH = 720;
constexpr double kP = 0.5;
constexpr int kStep = 128;  // p = 0.5 on the transitions' 256 scale

// Keeps each benchmark's best time per iteration for the ratio table.

}  // namespace

// Fills the screens with noise once, then times each effect as a closure over these locals, so no
// setup falls inside a measured frame.
int main(int argc, char** argv) {
    const int packed = 1;
    CBuffer from, to, out, rule;
    if (from.CreateBuffer(kBufferMemory, kW, kH, &packed) != kBufferOk ||
        to.CreateBuffer(kBufferMemory, kW, kH, &packed) != kBufferOk ||
        out.CreateBuffer(kBufferMemory, kW, kH, &packed) != kBufferOk) {
        std::fprintf(stderr, "no memory for the screens\n");
        return 1;
    }
    std::vector<uint8_t> ruleBytes(size_t(kW) * kH);
    // The fixed seed gives the same noise on every run, which keeps timings comparable. The from,
    // to and rule bytes all draw from this one generator, so changing the order of the draws
    // changes the pictures.
    std::mt19937 rng(9);
    for (int i = 0; i < kW * kH * 4; ++i) {
        from.m_pPixels[i] = static_cast<uint8_t>(rng());
        to.m_pPixels[i] = static_cast<uint8_t>(rng());
    }
    for (auto& b : ruleBytes) b = static_cast<uint8_t>(rng());
    // The views point at the buffers' pixels, so they are taken only after every CreateBuffer has
    // succeeded.
    const PixelView f = from.View(), t = to.View(), d = out.View();
    // The rule picture has one byte per pixel and rows of kW bytes. It points into ruleBytes,
    // which must not be resized from here on.
    const PixelView r{ruleBytes.data(), kW, kH, kW, 1, nullptr};
    // These live outside the closures, so they are not rebuilt for each frame. Both smears use the
    // same random, and both screen waves the same wave.
    WavePhase phase;
    SmearRandom random;
    CScreenWave wave;
    wave.m_nAmplitude = 64;

    // The ratio table follows this order, and the name "memcpy" must stay because the table looks
    // its baseline up by it. With kStep = 128 the zoom in is 255 / 128 = 1.99, the zoom out 127 /
    // 255 = 0.498, the rotation 128 * 1.4117647 = 180.7 and the iris radius int(127 * 2.8784313) =
    // 365.
    const FrameList frames = {
        {"memcpy", [&] { std::memcpy(out.m_pPixels, from.m_pPixels, size_t(kW) * kH * 4); }},
        {"FadeBlend", [&] { FadeBlend(d, f, t, kP); }},
        {"RuleWipe", [&] { RuleWipe(d, f, t, r, kP); }},
        {"ZoomAboutCentre/in", [&] { ZoomAboutCentre(d, f, 255.0 / (256 - kStep), nullptr, true); }},
        {"ZoomAboutCentre/out", [&] { ZoomAboutCentre(d, f, (255.0 - kStep) / 255.0, nullptr, true); }},
        {"ZoomAboutCentre/half", [&] { ZoomAboutCentre(d, f, 0.5, nullptr, true); }},
        {"ZoomRotate", [&] { ZoomRotate(d, f, 255.0 / (256 - kStep), kStep * 1.4117647); }},
        {"RotateRect", [&] { RotateRect(d, 0, 0, f, kW, kH, 640, 360, 45.0, true); }},
        {"StretchRect/alpha",
         [&] {
             // The source rectangle is smaller than the screen it fills, so the call has to scale
             // and cannot pass as a plain copy.
             StretchRect(d, {0, 0, kW, kH}, f, {100, 50, 1000, 600}, true);
         }},
        {"BlendAdd", [&] { BlendAdd(d, f, 0, 0, kW, kH, 0, 0); }},
        {"IrisWipe", [&] { IrisWipe(d, f, t, int((255 - kStep) * 2.8784313)); }},
        {"FanWipe", [&] { FanWipe(d, f, t, kP); }},
        {"ClockWipe", [&] { ClockWipe(d, f, t, kP); }},
        {"EdgeMixVertical", [&] { EdgeMixVertical(d, f, t, kP); }},
        {"EdgeMixHorizontal", [&] { EdgeMixHorizontal(d, f, t, kP); }},
        {"Mosaic", [&] { Mosaic(d, f, kP); }},
        {"BlurHorizontal", [&] { BlurHorizontal(d, f, kP); }},
        {"DitherDissolve", [&] { DitherDissolve(d, f, t, kP); }},
        {"RowWave", [&] { RowWave(d, f, kP, phase); }},
        {"SqueezeVertical", [&] { SqueezeVertical(d, f, kP); }},
        {"SqueezeHorizontal", [&] { SqueezeHorizontal(d, f, kP); }},
        {"RandomSmear", [&] { RandomSmear(d, f, kP, random); }},
        {"RandomSmearAverage", [&] { RandomSmearAverage(d, f, kP, random); }},
        {"MultiIrisWipe",
         [&] {
             // MultiIrisWipe is given only one source picture, so the other is laid into the
             // output first. Without the copy each frame would start from the result of the one
             // before. The copy counts in the time: if the wipe itself took as long as one memcpy,
             // the ratio would be 0.50.
             std::memcpy(out.m_pPixels, to.m_pPixels, size_t(kW) * kH * 4);
             MultiIrisWipe(d, f, kP);
         }},
        {"ScreenWaveRows", [&] { wave.ScreenWaveRows(d, f, kWaveRun, true); }},
        {"ScreenWaveBands", [&] { wave.ScreenWaveBands(d, f, kWaveRun, true); }},
    };
    // A frame of 2 ms against a memcpy of 0.5 ms prints as 0.25. A command-line filter that leaves
    // out "memcpy" also drops the whole table. The width of 22 leaves room for the longest name,
    // the 20 characters of "ZoomAboutCentre/half".
    RunFrameBenchmarks(argc, argv, frames, "One frame at p = 0.5, 1280 x 720 (ratio = memcpy of one screen / the frame; 1.00 is memcpy speed):", 22, 3);
    return 0;
}
