// Time source. The window backends read CLOCK_MONOTONIC; the headless runner
// installs a virtual clock that advances only by the sleeps asked for, so
// every run repeats exactly.
#pragma once
#include <atomic>
#include <cstdint>

namespace plat {

class IClock {
public:
    virtual ~IClock() = default;
    virtual uint32_t NowMs() = 0;          // milliseconds, wraps
    virtual void SleepMs(uint32_t ms) = 0;  // 0 is a plain yield
};

// The monotonic clock of the machine.
IClock& SystemClock();

// A clock that starts at 0 and moves only when slept on (or advanced).
class VirtualClock final : public IClock {
public:
    uint32_t NowMs() override { return m_now; }
    void SleepMs(uint32_t ms) override { m_now += ms; }
    void Advance(uint32_t ms) { m_now += ms; }
    void Set(uint32_t ms) { m_now = ms; }

private:
    std::atomic<uint32_t> m_now{0};
};

// A moment of the calendar in the user's time zone.
struct LocalDate {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
};
// Seconds since the epoch in local time; false when they cannot be shown.
bool ToLocalDate(int64_t seconds, LocalDate& out);

}  // namespace plat
