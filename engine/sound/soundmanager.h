// CSoundManager: the 19 channels (0 music, 1 ambient sound, 2 voice, 3-18
// effect slots 0-15), the play modes, the user's sound settings, fades and
// voice ducking, and the mixer the audio device pulls.
//
// Everything here runs on the main thread except the channels' refills.
// The end of a sound reaches the main thread only as the window message
// 0x401 (channel in wparam) that the core hands to OnChannelEnded.
// Results: 1 handled (also when the sound is switched off), 0 failed.
#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sound/channelformat.h"
#include "engine/sound/mixer.h"
#include "engine/sound/soundchannel.h"
#include "engine/sound/soundtables.h"

class CArc;
class ISoundHost;
struct SettingsRecord;
namespace plat {
class IAudioDevice;
}

// One archive the channels stream from: the reader for lookups and the
// path of its file for the channels' own handles.
struct SoundArchive {
    CArc* arc = nullptr;
    std::string path;
};

struct SoundSetup {
    std::string gameFolder;  // loose files: <folder>\bgm, \se, \cv
    SettingsRecord* settings = nullptr;
    plat::IAudioDevice* device = nullptr;
    SoundArchive music, effects, voices;
    // Posts the 0x401 message; called from the channels' worker threads.
    std::function<void(int channel)> postEnded;
    const MusicLoop* loops = nullptr;  // null: the game's table
};

// Play modes of music and ambient sound (0 = none remembered).
enum : int32_t { kModeNone = 0, kModeOnce = 1, kModeLoop = 2 };
// The process-wide effect mode.
enum : int32_t { kEffectOnce = 1, kEffectLoop = 2, kEffectWait = 3 };

// What a save slot keeps and a load puts back.
struct RememberedSounds {
    std::string music;
    int32_t musicMode = kModeNone;
    int32_t musicHold = 0;
    std::string ambient;
    int32_t ambientMode = kModeNone;
    std::string effect;
    int32_t effectMode = kModeNone;
    std::string voice;  // the last voice started
};

// One channel as the state dump shows it.
struct ChannelView {
    std::string file;
    bool playing = false;
    bool looping = false;
    int32_t level = 0;
    uint64_t positionSamples = 0;  // frames played since the file started
};

class CSoundManager final : private IChannelOwner {
public:
    CSoundManager();
    ~CSoundManager() override;
    CSoundManager(const CSoundManager&) = delete;
    CSoundManager& operator=(const CSoundManager&) = delete;

    // Creates the channels and attaches the mixer to the device. 1, or 0
    // with the message when a channel cannot be made (sound then stays
    // unavailable and every other call gives 0).
    int InitSound(const SoundSetup& setup);
    void ShutdownSound();
    bool Available() const { return m_bAvailable; }
    void SetHost(ISoundHost* host) { m_pHost = host; }

    // type 0: loop (music, ambient) or once (effects); 1: once, or once with
    // the script waiting for its end (effects, always slot 0); 2: once, or
    // loop (effects, slot 0). folder: "bgm", "env", "cv" or "se".
    int PlaySound(int type, std::string_view name, std::string_view folder, int slot);
    int StopChannel(int channel);
    int StopEffect(int channel);
    int StopAllEffects();
    // Every channel stops and the music and ambient sound are forgotten (a
    // title return; loading a slot before its sounds are restored). With
    // `keepHeldMusic` and the music hold word set, the music plays on and
    // stays remembered.
    void StopAll(bool keepHeldMusic = false);
    void OnChannelEnded(int channel);
    // Fades music (0) or ambient sound (1) out over `durationMs` (0: 1,200)
    // and makes the script wait for it.
    int FadeOutChannel(int channel, uint32_t durationMs);
    // Once per frame: the device's pull, fades, ducking, messages the
    // workers could not show.
    void UpdateSound();

    // Levels from the settings: music, voice (with the current character's
    // extra attenuation) and effects/ambient.
    int32_t BaseLevel(int channel) const;
    void SetChannelLevel(int32_t level, int channel);

