#include "engine/screens/blandlogo.h"

#include "engine/sound/channelformat.h"
#include "engine/sound/soundmanager.h"

namespace {

// Effect slot 0: where a screen's clips play.
constexpr int kClipChannel = 3;
constexpr uint32_t kAfterClipMs = 1000;

}  // namespace

std::string CBlandLogo::Greeting(uint32_t seed) {
    static const char* const kSpeakers[] = {"aa", "ab", "ac", "ad", "ba", "bb", "bc"};
    const uint32_t draw = ((seed * 214013u + 2531011u) >> 16) & 0x7FFF;
    return std::string(kSpeakers[draw % 7]) + "_sys00";
}

int CBlandLogo::RunMode() {
    IProgMode::RunMode();
    if (CSoundManager* sound = Sound()) sound->StopChannel(kClipChannel);
    m_nLogo = 0;
    return m_nResult;
}

void CBlandLogo::ReleaseSurfaces() {
    m_Logo.m_Buffer.ReleaseBuffer();
    IProgMode::ReleaseSurfaces();
}

bool CBlandLogo::ShowLogo(const ScreenPicture& logo) {
    m_Logo.m_Buffer.ReleaseBuffer();
    // A game without a logo goes straight to its title.
    if (!LoadPicture(m_Logo, logo)) {
        m_nResult = -1;
        m_nRunning = 0;
        return false;
    }
    FillRect(m_Back.View(), 0, 0, 1280, 720, 0);
    if (Fade(m_Logo.m_Buffer, 8, 8, 31, 15, true)) return true;
    m_nRunning = 0;
    return false;
}

bool CBlandLogo::ClipPlaying() {
    CSoundManager* sound = Sound();
    return sound && sound->View(kClipChannel).playing;
}

void CBlandLogo::StopClip() {
    if (CSoundManager* sound = Sound()) sound->StopEffect(kClipChannel);
}

void CBlandLogo::Enter() {
    m_nRunning = 1;
    m_nResult = 0;
    m_nLogo = 1;
    if (!ShowLogo(kPictures[0])) return;
    if (!Held(kScreenInputCtrl))
        if (CSoundManager* sound = Sound()) sound->PlaySound(0, Greeting(m_pHost->Now()), "se", 0);
    // The logo stays while the greeting speaks and a moment after it.
    uint32_t quietSince = m_pHost->Now();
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
