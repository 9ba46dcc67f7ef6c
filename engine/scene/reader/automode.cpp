/*
 * Arm turns the text length and the reader's timing settings into a deadline in milliseconds, and
 * Due tests the clock against it.
 */
#include "engine/scene/reader/automode.h"

#include <algorithm>

#include "engine/core/settings.h"

void CAutoMode::Arm(uint32_t nowMs, int characters, const SettingsRecord& s) {
    const int64_t perChar = std::max(s.autoDelayPerChar, 0);
    const int64_t base = std::max(s.autoBaseWait, 0) * int64_t{1000};
    const int64_t minimum = std::max(s.autoMinimumWait, 0) * int64_t{1000};
    // With 50 ms per character, 20 characters and a base of 1 s this gives 2000 ms; a minimum of 3
    // s raises it to 3000.
    const int64_t wait = perChar * std::max(characters, 0) + base;
    const int64_t delay = std::min<int64_t>(std::max(wait, minimum), INT32_MAX);
    m_nDeadline = nowMs + static_cast<uint32_t>(delay);
    m_bArmed = true;
}

bool CAutoMode::Due(uint32_t nowMs) const {
    // The signed difference stays right across a clock wrap because Arm keeps the delay within
    // INT32_MAX.
    return m_bOn && m_bArmed && static_cast<int32_t>(nowMs - m_nDeadline) >= 0;
}
