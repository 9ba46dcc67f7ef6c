// CSoundManager: start-up and shutdown, the channels' questions, the state
// that save data and the state dump read.
#include "engine/sound/soundmanager.h"

#include "engine/archive/arc.h"
#include "engine/core/settings.h"
#include "engine/sound/soundhost.h"
#include "platform/audio.h"
#include "platform/msgbox.h"

CSoundManager::CSoundManager() = default;

CSoundManager::~CSoundManager() { ShutdownSound(); }

int CSoundManager::InitSound(const SoundSetup& setup) {
    m_Setup = setup;
    if (!m_Setup.loops) m_Setup.loops = DefaultMusicLoops();
    if (!m_Setup.device || !m_Setup.settings) return 0;
    for (int i = 0; i < kSoundChannelCount; ++i) {
        // Each channel starts its worker thread here. On a failure, ShutdownSound ends those
        // already running.
        if (!m_Channels[i].Create(i, *this, *m_Setup.device)) {
            plat::ShowMessageBox("デバッグ", "DirectSoundのセカンダリバッファ生成に失敗しました。",
                                 plat::MsgButtons::Ok, plat::MsgIcon::Warning);
            ShutdownSound();
            return 0;
        }
        m_Channels[i].SetLevel(BaseLevel(i));
    }
    // The mixer learns the buffers only once they all exist.
    for (int i = 0; i < kSoundChannelCount; ++i) m_Mixer.SetBuffer(i, &m_Channels[i].Buffer());
    m_Setup.device->Attach(&m_Mixer);
    // Set last: until then the calls that test this flag return without touching the channels.
    m_bAvailable = true;
    return 1;
}

void CSoundManager::ShutdownSound() {
    if (m_Setup.device) m_Setup.device->Attach(nullptr);
    for (CSoundChannel& ch : m_Channels) ch.RequestQuit();
    for (CSoundChannel& ch : m_Channels) ch.Destroy();
    m_bAvailable = false;
    m_Setup.device = nullptr;
}

int32_t CSoundManager::BaseLevel(int channel) const {
    const SettingsRecord& s = *m_Setup.settings;
    if (channel == kMusicChannel) return s.musicLevel;
    if (channel != kVoiceChannel) return s.effectLevel;
    const int32_t level = s.voiceLevel;
    const int32_t extra = s.characterVoiceLevel[m_nVoiceCharacter & 127];
    // The character's value is a percentage of the way left to silence: level 20 with extra 50
    // gives 20 + 50 * 80 / 100 = 60, and the sum stays within 100 when both are.
    return level + extra * (100 - level) / 100;
}

void CSoundManager::SetChannelLevel(int32_t level, int channel) {
    if (!m_bAvailable || channel < 0 || channel >= kSoundChannelCount) return;
    m_Channels[channel].SetLevel(level);
}

// The channel's worker asks this when a read comes up short, so a change of mode takes effect at
// the end of the data, not at once. Effect channels after the first do not loop.
bool CSoundManager::ChannelLoops(int channel) const {
    if (channel == kMusicChannel) return m_nMusicMode == kModeLoop;
    if (channel == kAmbientChannel) return m_nAmbientMode == kModeLoop;
    return channel == kFirstEffectChannel && m_nEffectMode == kEffectLoop;
}

bool CSoundManager::ChannelClipsAtLoopEnd(int channel) const {
    if (channel != kMusicChannel || m_nMusicMode != kModeLoop) return false;
    return m_Channels[kMusicChannel].Ogg().HasLoopEnd();
}

void CSoundManager::ChannelFinished(int channel) {
    // This runs on the channel's worker with the channel lock held. The callback must only pass
    // the news on: stopping the channel from here would make the worker wait for itself.
    if (m_Setup.postEnded) m_Setup.postEnded(channel);
}

