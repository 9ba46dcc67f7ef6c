// The laws of the sprite effects ("ef" and "efex"): where a moving sprite
// is after t of T ms, how strongly it shows, the shake and quake offsets of
// each step, and the squash and stretch rectangles. Pure functions, shared
// by the effect service, its tests and its benchmark.
#pragma once
#include <cstdint>

#include "engine/graphics/blit/blit.h"
#include "engine/graphics/transform/stretch.h"

struct EffectOffset {
    int x = 0, y = 0;
    bool operator==(const EffectOffset&) const = default;
};

// from + delta x t / T (T positive, t below T).
int32_t MoveAt(int32_t from, int32_t delta, uint32_t t, int32_t T);
// 255 x t / T, and 255 - 255 x t / T.
int FadeInAt(uint32_t t, int32_t T);
int FadeOutAt(uint32_t t, int32_t T);

// Frames of a shake (kinds 48-51): 6 for the straight ones, 4 for the
// circular ones, 0 for any other kind.
int ShakeFrames(int32_t kind);
// The offset of frame `step` (below ShakeFrames) of a shake.
EffectOffset ShakeOffset(int32_t kind, int step);

// Step `s` of a quake with amplitudes (a2, a3) over n steps (n positive):
// magnitudes trunc(a - a / n x s) in real arithmetic, signs by s mod 4 and
// by which amplitude is larger.
EffectOffset QuakeOffset(int32_t a2, int32_t a3, int32_t n, int32_t s);
// Kind 53 over the whole scene: the offset a sprite takes, by the counter
// of shown sprites before it (0 as is, 1 Y negated, 2 X negated, 3 both).
EffectOffset QuakeOffsetFor(EffectOffset o, int counter);

// Squash and stretch (kinds 54-61) and the diagonal tear (62) run 16 steps.
constexpr int kDistortSteps = 16;
// The strength of step s: 0, 1, ... 7, 8, 7, ... 1.
int SquashStrength(int step);
// One sprite: the rectangle its visible part `seen` is stretched into.
PixelRect SquashSpriteRect(int32_t kind, int k, PixelRect seen);
// The whole scene: the part of the composed scene (`from`) shown in the
// `to` part of the screen; the rest of the screen is black.
void SquashSceneRects(int32_t kind, int k, PixelRect& to, PixelRect& from);
// The tear of step `step` of the scene into `out` (both screen-sized):
// left of x = 1200 - i, row i takes the scene moved down and left by the
// step's shift (black above it); the rest of the row is unchanged.
void TearScene(const PixelView& out, const PixelView& scene, int step);
