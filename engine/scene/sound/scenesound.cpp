/*
 * Turns script sound commands into calls on the sound manager and answers the manager's questions
 * from the scene's state. RegisterCommands binds the command numbers to handlers, which read their
 * arguments from the script engine and keep the variables "cv" and "bgm" up to date. In the other
 * direction, the manager calls back through the host interface to learn whether the scene is
 * skipping, to set or release the sound wait, and to drive the mouths. Settings and sprites are
 * looked up on each call, because either may be absent.
 */
#include "engine/scene/sound/scenesound.h"

#include <string>

#include "engine/core/settings.h"
#include "engine/scene/sceneruntime.h"
#include "engine/script/scriptengine.h"
#include "engine/core/clock.h"
#include "engine/sound/soundmanager.h"

namespace {

enum : int {
    kCmdCv = 171,
    kCmdBgmOn = 176,
    kCmdBgmOff = 177,
    kCmdEnvOn = 178,
    kCmdEnvOff = 179,
    kCmdSeOn = 180,
    kCmdSeOff = 181,
    kCmdCvOn = 182,
    kCmdCvOff = 183,
};

// The voice-following mouths that a voice named "mwd..." moves.
constexpr const char* kSpeakingLayers = "T1";

// Folds only the ASCII letters A to Z, independent of the locale; other bytes must match exactly.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

// Installs itself as the manager's host and withdraws in the destructor, so the manager must
// outlive this object.
CSceneSound::CSceneSound(CSceneRuntime& scene, CSoundManager& sound) : m_Scene(scene), m_Sound(sound) {
    m_Sound.SetHost(this);
}

CSceneSound::~CSceneSound() { m_Sound.SetHost(nullptr); }

void CSceneSound::RegisterCommands(CSceneCommandTable& table) {
    // Handlers capturing `s` refer to the manager itself, not to this local name, so they stay
    // valid after the return. The others capture `this`, so the table must not run them once this
    // object is gone.
    CSoundManager& s = m_Sound;
    table.Set(kCmdCv, [this](CScriptEngine& e) { CmdCv(e); });
    table.Set(kCmdBgmOn, [this](CScriptEngine& e) { CmdBgmOn(e); });
    table.Set(kCmdBgmOff, [this](CScriptEngine& e) { CmdBgmOff(e); });
    table.Set(kCmdEnvOn, [&s](CScriptEngine& e) {
        const CArgumentCells& a = e.Arguments();
        s.PlaySound(a.IntValue(1), a.Str(0), "env", 0);
    });
    table.Set(kCmdEnvOff, [this](CScriptEngine& e) { CmdEnvOff(e); });
    table.Set(kCmdSeOn, [&s](CScriptEngine& e) {
        const CArgumentCells& a = e.Arguments();
        s.PlaySound(a.IntValue(1), a.Str(0), "se", a.IntValue(2));
    });
    table.Set(kCmdSeOff, [&s](CScriptEngine& e) {
        const int slot = e.Arguments().IntValue(0);
        // Slots count from 0: slot 2 stops channel kFirstEffectChannel + 2. -1 stops all effects,
        // and other values out of range are ignored.
        if (slot == -1) s.StopAllEffects();
        else if (slot >= 0 && slot < kEffectSlotCount) s.StopEffect(kFirstEffectChannel + slot);
    });
    table.Set(kCmdCvOn, [this](CScriptEngine& e) { CmdCvOn(e); });
    table.Set(kCmdCvOff, [&s](CScriptEngine&) { s.StopEffect(kVoiceChannel); });
}

// Creates "cv" when it does not exist yet, whereas the music commands only update an existing
// "bgm". Text cues are appended to this value: prefix "ab" with cue "01" asks for "ab01".
void CSceneSound::CmdCv(CScriptEngine& script) {
    const char* prefix = script.Arguments().Str(0);
    if (NamedItem* cv = script.FindVariable("cv")) NamedList::SetString(cv, prefix);
    else script.Variables().AddString("cv", prefix);
}

void CSceneSound::CmdBgmOn(CScriptEngine& script) {
    const CArgumentCells& a = script.Arguments();
    NamedItem* bgm = script.FindVariable("bgm");
    // A numeric argument is only stored in "bgm"; no music is started or stopped.
    if (a.type[0] != '$') {
        if (bgm) NamedList::SetInt(bgm, a.IntValue(0));
        return;
    }
    const std::string_view name = a.Str(0);
    // The music now playing, named without its extension, is not restarted.
    if (m_Sound.HoldsFile(kMusicChannel)) {
        const std::string playing = m_Sound.View(kMusicChannel).file;
        // Cuts the last four characters, so a playing "Theme.ogg" matches a request for "theme".
        // The length test keeps the subtraction from wrapping. A match returns before "bgm" is
        // touched.
        if (playing.size() > 4 && EqualsNoCase(std::string_view(playing).substr(0, playing.size() - 4), name)) return;
    }
    if (bgm) NamedList::SetString(bgm, name);
    m_Sound.PlaySound(a.IntValue(1), name, "bgm", 0);
}

void CSceneSound::CmdBgmOff(CScriptEngine& script) {
    // The variable keeps its type when cleared, and it is cleared even if a music hold then leaves
    // the channel playing.
    if (NamedItem* bgm = script.FindVariable("bgm")) {
        if (bgm->type == kTypeString) NamedList::SetString(bgm, "");
        else NamedList::SetInt(bgm, 0);
    }
    // A held music outlasts the scene's own "bgmoff".
    if (m_Sound.MusicHold() != 0) return;
    const CArgumentCells& a = script.Arguments();
    // A nonzero first argument stops at once; otherwise the second is the fade time, so 0 and 2000
    // ask for a fade of 2000 ms.
    StopOrFade(kMusicChannel, a.IntValue(0) != 0, uint32_t(a.IntValue(1)));
}

void CSceneSound::CmdEnvOff(CScriptEngine& script) {
    const CArgumentCells& a = script.Arguments();
    StopOrFade(kAmbientChannel, a.IntValue(0) != 0, uint32_t(a.IntValue(1)));
}

void CSceneSound::StopOrFade(int channel, bool immediate, uint32_t durationMs) {
    if (!m_Sound.HoldsFile(channel)) {
        // A sound switched off was only remembered: it must not start when
        // the reader switches it on again.
        m_Sound.Forget(channel);
        return;
    }
    const SettingsRecord* s = m_Scene.Context().settings ? &m_Scene.Context().settings->Current() : nullptr;
    // A fade needs all of these conditions. Without settings, or while skipping, the channel is
    // stopped at once, so a skipped scene does not trail old sounds.
    if (s && s->soundFade && m_Sound.Available() && !immediate && !Skipping()) {
        m_Sound.FadeOutChannel(channel, durationMs);
        return;
    }
    m_Sound.Forget(channel);
    m_Sound.StopChannel(channel);
}

void CSceneSound::CmdCvOn(CScriptEngine& script) {
    const std::string_view name = script.Arguments().Str(0);
    script.TouchReadRecord();
    // Recorded before the decision below, so the last voice is known even when this one is not
    // played.
    m_Sound.SetLastVoice(name);
    const int32_t dm = m_Scene.DisplayMode();
    const SettingsRecord* s = m_Scene.Context().settings ? &m_Scene.Context().settings->Current() : nullptr;
    // Missing settings count as speed 3, the highest value that still passes the test below.
    const int speed = s ? s->messageSpeed : 3;
    // At speed 4 this is false even while typing; the voice then plays only if skipReadOnly is set
    // and the line is unread.
    bool play = (dm == kDisplayTyping || dm == kDisplayPageAtOnce) && speed <= 3;
    // Skipping (or the no-wait speed) still voices a line not read before
    // when only read text is skipped.
    if (!play) play = s && s->skipReadOnly && !script.IsLineRead();
    if (play) m_Sound.PlaySound(1, name, "cv", 0);
}

void CSceneSound::PlayVoiceCue(std::string_view name) {
    m_Sound.SetLastVoice(name);
    m_Sound.PlaySound(1, name, "cv", 0);
}

// Unlike a cue, a replay does not call SetLastVoice.
void CSceneSound::ReplayVoice(std::string_view name) { m_Sound.PlaySound(1, name, "cv", 0); }

void CSceneSound::StopForSkip() {
    m_Sound.StopEffect(kVoiceChannel);
    m_Sound.StopEffect(kFirstEffectChannel);
}

void CSceneSound::StopVoice() { m_Sound.StopEffect(kVoiceChannel); }

bool CSceneSound::VoicePlaying() const { return m_Sound.VoicePlaying(); }

bool CSceneSound::Skipping() const {
    const int32_t dm = m_Scene.DisplayMode();
    return dm == kDisplaySkipHeld || dm == kDisplaySkipToggled;
}

void CSceneSound::SetSoundWait(bool waiting) {
    SceneWords& w = m_Scene.Words();
    // The wait word is shared with the rest of the scene. Release clears it only while it still
    // holds the sound wait, so a different wait set meanwhile survives.
    if (waiting) w.wait = kWaitSoundFade;
    else if (w.wait == kWaitSoundFade) w.wait = kWaitRunning;
}

// False as well before the sprites are made at Attach.
bool CSceneSound::ShowsLipSync() const {
    CSceneSprites* sprites = m_Scene.Sprites();
    return sprites && sprites->ShowsLipSyncLayer();
}

// Takes the lip-sync data that comes with a voice. A block that fails to load stops the previous
// lip-sync and leaves the mouth layers alone. `start` and `mouths` act independently: without
// `start` the data is loaded but its clock is not started here.
void CSceneSound::VoiceCompanion(const uint8_t* block, size_t size, bool start, bool mouths) {
    CSceneSprites* sprites = m_Scene.Sprites();
    if (!sprites) return;
    CLipSync& lip = sprites->LipSync();
    if (!lip.Load(block, size)) {
        lip.Stop();
        return;
    }
    if (start) lip.Start(CurrentTime());
    if (mouths) sprites->SetMouthAnimation(kSpeakingLayers, true);
}

// Counterpart of VoiceCompanion: ends the lip-sync timing first, then switches the mouth animation
// off.
void CSceneSound::StopMouths() {
    CSceneSprites* sprites = m_Scene.Sprites();
    if (!sprites) return;
    sprites->LipSync().Stop();
    sprites->SetMouthAnimation("", false);
}
