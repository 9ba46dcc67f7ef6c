// Gauges: gg, ggon, ggoff and the growth of a gauge over time.
#include "engine/scene/choice/gauge.h"

#include <algorithm>
#include <string>

#include "engine/graphics/blit/blit.h"
#include "engine/graphics/screen/drawrect.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "engine/script/arguments.h"
#include "platform/msgbox.h"

namespace {

// Title of the message boxes that report script errors.
constexpr const char* kDebugTitle = "デバッグ";

void Debug(const std::string& text) { plat::ShowMessageBox(kDebugTitle, text); }

// One channel of a translucent bar: the scene brightened by the colour at
// a positive opacity, darkened toward it at a negative one.
uint8_t Tinted(int c, int colour, int opacity) {
    // The negative branch subtracts more the darker the colour is. For c = 100 and colour = 200,
    // opacity 50 gives 100 + 100 = 200, and opacity -50 gives 100 - 27 = 73.
    const int v = opacity > 0 ? c + colour * opacity / 100 : c + opacity * (255 - colour) / 100;
    return uint8_t(std::clamp(v, 0, 255));
}

}  // namespace

// Selector 0 recreates the whole set with `first` gauges, so former settings are lost and `first`
// is a count. With the other selectors it is an index, or -1 for every gauge. Nothing is drawn
// here; new values show at the next ggon, growth step or RedrawShown.
void CGauges::CmdGg(const CArgumentCells& args) {
    const int first = args.IntValue(0);
    const int selector = args.IntValue(1);
    if (selector == 0) {
        if (first < 0 || first > kMaxGauges) {
            Debug("gg コマンドのゲージ番号指定が間違っています。");
            return;
        }
        m_Gauges.assign(size_t(first), Gauge{});
        return;
    }
    if (first < -1 || first >= Count()) {
        Debug("gg コマンドのゲージ番号指定が間違っています。");
        return;
    }
    const int a = args.IntValue(2), b = args.IntValue(3);
    // Half-open range. With -1 and no gauges it is empty and the command does nothing.
    const int from = first < 0 ? 0 : first, to = first < 0 ? Count() : first + 1;
    for (int i = from; i < to; ++i) {
        Gauge& g = m_Gauges[size_t(i)];
        switch (selector) {
        case kGaugeSize:
            g.m_nWidth = uint16_t(std::clamp(a, 0, 65535));
            g.m_nHeight = uint16_t(std::clamp(b, 0, 65535));
            break;
        case kGaugePos:
            g.m_nX = int16_t(a);
            g.m_nY = int16_t(b);
            break;
        case kGaugeTrans: g.m_cOpacity = int8_t(std::clamp(a, -100, 100)); break;
        case kGaugeMax: g.m_nMax = uint16_t(std::clamp(a, 0, 65535)); break;
        // Stored without a range check; CmdGgOn and RedrawShown test the direction before they
        // draw.
        case kGaugeDir: g.m_nDirection = int16_t(a); break;
        case kGaugeColour:
            g.m_cRed = uint8_t(a >> 16);
            g.m_cGreen = uint8_t(a >> 8);
            g.m_cBlue = uint8_t(a);
            break;
        case kGaugeValue: g.m_nValue = uint16_t(std::clamp(a, 0, 65535)); break;
        case kGaugePercent:
            // Uses the maximum in force now, so MAX has to be set before PER, and a later MAX does
            // not rescale the value. With a maximum of 200, 50 percent stores 100. The product is
            // taken in 64 bits because `a` can be any int.
            g.m_nValue = uint16_t(std::clamp<int64_t>(int64_t(a) * g.m_nMax / 100, 0, 65535));
            break;
        default:
            // An unknown selector leaves on the first pass, so it is reported once and no gauge
            // has changed.
            Debug("gg コマンドに不正な引数が渡されました。");
            return;
        }
    }
}

int CGauges::FullWidth(const Gauge& g) const {
    // No maximum: nothing to fill. A value past the maximum fills the bar.
    if (g.m_nMax == 0) return 0;
    // A gauge 200 wide with value 30 of 120 gives 50 pixels.
    return int(int64_t(g.m_nWidth) * std::min(g.m_nValue, g.m_nMax) / g.m_nMax);
}

void CGauges::CmdGgOn(const CArgumentCells& args) {
    const int index = args.IntValue(0);
    const int duration = args.IntValue(1);
    if (index < 0 || index >= Count()) {
        Debug("ggon コマンドのゲージ番号指定が間違っています。");
        return;
    }
    Gauge& g = m_Gauges[size_t(index)];
    if (g.m_nDirection < 0 || g.m_nDirection > 3) {
        Debug("ゲージ番号" + std::to_string(index) + "のゲージに設定された方向が不正です。");
        return;
    }
    // How directions 1-3 fill is not settled: they draw nothing.
    if (g.m_nDirection != 0) return;
    // A timed gauge starts empty, and ServiceGrowth draws the rest from the queued request. The
    // two zeros are the start time and the started flag, which the first service call fills in.
    if (duration > 0) {
        DrawBar(g, 0);
        m_Host.StartEffect(kEffectGauge, {index, duration, 0, 0});
    } else {
        DrawBar(g, FullWidth(g));
    }
    g.m_cShown = 1;
}

