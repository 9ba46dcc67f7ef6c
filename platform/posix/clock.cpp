#include <sched.h>
#include <time.h>

#include "platform/clock.h"

namespace plat {
namespace {

class MonotonicClock final : public IClock {
public:
    uint32_t NowMs() override {
        timespec ts;
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
    }
    void SleepMs(uint32_t ms) override {
        if (ms == 0) {
            sched_yield();
            return;
        }
        timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
        while (nanosleep(&ts, &ts) != 0) {
        }
    }
};

}  // namespace

IClock& SystemClock() {
    static MonotonicClock clock;
    return clock;
}

}  // namespace plat
