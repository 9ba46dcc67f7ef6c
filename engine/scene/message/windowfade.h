// The cross-fade of "wndon" and "wndoff": the picture before the window
// changed fades into the picture after, at most every 33 ms, with opacity
// p = elapsed x 256 / duration, until p passes 255, a skip mode runs or the
// reader clicks.
#pragma once
#include <cstdint>

#include "engine/graphics/screen/buffer.h"

struct SceneScreens;

constexpr uint32_t kWindowFadeStepMs = 33;

class CWindowFade {
public:
    // Keeps the display screen as the old picture. False when the buffers
    // cannot be had (the change then shows at once).
    bool Capture(const SceneScreens& screens);
    // Keeps the display screen as the new picture, puts the old one back
    // and starts the fade.
    void Begin(const SceneScreens& screens, uint32_t durationMs, uint32_t now);
    bool Active() const { return m_bActive; }
    // One step when it is due; true once the fade has ended (the new
    // picture is then on the screen).
    bool Step(const SceneScreens& screens, uint32_t now);
    // Ends the fade at once with the new picture.
    void Finish(const SceneScreens& screens);
    // Forgets the fade without drawing (the scene is being reset).
    void Cancel() { m_bActive = false; }

private:
    CBuffer m_Old;
    CBuffer m_New;
    bool m_bActive = false;
    uint32_t m_nStart = 0;
    uint32_t m_nLastStep = 0;
    uint32_t m_nDuration = 1;
};
