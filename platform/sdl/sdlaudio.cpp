// The sound card: SDL2's audio callback pulls the engine's mix.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/audio.h"

namespace plat {
namespace {

// The sound libraries under SDL (ALSA above all) print their own lines
// while they look for a card; the reader gets one line from us instead.
class QuietStderr {
public:
    // Redirects descriptor 2 itself, which catches whatever a library writes there. Buffered text
    // goes out first, or it would end in /dev/null. If dup fails nothing is redirected, as there
    // would be no way back.
    QuietStderr() {
        std::fflush(stderr);
        m_nSaved = dup(2);
        const int null = open("/dev/null", O_WRONLY);
        if (m_nSaved >= 0 && null >= 0) dup2(null, 2);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        if (m_nSaved < 0) return;
        std::fflush(stderr);
        dup2(m_nSaved, 2);
        close(m_nSaved);
    }

private:
    int m_nSaved = -1;
};

class SdlAudio final : public IAudioDevice {
public:
    // The device goes first: closing it ends the callback, which uses this object.
    ~SdlAudio() override {
        if (m_Device) SDL_CloseAudioDevice(m_Device);
        if (m_bInit) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open() {
        {
            // The block ends before Fail is called, so that its line reaches the real stderr.
            QuietStderr quiet;
            m_bInit = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
            if (m_bInit) m_Device = OpenDevice();
        }
        if (!m_bInit || !m_Device) return Fail();
        // SDL opens a device paused; the callback begins to run here, after the rate is stored.
        SDL_PauseAudioDevice(m_Device, 0);
        return true;
    }

    int Rate() const override { return m_nRate; }
    // SDL holds the same lock while the callback runs, so after the return no Mix of the former
    // source is under way on this device.
    void Attach(IAudioSource* source) override {
        SDL_LockAudioDevice(m_Device);
        m_pSource = source;
        SDL_UnlockAudioDevice(m_Device);
    }
    void Lock() override { SDL_LockAudioDevice(m_Device); }
    void Unlock() override { SDL_UnlockAudioDevice(m_Device); }
    bool PulledByPump() const override { return false; }
    void Pump() override {}

private:
    SDL_AudioDeviceID OpenDevice() {
        SDL_AudioSpec want{};
        SDL_AudioSpec have{};
        want.freq = 44100;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &SdlAudio::Callback;
        want.userdata = this;
        // Any rate the card prefers: the mixer converts; format and channel
        // count stay ours.
        const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        // A card that runs at 48000 gives 48000 here, and Mix is then asked for samples at that
        // rate.
        if (device) m_nRate = have.freq;
        return device;
    }

    static bool Fail() {
        std::fprintf(stderr, "tav28: no audio device (%s): sound plays silently\n", SDL_GetError());
        return false;
    }
    static void Callback(void* self, Uint8* stream, int bytes) {
        auto* a = static_cast<SdlAudio*>(self);
        // Two channels of 16 bits make 4 bytes a frame: 4096 bytes are 1024 frames.
        const size_t frames = size_t(bytes) / 4;
        if (a->m_pSource) a->m_pSource->Mix(reinterpret_cast<int16_t*>(stream), frames, a->m_nRate);
        else std::memset(stream, 0, size_t(bytes));
    }

    bool m_bInit = false;
    SDL_AudioDeviceID m_Device = 0;
    int m_nRate = 44100;
    IAudioSource* m_pSource = nullptr;
};

}  // namespace
}  // namespace plat

// The caller owns the device returned. On failure the unique_ptr destroys it, which gives back the
// audio subsystem if it was started.
extern "C" __attribute__((visibility("default"))) plat::IAudioDevice* TavOpenSdlAudio() {
    auto device = std::make_unique<plat::SdlAudio>();
    if (!device->Open()) return nullptr;
    return device.release();
}
