// COverlay: the scrolling overlay, a picture at least as large as the
// screen (mist, clouds) drawn over the composed scene as an endless tile
// that drifts by (dx, dy) per advancing update. The engine core owns one;
// the script's "filter" starts it with a picture name and the drift, or
// lets it fade out.
#pragma once
#include <cstddef>
#include <string_view>

#include "engine/graphics/blit/blit.h"
#include "engine/graphics/screen/buffer.h"

class CPictureLoader;

enum : int { kOverlayOff = 0, kOverlayOn = 1, kOverlayFading = 2 };
constexpr size_t kOverlayNameSize = 32;  // 31 bytes and the terminating zero

class COverlay {
public:
    COverlay() = default;
    COverlay(const COverlay&) = delete;
    COverlay& operator=(const COverlay&) = delete;

    // `skipFlag` is the engine's skip flag: while it reads 1 the overlay
    // neither moves nor draws (null: never skipping).
    void Init(const int* skipFlag) { m_pSkip = skipFlag; }

    // Reads name + ".abm" (loose in GRP, else GRP.AOS; never packed),
    // decodes it (kind 32 or -8) and starts fading in from opacity 1 with
    // the tile aligned to the screen; the name (CP932, up to 31 bytes) is
    // kept for the save data. Failures leave the overlay off and return 0
    // after a message: "不正なグラフィック指定：" + name titled
    // "ファイルオープンエラー" when the picture is missing, titled
    // "ファイルリードエラー" when it is damaged or of another kind, and the
    // warning box "m_pcPixFr の作成に失敗しました。" when memory runs out.
    int Start(CPictureLoader& loader, std::string_view name);
    // A running overlay begins to fade out.
    void Stop();
    // Off at once (title return; a loaded state 0).
    void Reset();
    // Frees the picture; the overlay is off.
    void Release();

    // The drift per advancing update (the last two arguments of "filter").
    void SetDrift(int dx, int dy) {
        m_nDx = dx;
        m_nDy = dy;
    }

    // With `advance` 1: the fade step (in: opacity + (255 - opacity) / 4,
    // settling at 252; out: opacity - opacity / 4, off below 16), then the
    // drift, wrapping x within -1280..width and y within -720..height.
    // With 0 nothing changes.
    void Update(int advance);
    // Covers the 1280 x 720 screen area of `target` with the tile (up to
    // four pieces) at the overlay's opacity. A picture smaller than the
    // screen is not drawn.
    void Draw(const PixelView& target) const;

    int State() const { return m_nState; }
    int Opacity() const { return m_nOpacity; }
    int X() const { return m_nX; }
    int Y() const { return m_nY; }
    int DriftX() const { return m_nDx; }
    int DriftY() const { return m_nDy; }
    const char* Name() const { return m_szName; }
    const CBuffer& Picture() const { return m_pcPixFr; }

private:
    bool Skipping() const { return m_pSkip && *m_pSkip == 1; }

    int m_nState = kOverlayOff;
    int m_nOpacity = 0;
    int m_nX = 0;
    int m_nY = 0;
    int m_nDx = 0;
    int m_nDy = 0;
    const int* m_pSkip = nullptr;
    CBuffer m_pcPixFr;
    char m_szName[kOverlayNameSize] = {};
};
