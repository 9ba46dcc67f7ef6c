/*
 * Sends time reads and sleeps through one atomic pointer; while it is null the system clock
 * serves, and an installed clock must outlive its use.
 */
#include "engine/core/clock.h"

#include <atomic>

#include "platform/clock.h"

namespace {
std::atomic<plat::IClock*> g_clock{nullptr};
}

void SetEngineClock(plat::IClock* clock) { g_clock.store(clock); }

plat::IClock& EngineClock() {
    plat::IClock* c = g_clock.load();
    return c ? *c : plat::SystemClock();
}

uint32_t CurrentTime() { return EngineClock().NowMs(); }

void SleepFor(uint32_t ms) { EngineClock().SleepMs(ms); }
