/*
 * Grades the processor once, on the first call, and keeps the result; levels 3 and 4 mean MMX.
 */
#include "engine/core/cpu.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

#include "engine/core/clock.h"

namespace {

int Probe() {
    SleepFor(10);
#if defined(__x86_64__) || defined(__i386__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return 1;
    // Bit 23 reports MMX and bit 15 CMOV, so level 4 has both.
    if (!(edx & (1u << 23))) return 2;
    return (edx & (1u << 15)) ? 4 : 3;
#else
    return 1;
#endif
}

}  // namespace

int CpuLevel() {
    static int level = Probe();
    return level;
}

int MmxFromLevel(int level) { return (level == 3 || level == 4) ? 1 : 0; }
