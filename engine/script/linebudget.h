// CLineBudget: how much script work one frame may do. A script that loops
// without a line that ends the frame (a ^jp to itself, an endless ^wh, a ^go
// that reloads its own file) would otherwise keep the frame step from
// returning: the window would stop answering and a frame limit would never
// act. Past the budget the frame ends and the script goes on in the next
// one, so a finite busy script only takes longer.
//
// Work is counted in lines and in engine milliseconds. Loading a file counts
// as many lines as it numbers plus a fixed charge, so a reloading loop is
// cut as early with the virtual clock of the headless runner (which does not
// move inside a frame) as with the real one. Until the first Begin there is
// no budget: a caller that runs lines without frames (a tool, a test) keeps
// its own limit.
#pragma once
#include <algorithm>
#include <cstdint>

class CLineBudget {
public:
    static constexpr uint32_t kLinesPerFrame = 4096;
    static constexpr uint32_t kMsPerFrame = 4;
    static constexpr uint32_t kLoadCharge = 64;

    void Begin(uint32_t nowMs) {
        m_bOpen = true;
        m_nSpent = 0;
        m_nStart = nowMs;
    }
    // Saturates at the budget, so it never wraps however much is charged.
    void Charge(uint32_t lines) { m_nSpent = std::min(kLinesPerFrame, m_nSpent + std::min(lines, kLinesPerFrame)); }
    bool Spent(uint32_t nowMs) const {
        return m_bOpen && (m_nSpent >= kLinesPerFrame || nowMs - m_nStart >= kMsPerFrame);
    }

private:
    bool m_bOpen = false;
    uint32_t m_nSpent = 0;
    uint32_t m_nStart = 0;
};
