#include "engine/graphics/weather/overlay.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/display.h"
#include "engine/graphics/picture/loader.h"
#include "engine/graphics/weather/picture.h"
#include "engine/core/heap.h"
#include "engine/core/warning.h"
#include "platform/encoding.h"
#include "platform/msgbox.h"

namespace {

void Refuse(const char* title, std::string_view name) {
    plat::ShowMessageBox(title, "不正なグラフィック指定：" + plat::Cp932ToUtf8(name));
}

// The tile's column (or row) under screen coordinate 0 for a picture
// placed at `at` and repeated every `size` pixels.
int TileOffset(int at, int size) {
    const int m = -at % size;
    return m < 0 ? m + size : m;
}

// The drift of one axis: past the far side the tile restarts at the
// other end of the range.
int Drift(int at, int step, int screen, int size) {
    at += step;
    if (at < -screen) return size;
    if (at > size) return -screen;
    return at;
}

}  // namespace

int COverlay::Start(CPictureLoader& loader, std::string_view name) {
    Reset();
    size_t size = 0;
    uint8_t* file = loader.ReadEffectPicture(name, size);
    if (!file) {
        Refuse("ファイルオープンエラー", name);
        return 0;
    }
    const int result = DecodeEffectPicture(file, size, m_pcPixFr, Display().mmxAvailable);
    EngineFree(file);
    if (result != kEffectPictureOk) {
        m_pcPixFr.ReleaseBuffer();
        if (result == kEffectPictureNoMemory)
            ShowWarning("m_pcPixFr の作成に失敗しました。");
        else
            Refuse("ファイルリードエラー", name);
        return 0;
    }
    const size_t kept = std::min(name.size(), kOverlayNameSize - 1);
    std::memcpy(m_szName, name.data(), kept);
    m_szName[kept] = 0;
    m_nState = kOverlayOn;
    m_nOpacity = 1;
    m_nX = m_pcPixFr.Width();
    m_nY = m_pcPixFr.Height();
    return 1;
}

void COverlay::Stop() {
    if (m_nState == kOverlayOn) m_nState = kOverlayFading;
}

void COverlay::Reset() {
    m_nState = kOverlayOff;
    m_nOpacity = 0;
}

void COverlay::Release() {
    Reset();
    m_pcPixFr.ReleaseBuffer();
    m_szName[0] = 0;
}

void COverlay::Update(int advance) {
    if (!advance) return;
    if (m_nState == kOverlayOn) {
        m_nOpacity = std::clamp(m_nOpacity + (255 - m_nOpacity) / 4, 0, 255);
    } else if (m_nState == kOverlayFading) {
        m_nOpacity -= m_nOpacity / 4;
        if (m_nOpacity < 16) Reset();
    }
    if (m_nState == kOverlayOff || Skipping()) return;
    m_nX = Drift(m_nX, m_nDx, kScreenWidth, m_pcPixFr.Width());
    m_nY = Drift(m_nY, m_nDy, kScreenHeight, m_pcPixFr.Height());
}

void COverlay::Draw(const PixelView& target) const {
    if (m_nState == kOverlayOff || Skipping()) return;
    const int width = m_pcPixFr.Width(), height = m_pcPixFr.Height();
    if (width < kScreenWidth || height < kScreenHeight) return;
    const PixelView src = m_pcPixFr.View();
    // Screen pixel (sx, sy) shows picture pixel ((sx - x) mod width,
    // (sy - y) mod height); the picture is at least as large as the screen,
    // so the tile splits the screen at most once each way.
    const int ox = TileOffset(m_nX, width), oy = TileOffset(m_nY, height);
    const int w1 = std::min(kScreenWidth, width - ox), h1 = std::min(kScreenHeight, height - oy);
    const int w2 = kScreenWidth - w1, h2 = kScreenHeight - h1;
    BlendAlphaConst(target, src, 0, 0, w1, h1, ox, oy, m_nOpacity);
    if (w2 > 0) BlendAlphaConst(target, src, w1, 0, w2, h1, 0, oy, m_nOpacity);
    if (h2 > 0) BlendAlphaConst(target, src, 0, h1, w1, h2, ox, 0, m_nOpacity);
    if (w2 > 0 && h2 > 0) BlendAlphaConst(target, src, w1, h1, w2, h2, 0, 0, m_nOpacity);
}
