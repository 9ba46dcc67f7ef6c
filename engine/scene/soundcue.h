// ISoundCue: what the scene asks of the sound side. Voices play on the
// voice channel from the folder "cv"; names are CP932, valid only during
// the call. A scene without one (SceneContext::sound null) plays nothing,
// and the operations beyond the voice cue do nothing by default, so a
// sound side that only plays cues is complete.
#pragma once
#include <string_view>

class ISoundCue {
public:
    virtual ~ISoundCue() = default;
    // A voice cue "\c" of a text statement being typed: `name` is the value
    // of the script variable "cv" followed by the cue.
    virtual void PlayVoiceCue(std::string_view name) = 0;
    // The text log replays a voiced entry (the name as the cue played it).
    virtual void ReplayVoice(std::string_view) {}
    // The skip step: a loaded voice is marked as interrupted, the voice
    // channel and the first effect channel are stopped (releasing a script
    // wait for that effect, as stopping it always does).
    virtual void StopForSkip() {}
    // The reader advanced past a prompt with "stop voice on advance" set.
    virtual void StopVoice() {}
    // A voice is playing now (auto mode waits for its end).
    virtual bool VoicePlaying() const { return false; }
};
