// The device without output: the mix is pulled on the caller's thread for
// exactly the frames the clock has advanced, counted from the first Pump.
#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/audio.h"
#include "platform/clock.h"

namespace plat {
namespace {

class ClockAudio final : public IAudioDevice {
public:
    ClockAudio(IClock& clock, int rate) : m_Clock(clock), m_nRate(rate), m_Block(kBlockFrames * 2) {}

    int Rate() const override { return m_nRate; }
    void Attach(IAudioSource* source) override {
        std::lock_guard<std::recursive_mutex> lock(m_Mutex);
        m_pSource = source;
        m_bStarted = false;
    }
    void Lock() override { m_Mutex.lock(); }
    void Unlock() override { m_Mutex.unlock(); }
    bool PulledByPump() const override { return true; }

    void Pump() override {
        std::lock_guard<std::recursive_mutex> lock(m_Mutex);
        const uint32_t now = m_Clock.NowMs();
        if (!m_bStarted) {
            m_bStarted = true;
            m_nOriginMs = now;
            m_qwFrames = 0;
        }
        // Frames due since the origin, in whole frames of the device rate:
        // no rounding drift however the clock is stepped.
        const uint64_t due = uint64_t(uint32_t(now - m_nOriginMs)) * uint64_t(m_nRate) / 1000;
        while (m_pSource && m_qwFrames < due) {
            const size_t n = size_t(std::min<uint64_t>(due - m_qwFrames, kBlockFrames));
            m_pSource->Mix(m_Block.data(), n, m_nRate);
            m_qwFrames += n;
        }
        if (!m_pSource) m_qwFrames = due;
    }

private:
    static constexpr size_t kBlockFrames = 1024;
    IClock& m_Clock;
    const int m_nRate;
    std::recursive_mutex m_Mutex;
    IAudioSource* m_pSource = nullptr;
    bool m_bStarted = false;
    uint32_t m_nOriginMs = 0;
    uint64_t m_qwFrames = 0;
    std::vector<int16_t> m_Block;
};

}  // namespace

std::unique_ptr<IAudioDevice> CreateClockAudio(IClock& clock, int rate) {
    return std::make_unique<ClockAudio>(clock, rate);
}

}  // namespace plat
