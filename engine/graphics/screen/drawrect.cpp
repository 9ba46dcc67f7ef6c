#include "engine/graphics/screen/drawrect.h"

#include "engine/graphics/screen/present.h"

void CDrawRect::AddRect(int destX, int destY, int srcX, int srcY, int width, int height) {
    // An empty area would otherwise stretch the union toward its corner.
    if (width <= 0 || height <= 0) return;
    const ScreenRect dest{destX, destY, destX + width, destY + height};
    const ScreenRect src{srcX, srcY, srcX + width, srcY + height};
    if (!m_bValid) {
        m_rcDest = dest;
        m_rcSrc = src;
        m_bValid = 1;
        return;
    }
    // Areas spanning x 0..10 and 20..30 become 0..30, gap included.
    Unite(m_rcDest, dest);
    Unite(m_rcSrc, src);
}

int CDrawRect::TakeRects(ScreenRect* dest, ScreenRect* src) {
    const int valid = m_bValid;
    if (dest) *dest = m_rcDest;
    if (src) *src = m_rcSrc;
    Reset();
    return valid;
}

void CDrawRect::Reset() {
    m_rcDest = ScreenRect{};
    m_rcSrc = ScreenRect{};
    m_bValid = 0;
}

CUBitBlt::~CUBitBlt() {
    ScreenRect dest, src;
    if (TakeRects(&dest, &src)) {
        // The size comes from the destination union and only the corner from the source union, so
        // the added areas must share one source-to-destination offset.
        PresentRegion(dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, src.left, src.top,
                      m_pTarget);
    }
}