void CSoundManager::VoiceStopped() {
    // The voice archive stays closed while no voice plays, so that a disc
    // drive is not held.
    if (m_Setup.voices.arc) m_Setup.voices.arc->Close();
}

bool CSoundManager::VoicePlaying() const {
    const CSoundChannel& v = m_Channels[kVoiceChannel];
    // A finished voice keeps its file until it is stopped, so holding a file is not enough.
    return m_bAvailable && v.HoldsFile() && !v.Finished();
}

ChannelView CSoundManager::View(int channel) const {
    ChannelView v;
    const CSoundChannel& ch = m_Channels[channel];
    v.file = ch.Name();
    v.playing = ch.HoldsFile() && ch.Playing() && !ch.Finished();
    v.looping = ch.HoldsFile() && ChannelLoops(channel);
    v.level = ch.Level();
    // The buffer keeps its count after a stop; without a file that count belongs to an earlier
    // sound.
    v.positionSamples = ch.HoldsFile() ? ch.PlayedFrames() : 0;
    return v;
}

RememberedSounds CSoundManager::Remembered() const {
    RememberedSounds r;
    r.music = m_CurrentMusic;
    r.musicMode = MusicMode();
    r.musicHold = m_nMusicHold;
    r.ambient = m_CurrentAmbient;
    r.ambientMode = AmbientMode();
    r.effect = m_LastEffect;
    r.effectMode = m_LastEffect.empty() ? kModeNone : m_nEffectMode.load();
    r.voice = m_LastVoice;
    return r;
}

// Only music and looping ambient sound start again. The effect and the voice are merely
// remembered, and an ambient sound in another mode is dropped.
void CSoundManager::Restore(const RememberedSounds& sounds) {
    m_LastEffect = sounds.effect;
    m_nEffectMode = sounds.effectMode;
    m_LastVoice = sounds.voice;
    m_nMusicHold = sounds.musicHold;
    m_CurrentMusic.clear();
    m_CurrentAmbient.clear();
    if (!sounds.music.empty() && sounds.musicMode != kModeNone)
        PlaySound(sounds.musicMode == kModeLoop ? 0 : 1, sounds.music, "bgm", 0);
    if (!sounds.ambient.empty() && sounds.ambientMode == kModeLoop) PlaySound(0, sounds.ambient, "env", 0);
}

// Clears what would be restarted or saved but stops nothing. With the mode gone ChannelLoops
// answers false, so a sound still playing runs out at its next short read.
void CSoundManager::Forget(int channel) {
    if (channel == kMusicChannel) {
        m_CurrentMusic.clear();
        m_nMusicMode = kModeNone;
    } else if (channel == kAmbientChannel) {
        m_CurrentAmbient.clear();
        m_nAmbientMode = kModeNone;
    } else if (channel == kFirstEffectChannel) {
        m_LastEffect.clear();
        m_nEffectMode = kModeNone;
    }
}

void CSoundManager::SetWaiting(bool fade, bool on) {
    bool& flag = fade ? m_bFadeWait : m_bEffectWait;
    const bool before = m_bFadeWait || m_bEffectWait;
    flag = on;
    const bool after = m_bFadeWait || m_bEffectWait;
    // The host sees one wait made of two flags. If a fade ends while an effect is still awaited,
    // the combined state is unchanged and no call is made; switching a wait on is passed along
    // even when one is already running.
    if (m_pHost && (before != after || on)) m_pHost->SetSoundWait(after);
}

void CSoundManager::AttachMovieBuffer(CSoundBuffer* buffer) {
    // The lock keeps the device from pulling a mix while the pointer changes.
    WithDeviceLocked([&] { m_Mixer.SetMovieBuffer(buffer); });
}

void CSoundManager::WithDeviceLocked(const std::function<void()>& fn) {
    // Without a device there is no pull to hold off, so the function simply runs.
    if (!m_Setup.device) return fn();
    m_Setup.device->Lock();
    fn();
    m_Setup.device->Unlock();
}
