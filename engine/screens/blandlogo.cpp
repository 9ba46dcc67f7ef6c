/*
 * Plays two logos in sequence, nearly all of it inside Enter, which blocks until the second logo
 * has been shown. Update then closes the screen through Finish once the greeting is silent. Both
 * logos share m_Logo, and clearing m_nRunning is what ends the run from any step.
 */
#include "engine/screens/blandlogo.h"

namespace {
constexpr uint32_t kAfterClipMs = 1000;
}

std::string CBlandLogo::Greeting(uint32_t seed) { return ClipName(DrawSpeaker(seed), 0); }

int CBlandLogo::RunMode() {
    IProgMode::RunMode();
    StopClip();
    m_nLogo = 0;
    return m_nResult;
}

void CBlandLogo::ReleaseSurfaces() {
    m_Logo.m_Buffer.ReleaseBuffer();
    IProgMode::ReleaseSurfaces();
}

bool CBlandLogo::ShowLogo(const ScreenPicture& logo) {
    // The second logo reuses the buffer of the first.
    m_Logo.m_Buffer.ReleaseBuffer();
    // A game without a logo goes straight to its title.
    if (!LoadPicture(m_Logo, logo)) {
        // Only a failed load gives -1; a fade cut short below ends the run with the result still
        // 0.
        m_nResult = -1;
        m_nRunning = 0;
        return false;
    }
    FillRect(m_Back.View(), 0, 0, 1280, 720, 0);
    if (Fade(m_Logo.m_Buffer, 8, 8, 31, 15, true)) return true;
    m_nRunning = 0;
    return false;
}

void CBlandLogo::Enter() {
    m_nRunning = 1;
    m_nResult = 0;
    m_nLogo = 1;
    if (!ShowLogo(kPictures[0])) return;
    PickSpeaker();
    PlayClip(0);
    // The logo stays while the greeting speaks and a moment after it.
    uint32_t quietSince = m_pHost->Now();
    // quietSince moves along while the clip speaks, so the loop ends 1000 ms after the last sound,
    // or 1000 ms after the start if no clip plays.
    while (!Held(kScreenInputCtrl)) {
        if (Held(kScreenInputCancel) || !m_pHost->Pump()) {
            StopClip();
            m_nRunning = 0;
            return;
        }
        m_pHost->AfterPass();
        if (ClipPlaying()) quietSince = m_pHost->Now();
        else if (m_pHost->Now() - quietSince >= kAfterClipMs) break;
    }
    Fade(m_Logo.m_Buffer, 240, -16, 15);
    m_nLogo = 2;
    if (!ShowLogo(kPictures[1])) return;
    if (!Wait(kAfterClipMs, true)) m_nRunning = 0;
}

void CBlandLogo::Update() {
    // If Ctrl skipped the first wait, the greeting may still be speaking; the second logo then
    // stays until it ends.
    if (m_nRunning && !ClipPlaying()) OnCtrl();
}

void CBlandLogo::Finish() {
    StopClip();
    Fade(m_Logo.m_Buffer, 240, -16, 15);
    m_nRunning = 0;
}

void CBlandLogo::OnDecide() {
    WaitRelease(kScreenInputDecide);
    if (m_nRunning) Finish();
}

void CBlandLogo::OnCtrl() { Finish(); }

void CBlandLogo::OnCancel() {
    StopClip();
    m_nRunning = 0;
}
