/*
 * Shifts each row by its own sine offset; the caller keeps the phase between calls, which makes
 * the wave move.
 */
#include "engine/graphics/transition/rowwave.h"

#include <cmath>

#include "engine/graphics/transform/kernels.h"

namespace {

constexpr float kTwoPi = 6.2831855f;

}  // namespace

void RowWave(const PixelView& dst, const PixelView& src, double p, WavePhase& phase) {
    if (xform::IsPixels(dst) && xform::IsPixels(src)) {
        p = xform::Progress(p);
        const xform::Extent e = xform::Common(dst, src);
        for (int y = 0; y < e.h; ++y) {
            uint8_t* d = xform::RowOf(dst, y);
            const uint8_t* s = xform::RowOf(src, y);
            if (p == 0.0) {
                xform::CopyColour(d, s, e.w);
                continue;
            }
            // At p = 0.5 and phase 0, row 20 moves by 640 * sin(1), truncated to 538.
            const int shift = static_cast<int>(p * 1280.0 * std::sin(double(phase.m_fPhase) + 0.05 * y));
            xform::ShiftRow(d, s, e.w, shift);
        }
    }
    // Advances even when nothing was drawn or p is 0.
    phase.m_fPhase += 0.1f;
    if (phase.m_fPhase > kTwoPi) phase.m_fPhase = 0.0f;
}