    // Stored state.
    bool HoldsFile(int channel) const { return m_Channels[channel].HoldsFile(); }
    bool VoicePlaying() const;
    ChannelView View(int channel) const;
    RememberedSounds Remembered() const;
    // The music and ambient sound to start again when their kind of sound
    // is switched back on: the names last asked for (kept also while that
    // kind is off) and their modes, kModeNone when none is remembered.
    const std::string& CurrentMusic() const { return m_CurrentMusic; }
    int32_t MusicMode() const { return m_CurrentMusic.empty() ? kModeNone : m_nMusicMode.load(); }
    const std::string& CurrentAmbient() const { return m_CurrentAmbient; }
    int32_t AmbientMode() const { return m_CurrentAmbient.empty() ? kModeNone : m_nAmbientMode.load(); }
    // The music hold word a save slot carries. No command sets it; while it
    // is non-zero "bgmoff" and a return to the title leave the music on.
    int32_t MusicHold() const { return m_nMusicHold; }
    void SetMusicHold(int32_t hold) { m_nMusicHold = hold; }
    // After a load: the stored names and modes back, the music restarted and
    // the ambient sound when it looped.
    void Restore(const RememberedSounds& sounds);
    // Forgets the remembered music or ambient sound (the stop commands).
    void Forget(int channel);
    // The music's play mode becomes `to` when it is `from`: a track playing
    // once goes on looping, or a looping one ends at its end (the music
    // room's play modes). A save slot keeps the mode.
    void SwitchMusicMode(int32_t from, int32_t to) { m_nMusicMode.compare_exchange_strong(from, to); }
    // The movie player's sound track joins the mix (null leaves it).
    void AttachMovieBuffer(CSoundBuffer* buffer);
    // Runs `fn` with the device's pull held off, for changes to a buffer
    // the mixer reads.
    void WithDeviceLocked(const std::function<void()>& fn);
    int32_t CurrentVoiceCharacter() const { return m_nVoiceCharacter; }
    // The last voice of the script ("cvon" and voice cues), kept for the
    // save slot whether or not it played.
    void SetLastVoice(std::string_view name) { m_LastVoice = name; }

private:
    // IChannelOwner
    bool ChannelLoops(int channel) const override;
    bool ChannelClipsAtLoopEnd(int channel) const override;
    void ChannelFinished(int channel) override;
    void VoiceStopped() override;

    enum StartResult { kStartFailed, kStarted, kAlreadyPlaying };
    // Opens `file` (a loose path, or an entry of `archive`) and plays it.
    StartResult StartChannel(std::string_view file, const SoundArchive* archive, int channel);
    bool OpenSource(CSoundChannel& ch, std::string_view file, const SoundArchive* archive, int channel);
    int PlayFile(int channel, std::string_view folderWord, const std::string& stem, bool hasDot);
    bool VoiceAllowed(std::string_view name);
    void LoadVoiceCompanion(const std::string& stem);
    void SetWaiting(bool fade, bool on);
    void UpdateFades(uint32_t now);
    void UpdateDucking();
    SoundArchive* ArchiveOf(int channel);

    SoundSetup m_Setup;
    ISoundHost* m_pHost = nullptr;
    bool m_bAvailable = false;
    CMixer m_Mixer;
    CSoundChannel m_Channels[kSoundChannelCount];
    std::atomic<int32_t> m_nMusicMode{kModeNone};
    std::atomic<int32_t> m_nAmbientMode{kModeNone};
    std::atomic<int32_t> m_nEffectMode{kModeNone};
    int32_t m_nMusicHold = 0;
    std::string m_CurrentMusic;
    std::string m_CurrentAmbient;
    std::string m_LastEffect;
    std::string m_LastVoice;
    int32_t m_nVoiceCharacter = kNoCharacter;
    bool m_bFadeWait = false;
    bool m_bEffectWait = false;
    std::vector<uint8_t> m_Companion;
};