// Clears only the shown flag, which keeps RedrawShown from painting the gauge again. The display
// screen is not touched here.
void CGauges::CmdGgOff(const CArgumentCells& args) {
    const int index = args.IntValue(0);
    if (index < -1 || index >= Count()) {
        Debug("ggoff コマンドのゲージ番号指定が間違っています。");
        return;
    }
    const int from = index < 0 ? 0 : index, to = index < 0 ? Count() : index + 1;
    for (int i = from; i < to; ++i) m_Gauges[size_t(i)].m_cShown = 0;
}

// Works out the width from the elapsed time on each call, so uneven frames do not change the total
// duration. False means the gauge no longer exists, for instance after a gg with a smaller count;
// the request is ended then too, so it cannot stay queued.
bool CGauges::ServiceGrowth(EffectRequest& r, uint32_t nowMs, bool instant) {
    const int index = r.p[0];
    if (index < 0 || index >= Count()) {
        m_Host.EndEffect();
        return false;
    }
    // The clock starts at the first service call, not at ggon, so time spent before it is not
    // counted.
    if (!r.p[3]) {
        r.p[2] = int32_t(nowMs);
        r.p[3] = 1;
    }
    const Gauge& g = m_Gauges[size_t(index)];
    const int full = FullWidth(g);
    // Unsigned subtraction stays right when the millisecond counter wraps.
    const uint32_t elapsed = nowMs - uint32_t(r.p[2]);
    // At least 1, which keeps the division below from dividing by zero.
    const uint32_t duration = uint32_t(std::max(1, r.p[1]));
    if (instant || elapsed >= duration) {
        DrawBar(g, full);
        m_Host.EndEffect();
        return true;
    }
    // With a full width of 50, 300 ms of 1000 draws 15 pixels.
    DrawBar(g, int(int64_t(full) * elapsed / duration));
    return true;
}

void CGauges::RedrawShown(bool report) {
    for (const Gauge& g : m_Gauges) {
        if (g.m_cShown != 1) continue;
        if (g.m_nDirection < 0 || g.m_nDirection > 3) {
            if (report)
                plat::ShowMessageBox("デバッグ", "ゲージに設定された方向が不正です。", plat::MsgButtons::Ok,
                                     plat::MsgIcon::Warning);
            continue;
        }
        if (g.m_nDirection == 0) DrawBar(g, FullWidth(g));
    }
}

void CGauges::DrawBar(const Gauge& g, int fill) {
    VirtualScreen* display = m_Context.screens.display;
    VirtualScreen* scene = m_Context.screens.scene;
    if (!display || !scene) return;
    const PixelView dst = display->View();
    const PixelView src = scene->View();
    // The scene is copied back first, so a bar that became shorter leaves no old pixels; a fill of
    // 0 just erases the bar.
    CopyRect(dst, src, g.m_nX, g.m_nY, g.m_nWidth, g.m_nHeight, g.m_nX, g.m_nY);
    // The painted part, cut to the screen.
    const int left = std::max<int>(g.m_nX, 0);
    const int top = std::max<int>(g.m_nY, 0);
    // The right edge counts from the gauge's own X, not from the cut left edge: X = -20 with a
    // fill of 50 paints columns 0 to 29.
    const int right = std::min(g.m_nX + std::min<int>(fill, g.m_nWidth), std::min(dst.width, src.width));
    const int bottom = std::min(g.m_nY + int(g.m_nHeight), std::min(dst.height, src.height));
    if (right > left && bottom > top) {
        if (g.m_cOpacity == 0) {
            FillRect(dst, left, top, right - left, bottom - top,
                     uint32_t(g.m_cRed) | uint32_t(g.m_cGreen) << 8 | uint32_t(g.m_cBlue) << 16);
        } else {
            for (int y = top; y < bottom; ++y) {
                const uint8_t* s = src.pixels + size_t(y) * size_t(src.pitch) + size_t(left) * 4;
                uint8_t* d = dst.pixels + size_t(y) * size_t(dst.pitch) + size_t(left) * 4;
                for (int x = left; x < right; ++x, s += 4, d += 4) {
                    // Tints from the scene pixel rather than the display pixel, so repeated draws
                    // do not build up.
                    d[0] = Tinted(s[0], g.m_cBlue, g.m_cOpacity);
                    d[1] = Tinted(s[1], g.m_cGreen, g.m_cOpacity);
                    d[2] = Tinted(s[2], g.m_cRed, g.m_cOpacity);
                    d[3] = s[3];
                }
            }
        }
    }
    CUBitBlt dirty;
    // Reports the whole gauge rectangle, because the copy changed the unpainted part as well.
    AddScreenArea(dirty, g.m_nX, g.m_nY, g.m_nWidth, g.m_nHeight);
}
