/*
 * Draws a picture with a wave in it, either by shifting its rows sideways or by stretching and
 * squeezing groups of bands, both driven by the table kSway. Each call settles the amplitude for
 * its mode, draws, then moves its own phase on if it advances. Unusable pictures skip only the
 * drawing, so the counters and the result run on as usual. Both methods write the same amplitude
 * and row phase, so switching between them mid-wave disturbs the row wave.
 */
#include "engine/graphics/transition/screenwave.h"

#include <algorithm>
#include <cstdint>

#include "engine/graphics/transform/kernels.h"
#include "engine/graphics/transform/stretch.h"
#include "engine/graphics/transform/sway.h"

namespace {

constexpr int kMinAmplitude = -2;
constexpr int kMaxAmplitude = 64;
constexpr int kBands = 60;
constexpr int kBandPhases = 33;  // 0..32

// Phase q reaches 32, so this reads even entries up to 64 and the table needs at least 65 of them.
int BandStep(int q) { return (kSway[2 * q] - 32) / 16; }

}  // namespace

int CScreenWave::ScreenWaveRows(const PixelView& dst, const PixelView& src, int mode, bool advance) {
    if (mode == kWaveStart) {
        m_nAmplitude = 0;
        m_nRowPhase = 0;
    } else if (mode == kWaveEnd) {
        m_nAmplitude -= 4;
    }
    m_nAmplitude = std::clamp(m_nAmplitude, kMinAmplitude, kMaxAmplitude);
    // An advancing kWaveEnd call nets -4 + 2, so a wave at 64 needs 32 such calls to reach 0.
    if (advance && m_nAmplitude != kMaxAmplitude) m_nAmplitude += 2;
    if (xform::IsPixels(dst) && xform::IsPixels(src)) {
        const xform::Extent e = xform::Common(dst, src);
        for (int y = 0; y < e.h; ++y) {
            const int k = (m_nRowPhase + y / 2) % 64;
            const int shift = k <= 31 ? -(m_nAmplitude * (kSway[k] - 32) / 128) : (32 - kSway[k]) * m_nAmplitude / 128;
            xform::ShiftRow(xform::RowOf(dst, y), xform::RowOf(src, y), e.w, shift);
        }
    }
    if (advance) m_nRowPhase = (m_nRowPhase + 1) % 64;
    // The amplitude only passes below 0 (to -2) on calls that do not advance.
    return mode == kWaveEnd && m_nAmplitude <= 0 ? 1 : 0;
}

int CScreenWave::ScreenWaveBands(const PixelView& dst, const PixelView& src, int mode, bool advance) {
    if (mode == kWaveStart) {
        m_nAmplitude = 0;
        m_nRowPhase = 0;
    } else if (mode == kWaveEnd) {
        m_nAmplitude = 0;
    } else {
        m_nAmplitude = std::clamp(m_nAmplitude, kMinAmplitude, kMaxAmplitude);
    }
    // The increment after drawing can leave 33 here, which is folded back to 0 before it is used.
    if (m_nBandPhase > 32 || m_nBandPhase < 0) m_nBandPhase = 0;
    const int h = xform::IsPixels(dst) ? dst.height / kBands : 0;
    if (h > 0 && xform::IsPixels(src)) {
        int y = 0;
        for (int band = 0; band < kBands;) {
            const int q0 = (m_nBandPhase + band) % kBandPhases;
            const int t0 = BandStep(q0);
            int n = 1, q = q0, height = h - t0;
            while (band + n < kBands) {
                const int next = (m_nBandPhase + band + n) % kBandPhases;
                if (BandStep(next) != t0 || (q0 <= 15 && q == 16)) break;
                q = next;
                // With h = 12 and step 1, a group of 3 bands takes 36 source rows and fills 33.
                height += h - t0;
                ++n;
            }
            const int srcY = band * h;
            const int srcH = std::max(0, std::min(n * h, src.height - srcY));
            const int dstH = std::max(0, std::min(height, dst.height - y));
            StretchRect(dst, {0, y, dst.width, dstH}, src, {0, srcY, src.width, srcH}, false);
            y += dstH;
            band += n;
        }
    }
    if (advance) ++m_nBandPhase;
    return mode == kWaveEnd ? 1 : 0;
}
