/*
 * Moves the pointer toward a target in shrinking steps. Glide stores the request and Turn works it
 * off under the same lock, driven either by Run on the worker thread or by Service from the
 * caller's clock.
 */
#include "engine/shell/mouseglide.h"

#include <cmath>

#include "engine/core/clock.h"
#include "platform/window.h"

namespace {

// One coordinate's step: a share of the remaining distance, or the target
// itself once that share is less than a pixel.
double Step(double pos, double target) {
    double step = (target - pos) * CMouse::kStepShare;
    return std::fabs(step) >= 1.0 ? pos + step : target;
}

}  // namespace

void CMouse::Glide(int fromX, int fromY, int toX, int toY) {
    ScopedLock lock(m_Lock);
    m_PosX = fromX;
    m_PosY = fromY;
    m_TargetX = toX;
    m_TargetY = toY;
    m_Request = 1;
}

bool CMouse::Gliding() {
    ScopedLock lock(m_Lock);
    return m_Request != 0;
}

void CMouse::Turn() {
    ScopedLock lock(m_Lock);
    if (!m_Request) return;
    m_PosX = Step(m_PosX, m_TargetX);
    m_PosY = Step(m_PosY, m_TargetY);
    // Holds only once Step has put both axes on the target: a step of a pixel or more still leaves
    // over 1.1 pixels to go.
    if (std::fabs(m_TargetX - m_PosX) < kStepShare && std::fabs(m_TargetY - m_PosY) < kStepShare) {
        m_PosX = m_TargetX;
        m_PosY = m_TargetY;
        m_Request = 0;
    }
    if (m_pWindow)
        m_pWindow->WarpPointer(static_cast<int>(std::lround(m_PosX)), static_cast<int>(std::lround(m_PosY)));
}

void CMouse::Service(uint32_t now) {
    // Unsigned subtraction stays right when the clock wraps past zero.
    if (now - m_LastService < kTurnMs) return;
    m_LastService = now;
    Turn();
}

int CMouse::Run() {
    for (;;) {
        uint32_t start = CurrentTime();
        Turn();
        uint32_t took = CurrentTime() - start;
        // A turn that took 5 ms waits 28 more; one of 33 or longer still waits 1.
        int32_t wait = took >= kTurnMs ? 1 : static_cast<int32_t>(kTurnMs - took);
        if (StopRequested(wait)) return 0;
    }
}
