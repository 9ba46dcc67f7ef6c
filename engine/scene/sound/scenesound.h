// CSceneSound: the scene's sound side. It runs the script's sound commands
// ("cv", "bgmon"/"bgmoff", "envon"/"envoff", "seon"/"seoff", "cvon"/
// "cvoff") on the sound manager, plays the voice cues of text and the text
// log's voice replay (ISoundCue), and answers the manager's questions about
// the scene (ISoundHost: skipping, the sound wait 8192, lip-sync).
//
// The core makes it after the sound manager and before the scene runtime is
// attached, and registers its commands in the runtime's table.
#pragma once
#include <string_view>

#include "engine/scene/soundcue.h"
#include "engine/sound/soundhost.h"

class CSceneRuntime;
class CSceneCommandTable;
class CScriptEngine;
class CSoundManager;

class CSceneSound final : public ISoundCue, public ISoundHost {
public:
    CSceneSound(CSceneRuntime& scene, CSoundManager& sound);
    ~CSceneSound() override;
    void RegisterCommands(CSceneCommandTable& table);

    // ISoundCue
    void PlayVoiceCue(std::string_view name) override;
    void ReplayVoice(std::string_view name) override;
    void StopForSkip() override;
    void StopVoice() override;
    bool VoicePlaying() const override;

    // ISoundHost
    bool Skipping() const override;
    void SetSoundWait(bool waiting) override;
    bool ShowsLipSync() const override;
    void VoiceCompanion(const uint8_t* block, size_t size, bool start, bool mouths) override;
    void StopMouths() override;

private:
    void CmdCv(CScriptEngine& script);
    void CmdBgmOn(CScriptEngine& script);
    void CmdBgmOff(CScriptEngine& script);
    void CmdEnvOff(CScriptEngine& script);
    void CmdCvOn(CScriptEngine& script);
    // "bgmoff" and "envoff": fade out, or stop at once.
    void StopOrFade(int channel, bool immediate, uint32_t durationMs);

    CSceneRuntime& m_Scene;
    CSoundManager& m_Sound;
};
