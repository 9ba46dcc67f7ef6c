// The pictures of the screen transitions and fades: one step of each
// request kind drawn into the display screen from the old picture (the
// base screen) and the new one (the work screen), with the progress laws
// that say how far a timed transition has come.
#pragma once
#include <cstdint>

#include "engine/graphics/blit/blit.h"
#include "engine/graphics/transform/stretch.h"
#include "engine/graphics/transition/rowwave.h"
#include "engine/graphics/transition/smear.h"

struct TransitionPictures {
    PixelView out;   // the display screen
    PixelView from;  // the old picture
    PixelView to;    // the new picture
    PixelView rule;  // the transition mask (8 bits per pixel), may be empty
};

// How a request kind measures its progress.
enum class ProgressScale { None, Steps, Scale256, Scale512 };
ProgressScale ScaleOf(int32_t kind);
// The transition still runs while its progress is below this.
constexpr int64_t kProgressEnd256 = 256;
constexpr int64_t kProgressEnd512 = 512;
// p = trunc(t x 256 / T), and p = 2 x trunc(t x 512 / T) (done after T / 2).
// `duration` must be positive.
int64_t Progress256(uint32_t elapsedMs, int32_t duration);
int64_t Progress512(uint32_t elapsedMs, int32_t duration);

// out := src with `shift` added to every colour channel, clamped to
// 0..255 (the black and white fades).
void ShiftColours(const PixelView& out, const PixelView& src, int shift);

class CTransitionPainter {
public:
    // A new transition: step 0, no previous picture rectangle or circle.
    void Begin();

    // One step of a timed kind at progress p of its scale (below the end):
    // 6, 80 cross-fade; 7 mask; 17-28 the zooms, rotations, irises, sweeps
    // and edge mixes (drawn with p clamped to 1..255); 29, 30, 32-36 the
    // two-halved picture effects; 31 dither; 37 small irises.
    void DrawTimed(int32_t kind, int64_t p, const TransitionPictures& pictures);
    // The next step of a step kind (9-16) with step count n (positive).
    // True when it was the last one.
    bool DrawStep(int32_t kind, int n, const TransitionPictures& pictures);
    int StepIndex() const { return m_nStep; }

private:
    int m_nStep = 0;
    bool m_bFirst = true;        // kind 19 copies the whole new picture first
    PixelRect m_PrevRect;        // kind 19: the previous shrunken picture
    int m_nPrevRadius = 0;       // kind 23: the previous circle
    WavePhase m_Phase;           // the row wave's phase, kept between calls
    SmearRandom m_Random;        // the smears' run lengths
};
