/*
 * Sends each composition through the wave and moves the state along: starting becomes running
 * after one pass, and winding down becomes off when the wave reports that it has run out.
 */
#include "engine/scene/compose/filter.h"

void CScreenFilter::Start(int variant) {
    m_nState = kScreenFilterStarting;
    m_nVariant = variant == 1 ? 1 : 0;
}

void CScreenFilter::Restore(int state, int variant) {
    // A state outside the enum's range falls back to off, so Pass never meets an unknown one.
    m_nState = state >= kScreenFilterOff && state <= kScreenFilterWindingDown ? state : kScreenFilterOff;
    m_nVariant = variant == 1 ? 1 : 0;
}

bool CScreenFilter::Pass(const PixelView& dst, const PixelView& src, bool advance) {
    int mode = kWaveRun;
    switch (m_nState) {
    case kScreenFilterOff:
        return false;
    case kScreenFilterStarting:
        mode = kWaveStart;
        m_nState = kScreenFilterRunning;
        break;
    case kScreenFilterWindingDown:
        // Only an advancing pass winds down; a redraw shows the step as it is.
        mode = advance ? kWaveEnd : kWaveRun;
        break;
    default:
        break;
    }
    const int ranOut = m_nVariant == 0 ? m_Wave.ScreenWaveRows(dst, src, mode, advance)
                                       : m_Wave.ScreenWaveBands(dst, src, mode, advance);
    // Checked after drawing, so the pass in which the wave runs out still draws and returns true.
    if (m_nState == kScreenFilterWindingDown && ranOut) m_nState = kScreenFilterOff;
    return true;
}
