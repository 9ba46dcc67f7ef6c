// The screen waves of the scene's screen filter: rows swaying sideways, or
// bands of rows stretched and squeezed in turn.
#pragma once
#include "engine/graphics/blit/blit.h"

// Modes of a wave call.
enum : int { kWaveStart = 0, kWaveRun = 1, kWaveEnd = 2 };

// The state both waves share: the amplitude (-2..64), the row phase k0
// (0..63) and the band counter (0..32). The engine keeps one.
class CScreenWave {
public:
    // Amplitude: set to 0 in kWaveStart, lowered by 4 in kWaveEnd, then
    // kept in -2..64; an advancing call raises it by 2 unless it is 64.
    // Row y is shifted by phase k = (k0 + y / 2) mod 64: left by
    // amplitude * (sway[k] - 32) / 128 for k <= 31, right by
    // (32 - sway[k]) * amplitude / 128 beyond; the uncovered part is black.
    // k0 starts at 0 in kWaveStart and an advancing call moves it on by one
    // after drawing. Result 1 in kWaveEnd once the amplitude is down to 0,
    // else 0. `dst` and `src` must not share rows.
    int ScreenWaveRows(const PixelView& dst, const PixelView& src, int mode, bool advance);

    // kWaveStart sets the amplitude and k0 to 0, kWaveEnd the amplitude to
    // 0, kWaveRun keeps it in -2..64. The picture is cut into 60 bands of
    // h = destination height / 60 rows; band b has phase q = (counter + b)
    // mod 33 and step t = trunc((sway[2q] - 32) / 16). Runs of bands with
    // one step form groups (a group starting at phase 15 or less ends at
    // phase 16 at the latest); each group's source rows are stretched to
    // the sum of (h - t) over its bands, the groups stacked from row 0, both
    // heights clamped to their pictures; rows below the last group keep
    // their contents. An advancing call moves the counter on by one after
    // drawing. Result 1 in kWaveEnd, else 0.
    int ScreenWaveBands(const PixelView& dst, const PixelView& src, int mode, bool advance);

    int m_nAmplitude = 0;
    int m_nRowPhase = 0;   // k0
    int m_nBandPhase = 0;  // the band counter
};
