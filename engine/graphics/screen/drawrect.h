// CDrawRect: the dirty-area collector, and CUBitBlt, which shows what it
// collected when it goes out of scope.
#pragma once

namespace plat {
class IVideoOutput;
}

// A rectangle with exclusive right and bottom edges.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool Empty() const { return right <= left || bottom <= top; }
};

// Widens `r` to take in `add` as well.
inline void Unite(ScreenRect& r, const ScreenRect& add) {
    r.left = add.left < r.left ? add.left : r.left;
    r.top = add.top < r.top ? add.top : r.top;
    r.right = add.right > r.right ? add.right : r.right;
    r.bottom = add.bottom > r.bottom ? add.bottom : r.bottom;
}

class CDrawRect {
public:
    CDrawRect() = default;
    virtual ~CDrawRect() = default;

    // The first area after a reset sets both rectangles; later ones widen
    // each to the union. Empty areas add nothing.
    void AddRect(int destX, int destY, int srcX, int srcY, int width, int height);
    // Hands out both rectangles and resets; 1 when anything was collected.
    int TakeRects(ScreenRect* dest, ScreenRect* src);
    void Reset();
    bool IsValid() const { return m_bValid != 0; }

protected:
    ScreenRect m_rcDest;
    ScreenRect m_rcSrc;
    int m_bValid = 0;
};

// Collects areas while a drawing routine runs and presents their union
// through PresentRegion once, on destruction.
class CUBitBlt : public CDrawRect {
public:
    explicit CUBitBlt(plat::IVideoOutput* target = nullptr) : m_pTarget(target) {}
    ~CUBitBlt() override;
    CUBitBlt(const CUBitBlt&) = delete;
    CUBitBlt& operator=(const CUBitBlt&) = delete;

private:
    plat::IVideoOutput* m_pTarget;
};
