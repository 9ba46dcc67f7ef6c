// The engine clock: every time stamp, wait and timeout of the engine is read
// through CurrentTime(), so the headless runner can make time virtual.
#pragma once
#include <cstdint>

namespace plat {
class IClock;
}

// Milliseconds of the installed clock (unsigned, wraps).
uint32_t CurrentTime();
void SleepFor(uint32_t ms);

// Installs the clock the engine reads (null restores the system clock).
void SetEngineClock(plat::IClock* clock);
plat::IClock& EngineClock();
