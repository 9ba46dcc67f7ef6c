/*
 * Turns a companion block into an answer to whether the voice sounds now. Load must succeed before
 * Start has any effect, and it also stops a running voice; Speaking then compares the elapsed time
 * with the length and pauses.
 */
#include "engine/scene/sprite/lipsync.h"

namespace {

// Built byte by byte, so the block needs no alignment.
uint32_t Word(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

int CLipSync::Load(const uint8_t* block, size_t size) {
    m_bLoaded = false;
    m_bRunning = false;
    m_nPauses = 0;
    m_nLength = 0;
    if (!block || size < 8) return 0;
    m_nLength = Word(block);
    const uint32_t announced = Word(block + 4);
    const size_t room = (size - 8) / 8;  // whole pairs in the block
    // A block of 30 bytes has room for (30 - 8) / 8 = 2 pairs, even if it announces 5.
    size_t n = announced < room ? announced : room;
    if (n > size_t(kMaxPauses)) n = kMaxPauses;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* pair = block + 8 + 8 * i;
        m_Pauses[m_nPauses++] = Pause{Word(pair), Word(pair + 4)};
    }
    m_bLoaded = true;
    return 1;
}

void CLipSync::Start(uint32_t nowMs) {
    if (!m_bLoaded) return;
    m_nStart = nowMs;
    m_bRunning = true;
}

void CLipSync::Stop() { m_bRunning = false; }

bool CLipSync::Speaking(uint32_t nowMs) const {
    if (!m_bRunning) return false;
    const uint32_t t = nowMs - m_nStart;  // the clock wraps; elapsed time does not
    if (t >= m_nLength) return false;
    for (int i = 0; i < m_nPauses; ++i)
        if (t >= m_Pauses[i].start && t < m_Pauses[i].end) return false;
    return true;
}
