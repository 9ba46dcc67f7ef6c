// CMixer: the engine's mix, pulled by the audio device. Every playing
// channel buffer is read at its cursor, scaled by its volume, converted to
// the device rate and summed with saturation into 16-bit stereo.
#pragma once
#include <cstdint>

#include "engine/sound/channelformat.h"
#include "platform/audio.h"

class CSoundBuffer;

class CMixer final : public plat::IAudioSource {
public:
    void SetBuffer(int channel, CSoundBuffer* buffer) { m_pBuffers[channel] = buffer; }
    // A playing movie's sound track, mixed after the channels (null: none).
    void SetMovieBuffer(CSoundBuffer* buffer) { m_pBuffers[kSoundChannelCount] = buffer; }
    void Mix(int16_t* out, size_t frames, int rate) override;

private:
    static constexpr size_t kBlockFrames = 512;
    CSoundBuffer* m_pBuffers[kSoundChannelCount + 1] = {};
};
