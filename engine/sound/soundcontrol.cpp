// CSoundManager: stopping, the end of a sound, fades, ducking and the
// per-frame upkeep.
#include <string>

#include "engine/core/settings.h"
#include "engine/core/clock.h"
#include "engine/sound/soundhost.h"
#include "engine/sound/soundmanager.h"
#include "platform/audio.h"
#include "platform/msgbox.h"

int CSoundManager::StopChannel(int channel) {
    if (!m_bAvailable || channel < 0 || channel >= kSoundChannelCount) return 0;
    CSoundChannel& ch = m_Channels[channel];
    // Stop also clears the finished flag, so the end of a sound is reported to this caller once.
    const bool finished = ch.Stop();
    // A fade or ducking may have left another level; the next sound should not inherit it.
    ch.SetLevel(BaseLevel(channel));
    if (finished && channel == kVoiceChannel && m_pHost) m_pHost->StopMouths();
    return 1;
}

int CSoundManager::StopEffect(int channel) {
    if (!m_bAvailable) return 0;
    // A script waiting for this effect goes on.
    if (channel == kFirstEffectChannel && m_nEffectMode == kEffectWait && HoldsFile(channel)) SetWaiting(false, false);
    // This comes after the wait test because stopping closes the channel's source, and that test
    // needs to know whether a file was held.
    return StopChannel(channel);
}

int CSoundManager::StopAllEffects() {
    if (!m_bAvailable) return 0;
    for (int ch = kFirstEffectChannel; ch < kSoundChannelCount; ++ch) StopEffect(ch);
    return 1;
}

void CSoundManager::StopAll(bool keepHeldMusic) {
    if (!m_bAvailable) return;
    const bool keepMusic = keepHeldMusic && m_nMusicHold != 0;
    // Names and modes go before the channels stop, so an end notice that is still on its way finds
    // nothing to restart.
    if (!keepMusic) Forget(kMusicChannel);
    Forget(kAmbientChannel);
    for (int ch = keepMusic ? kAmbientChannel : kMusicChannel; ch < kSoundChannelCount; ++ch) {
        m_Channels[ch].FadeRecord().active = false;
        StopEffect(ch);
    }
    SetWaiting(true, false);
}

void CSoundManager::OnChannelEnded(int channel) {
    if (!m_bAvailable || channel < 0 || channel >= kSoundChannelCount) return;
    // The notice is handled later than the worker raised it. If a new sound has started meanwhile,
    // Start has reset the flag and that sound is left playing.
    if (m_Channels[channel].Finished()) StopChannel(channel);
    // Looping normally happens inside the channel's refill. This restart serves a loop whose data
    // ran out all the same, for example after a failed seek.
    if (channel == kMusicChannel && m_nMusicMode == kModeLoop && !m_CurrentMusic.empty()) {
        PlaySound(0, std::string(m_CurrentMusic), "bgm", 0);
    } else if (channel == kAmbientChannel && m_nAmbientMode == kModeLoop && !m_CurrentAmbient.empty()) {
        PlaySound(0, std::string(m_CurrentAmbient), "env", 0);
    } else if (channel == kFirstEffectChannel) {
        // The stop above goes through StopChannel, which leaves the effect wait alone, so it is
        // released here.
        if (m_nEffectMode == kEffectWait) SetWaiting(false, false);
        else if (m_nEffectMode == kEffectLoop && !m_LastEffect.empty()) PlaySound(2, std::string(m_LastEffect), "se", 0);
    }
}

int CSoundManager::FadeOutChannel(int channel, uint32_t durationMs) {
    if (!m_bAvailable || channel < 0 || channel >= kSoundChannelCount) return 0;
    CSoundChannel& ch = m_Channels[channel];
    CSoundChannel::Fade& f = ch.FadeRecord();
    f.active = true;
    f.base = ch.Level();
    // Levels are attenuation, so a fade-out climbs to 100: from level 40 the delta is 60.
    f.delta = 100 - ch.Level();
    f.duration = durationMs ? durationMs : 1200;
    f.start = CurrentTime();
    SetWaiting(true, true);
    return 1;
}

void CSoundManager::UpdateFades(uint32_t now) {
    bool anyFading = false;
    for (int i = 0; i < kSoundChannelCount; ++i) {
        CSoundChannel::Fade& f = m_Channels[i].FadeRecord();
        if (!f.active) continue;
        // Unsigned subtraction stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 is 32.
        const uint32_t elapsed = now - f.start;
        if (elapsed < f.duration) {
            // With base 40, delta 60 and 300 of 1200 ms gone, the level is 40 + 15 = 55.
            const int64_t level = f.base + int64_t(elapsed) * f.delta / int64_t(f.duration);
            m_Channels[i].SetLevel(int32_t(level > 100 ? 100 : level));
            anyFading = true;
            continue;
        }
        f.active = false;
        Forget(i);
        StopEffect(i);
    }
    // One flag covers the fades of all channels, so a short fade does not release the script while
    // a longer one runs.
    if (m_bFadeWait && !anyFading) SetWaiting(true, false);
}

void CSoundManager::UpdateDucking() {
    // Switching ducking off brings the levels straight back.
    const bool voice = m_Setup.settings->voiceDucking && HoldsFile(kVoiceChannel);
    for (int channel : {kMusicChannel, kAmbientChannel}) {
        CSoundChannel& ch = m_Channels[channel];
        // UpdateFades sets this channel's level; ducking would pull against it.
        if (ch.FadeRecord().active) continue;
        // A base of 20 becomes 100 - 80 / 2 = 60 under a voice.
        const int32_t base = BaseLevel(channel);
        // Half-way to silence while a voice speaks.
        const int32_t want = voice ? 100 - (100 - base) / 2 : base;
        if (ch.Level() != want) ch.SetLevel(want);
    }
}

void CSoundManager::UpdateSound() {
    if (!m_bAvailable) return;
    m_Setup.device->Pump();
    // A fade runs to its end even when the setting is switched off
    // meanwhile: the script waits for it.
    UpdateFades(CurrentTime());
    UpdateDucking();
    for (CSoundChannel& ch : m_Channels) {
        const std::string text = ch.TakeDeferredMessage();
        if (!text.empty()) plat::ShowMessageBox("エラー", text, plat::MsgButtons::Ok, plat::MsgIcon::Error);
    }
}
