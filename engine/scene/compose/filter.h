// The screen filter of "raster": while it is on, every composition passes
// the work screen (background and normal sprites) to the scene screen
// through a screen wave instead of copying it. Variant 0 sways rows
// sideways, variant 1 stretches and squeezes bands of rows.
#pragma once
#include "engine/graphics/blit/blit.h"
#include "engine/graphics/transition/screenwave.h"

enum ScreenFilterState : int {
    kScreenFilterOff = 0,
    kScreenFilterStarting = 1,
    kScreenFilterRunning = 2,
    kScreenFilterWindingDown = 3,
};

class CScreenFilter {
public:
    // "raster 1" / "raster 2": on with variant 0 or 1; the next pass starts
    // the wave.
    void Start(int variant);
    // "raster 0": the wave winds down; it is off once it has run out.
    void WindDown() { m_nState = kScreenFilterWindingDown; }
    void Stop() { m_nState = kScreenFilterOff; }
    bool On() const { return m_nState != kScreenFilterOff; }

    // Draws `src` into `dst` through the wave's current step; false (and
    // nothing drawn) while the filter is off. An advancing pass moves the
    // wave on one step (and winds it down in state 3); a pass without
    // `advance` applies the current step as it is.
    bool Pass(const PixelView& dst, const PixelView& src, bool advance);

    // The saved distortion state and variant.
    int State() const { return m_nState; }
    int Variant() const { return m_nVariant; }
    void Restore(int state, int variant);
    const CScreenWave& Wave() const { return m_Wave; }

private:
    int m_nState = kScreenFilterOff;
    int m_nVariant = 0;
    CScreenWave m_Wave;
};
