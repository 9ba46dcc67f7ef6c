/*
 * Supplies the monotonic millisecond clock, sleeping, and conversion of epoch seconds to local
 * calendar fields.
 */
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
        // The cast keeps the low 32 bits, so the count wraps after about 49.7 days; compare times
        // by unsigned difference.
        return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
    }
    void SleepMs(uint32_t ms) override {
        if (ms == 0) {
            sched_yield();
            return;
        }
        timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
        // A signal ends nanosleep early with the remaining time in ts, so the loop sleeps only the
        // rest.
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

bool plat::ToLocalDate(int64_t seconds, LocalDate& out) {
    const time_t t = static_cast<time_t>(seconds);
    struct tm local{};
    if (!localtime_r(&t, &local)) return false;
    out = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
    return true;
}
