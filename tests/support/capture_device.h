// An audio device the test pumps: on Pump it pulls the mix for the frames
// the clock advanced, at 44,100 Hz, and keeps them.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/audio.h"
#include "platform/clock.h"

namespace testsupport {

class CaptureDevice final : public plat::IAudioDevice {
public:
    explicit CaptureDevice(plat::IClock& clock) : m_Clock(clock) {}
    int Rate() const override { return 44100; }
    void Attach(plat::IAudioSource* source) override { m_pSource = source; }
    void Lock() override {}
    void Unlock() override {}
    bool PulledByPump() const override { return true; }
    void Pump() override {
        const uint64_t due = uint64_t(m_Clock.NowMs()) * 44100 / 1000;
        int16_t block[2 * 512];
        while (m_pSource && m_qwFrames < due) {
            const size_t n = size_t(std::min<uint64_t>(512, due - m_qwFrames));
            m_pSource->Mix(block, n, 44100);
            if (keep) mixed.insert(mixed.end(), block, block + 2 * n);
            m_qwFrames += n;
        }
    }

    std::vector<int16_t> mixed;  // stereo frames since the first Pump
    bool keep = true;

private:
    plat::IClock& m_Clock;
    plat::IAudioSource* m_pSource = nullptr;
    uint64_t m_qwFrames = 0;
};

}  // namespace testsupport
