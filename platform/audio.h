// Audio output. The engine mixes; a device only pulls: it asks its source
// for the next block of 16-bit stereo frames at the device rate, from the
// SDL audio callback or, without output, from the engine clock.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace plat {

class IClock;

// What a device pulls from: the engine's mixer. Mix fills `frames`
// interleaved stereo frames (left, right) at `rate` Hz. It runs on the
// device's thread (the SDL audio thread) or on the caller of Pump.
class IAudioSource {
public:
    virtual ~IAudioSource() = default;
    virtual void Mix(int16_t* out, size_t frames, int rate) = 0;
};

class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;
    // Output rate in Hz, fixed once the device is open.
    virtual int Rate() const = 0;
    // Starts pulling from `source` (null stops pulling). The source must
    // outlive the device or be detached first.
    virtual void Attach(IAudioSource* source) = 0;
    // Excludes the pull while the engine changes what the source reads.
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    // True when Mix runs on the thread calling Pump: the mixer may then wait
    // for the channel workers, so that everything heard is repeatable.
    virtual bool PulledByPump() const = 0;
    // Clock-driven devices pull what the clock has advanced since the last
    // call; devices with their own thread do nothing here.
    virtual void Pump() = 0;
};

// The sound card through SDL2; null (and a line on standard error saying
// why) when no audio device opens.
std::unique_ptr<IAudioDevice> OpenSdlAudio();
// No output: the mix is pulled by Pump as `clock` advances, so sounds end,
// fade and loop on time without a sound card (the headless runner's
// virtual clock makes every run repeat exactly).
std::unique_ptr<IAudioDevice> CreateClockAudio(IClock& clock, int rate = 44100);

}  // namespace plat
