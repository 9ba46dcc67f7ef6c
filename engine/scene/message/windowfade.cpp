/*
 * Cross-fades the display screen between two full-screen snapshots. Call Capture before the
 * change, draw the new state, then call Begin, and call Step until it returns true. Begin uses
 * both buffers unchecked, so it needs a Capture that succeeded.
 */
#include "engine/scene/message/windowfade.h"

#include "engine/graphics/blit/blit.h"
#include "engine/core/display.h"
#include "engine/graphics/screen/present.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "engine/scene/scenecontext.h"

namespace {

bool Ensure(CBuffer& b, const int* mmx) {
    // Buffers are created once and reused by later fades.
    if (b.m_pPixels) return true;
    return b.CreateBuffer(kBufferMemory, kScreenWidth, kScreenHeight, mmx) == kBufferOk;
}

void PresentAll() { PresentRegion(0, 0, kScreenWidth, kScreenHeight, 0, 0); }

}  // namespace

bool CWindowFade::Capture(const SceneScreens& s) {
    if (!s.display) return false;
    const int* mmx = s.display->m_pMmxAvailable;
    if (!Ensure(m_Old, mmx) || !Ensure(m_New, mmx)) return false;
    CopyRect(m_Old.View(), s.display->View(), 0, 0, kScreenWidth, kScreenHeight, 0, 0);
    return true;
}

void CWindowFade::Begin(const SceneScreens& s, uint32_t durationMs, uint32_t now) {
    CopyRect(m_New.View(), s.display->View(), 0, 0, kScreenWidth, kScreenHeight, 0, 0);
    // The old picture goes back so the fade starts from it.
    CopyRect(s.display->View(), m_Old.View(), 0, 0, kScreenWidth, kScreenHeight, 0, 0);
    // Prevents a division by zero in Step.
    m_nDuration = durationMs ? durationMs : 1;
    m_nStart = now;
    // Backdated so that the first Step draws at once.
    m_nLastStep = now - kWindowFadeStepMs;
    m_bActive = true;
}

bool CWindowFade::Step(const SceneScreens& s, uint32_t now) {
    if (!m_bActive) return true;
    if (now - m_nLastStep < kWindowFadeStepMs) return false;
    m_nLastStep = now;
    // For 200 ms, 50 ms gives 64; at 200 ms the 256 ends the fade. The 64-bit product cannot
    // overflow.
    const uint64_t p = static_cast<uint64_t>(now - m_nStart) * 256 / m_nDuration;
    if (p > 255) {
        Finish(s);
        return true;
    }
    // Blending onto the previous step would compound the weights.
    CopyRect(s.display->View(), m_Old.View(), 0, 0, kScreenWidth, kScreenHeight, 0, 0);
    BlendConst(s.display->View(), m_New.View(), 0, 0, kScreenWidth, kScreenHeight, 0, 0, static_cast<int>(p));
    PresentAll();
    return false;
}

void CWindowFade::Finish(const SceneScreens& s) {
    if (!m_bActive) return;
    CopyRect(s.display->View(), m_New.View(), 0, 0, kScreenWidth, kScreenHeight, 0, 0);
    PresentAll();
    m_bActive = false;
}
