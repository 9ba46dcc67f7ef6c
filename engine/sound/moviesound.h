// CMovieSound: a movie's sound track on its own two-second looping buffer
// in the music format, mixed beside the 19 channels. The mixer announces
// each half it enters; the movie worker refills the other half from the
// decoder on its next frame step, well inside the second that half lasts.
#pragma once
#include <atomic>
#include <cstdint>

#include "engine/sound/soundbuffer.h"

class CSoundManager;
namespace plat {
class IMovieDecoder;
}

class CMovieSound final : private ISoundNotify {
public:
    // Creates the buffer and hands it to the manager's mixer; false when
    // sound is unavailable (the movie then plays silently).
    bool Attach(CSoundManager* sound);
    void Detach();
    bool Attached() const { return m_pSound != nullptr; }

    // Fills the first half from `decoder` and plays from there.
    void Start(plat::IMovieDecoder& decoder);
    void Stop();
    // Refills the halves the mixer has left (the worker's frame step).
    void Feed(plat::IMovieDecoder& decoder);
    // Hundredths of a decibel, -10000 silence.
    void SetVolume(int32_t volume);
    int32_t Volume() const { return m_Buffer.Volume(); }

private:
    void OnPosition(int event) override;
    void FillHalf(plat::IMovieDecoder& decoder, int half);

    CSoundManager* m_pSound = nullptr;
    CSoundBuffer m_Buffer;
    std::atomic<uint32_t> m_dwRefill{0};  // bit h: half h wants new sound
    bool m_bCreated = false;
};
