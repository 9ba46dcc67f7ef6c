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
    static constexpr uint32_t kLinesPerClockRead = 16;

    void Begin(uint32_t nowMs) {
        m_bOpen = true;
        m_nSpent = 0;
        m_nStart = nowMs;
        m_bClockDue = false;
    }
    // Saturates at the budget, so it never wraps however much is charged.
    // A charge of more than one line (a load) has the clock read at once.
    void Charge(uint32_t lines) {
        m_nSpent = std::min(kLinesPerFrame, m_nSpent + std::min(lines, kLinesPerFrame));
        if (lines > 1) m_bClockDue = true;
    }
    // Whether Spent must be asked now: at the frame's first line and every
    // kLinesPerClockRead lines after it, after a load, and at the line limit.
    // Simple lines take far less than a millisecond, so reading the clock
    // for each would cost more than the lines themselves.
    bool ClockDue() const {
        return m_bOpen &&
               (m_bClockDue || m_nSpent % kLinesPerClockRead == 1 || m_nSpent >= kLinesPerFrame);
    }
    bool Spent(uint32_t nowMs) {
        m_bClockDue = false;
        return m_bOpen && (m_nSpent >= kLinesPerFrame || nowMs - m_nStart >= kMsPerFrame);
    }

private:
    bool m_bOpen = false;
    uint32_t m_nSpent = 0;
    uint32_t m_nStart = 0;
    bool m_bClockDue = false;
};
