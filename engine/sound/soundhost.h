// ISoundHost: what the sound manager asks of the scene around it. The scene
// implements it (engine/scene/scenesound.h); a manager without one plays
// as though nothing were shown and nobody waited.
#pragma once
#include <cstddef>
#include <cstdint>

class ISoundHost {
public:
    virtual ~ISoundHost() = default;
    // The message display skips (held or toggled): effects are not started.
    virtual bool Skipping() const = 0;
    // The script waits (SceneWait 8192) for a fade or for an effect's end,
    // or stops waiting for them.
    virtual void SetSoundWait(bool waiting) = 0;
    // A shown part animation has a voice-following group.
    virtual bool ShowsLipSync() const = 0;
    // The voice's companion block (valid during the call; empty when the
    // voice has none). With `start` the voice begins now; with `mouths` the
    // mouths of the "T1" layers move.
    virtual void VoiceCompanion(const uint8_t* block, size_t size, bool start, bool mouths) = 0;
    // The voice has ended or was stopped: every mouth rests.
    virtual void StopMouths() = 0;
};
