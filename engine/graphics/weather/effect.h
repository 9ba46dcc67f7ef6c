// CWeather: the falling particles drawn over the composed scene (snow,
// rain or petals), 64 sprites from the sheets built into the program. The
// engine core owns one. The script's "fall" starts a kind or lets the
// particles fall out; each scene frame calls Update, then Draw on every
// picture that should show the weather.
//
// Nothing here reads the clock or a random generator: the start places
// come from fixed tables and every step is counted by the caller, so runs
// repeat exactly.
#pragma once
#include <cstdint>

#include "engine/graphics/blit/blit.h"
#include "engine/graphics/screen/buffer.h"
#include "engine/graphics/weather/particle.h"

enum : int { kWeatherOff = 0, kWeatherOn = 1, kWeatherFading = 2 };
enum : int { kWeatherSnow = 0, kWeatherRain = 1, kWeatherPetals = 2, kWeatherKinds = 3, kWeatherNone = 3 };

// A kind as Start takes it: below 0 petals, 3 and above snow.
int ClampWeatherKind(int kind);

class CWeather {
public:
    CWeather() = default;
    ~CWeather() { Release(); }
    CWeather(const CWeather&) = delete;
    CWeather& operator=(const CWeather&) = delete;

    // Creates the particles; 1. `skipFlag` is the engine's skip flag: while
    // it reads 1 nothing moves and nothing is drawn (null: never skipping).
    // The sheets of a kind are painted and decoded when it first starts, so
    // a game without weather never pays for them.
    int Init(const int* skipFlag);
    // Frees the sheets; the effect is off until the next Init.
    void Release();

    // While fading out, only remembers the kind to start once the fade is
    // over; otherwise switches on at full opacity with the clamped kind and
    // every particle back at its start. When a sheet of the kind cannot be
    // made the warning box says "m_pcPix の作成に失敗しました。" (small
    // sheet) or "m_pcPixBig の作成に失敗しました。" (large one) and the
    // effect is off.
    void Start(int kind);
    // A running effect begins to fade out (its particles keep falling).
    void Stop();
    // Off at once, nothing pending (title return; a loaded state 0).
    void Reset();

    // With `advance` 1: the fade-out step (a quarter of the opacity, 0 below
    // 16; at 0 the effect is off and a pending kind starts), then one step
    // of every particle. With 0 nothing changes.
    void Update(int advance);
    // Draws the particles in list order (the large ones behind) at the
    // effect's opacity, clipped to `target`.
    void Draw(const PixelView& target) const;

    int State() const { return m_nState; }
    int Kind() const { return m_nKind; }
    int PendingKind() const { return m_nPending; }
    int Opacity() const { return m_nOpacity; }
    const WeatherParticles& Particles() const { return m_Particles; }
    // The decoded sheet of a kind (0..2), small or large (made now if it is
    // not yet, empty before Init); frames are stacked vertically.
    const CBuffer& Sheet(int kind, bool large) const {
        if (m_bReady) MakeSheets(kind);
        return large ? m_pcPixBig[kind] : m_pcPix[kind];
    }

private:
    bool Skipping() const { return m_pSkip && *m_pSkip == 1; }
    // Both sheets of a kind, made once; false (after the warning) when one
    // cannot be.
    bool MakeSheets(int kind) const;

    int m_nState = kWeatherOff;
    int m_nOpacity = 0;
    int m_nKind = kWeatherSnow;
    int m_nPending = kWeatherNone;
    bool m_bReady = false;
    const int* m_pSkip = nullptr;
    WeatherParticles m_Particles{};
    // Made on first use (MakeSheets), hence mutable.
    mutable CBuffer m_pcPix[kWeatherKinds];     // small sprites: SNOW01, RAIN01, HANA01
    mutable CBuffer m_pcPixBig[kWeatherKinds];  // large sprites: SNOW02, RAIN02, HANA02
    mutable bool m_bSheets[kWeatherKinds] = {};
};
