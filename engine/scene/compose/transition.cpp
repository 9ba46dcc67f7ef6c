/*
 * Paints one step of a screen transition from the old and the new picture into the output. ScaleOf
 * tells how a kind is measured: timed kinds turn elapsed time into p with Progress256 or
 * Progress512 and are drawn by DrawTimed, while step kinds call DrawStep until it returns true.
 * Begin must come before each transition, because the step counter, the shrinking rectangle and
 * the closing circle carry over from call to call. ShiftColours uses none of this state.
 */
#include "engine/scene/compose/transition.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/display.h"
#include "engine/graphics/transform/zoom.h"
#include "engine/graphics/transition/blur.h"
#include "engine/graphics/transition/dither.h"
#include "engine/graphics/transition/edgemix.h"
#include "engine/graphics/transition/fade.h"
#include "engine/graphics/transition/iris.h"
#include "engine/graphics/transition/mosaic.h"
#include "engine/graphics/transition/multiiris.h"
#include "engine/graphics/transition/rulewipe.h"
#include "engine/graphics/transition/squeeze.h"
#include "engine/graphics/transition/sweep.h"
#include "engine/scene/compose/effectqueue.h"

namespace {

// Radius per step of the irises: 255 steps reach 734 pixels, past every
// corner of the screen.
constexpr double kIrisStep = 2.8784313;
constexpr double kTurnStep = 1.4117647;  // 255 steps make 360 degrees

// Keeps both c and 256 - c at 1 or more, so the zoom factors 255 / c and 255 / (256 - c) never
// divide by zero.
int Clamped(int64_t p) { return int(std::clamp<int64_t>(p, 1, 255)); }

// The columns first, first + step, ... of the new picture, row by row.
void CopyColumns(const TransitionPictures& t, int64_t first, int step) {
    const int w = std::min({kScreenWidth, t.out.width, t.to.width}), h = std::min({kScreenHeight, t.out.height, t.to.height});
    if (first < 0 || first >= w || !t.out.pixels || !t.to.pixels) return;
    for (int y = 0; y < h; ++y) {
        uint32_t* d = reinterpret_cast<uint32_t*>(t.out.pixels + std::ptrdiff_t(y) * t.out.pitch);
        const uint32_t* src = reinterpret_cast<const uint32_t*>(t.to.pixels + std::ptrdiff_t(y) * t.to.pitch);
        // x is 64 bits wide so that adding a very large step cannot overflow before the test
        // against w.
        for (int64_t x = first; x < w; x += step) d[x] = src[x];
    }
}

void CopyRows(const TransitionPictures& t, int64_t first, int step) {
    for (int64_t y = first; y >= 0 && y < kScreenHeight; y += step) CopyRect(t.out, t.to, 0, int(y), kScreenWidth, 1, 0, int(y));
}

// The two-halved effects: the old picture going out, then the new one
// coming in.
template <class F>
void Halves(const TransitionPictures& t, int64_t p, F effect) {
    // The strength climbs on the old picture and falls on the new one: p = 254 gives 0.992 of the
    // old, p = 256 gives 1.0 of the new, and p = 510 gives 0.008.
    if (p <= 254) effect(t.from, double(p) / 256.0);
    else effect(t.to, double(512 - p) / 256.0);
}

}  // namespace

ProgressScale ScaleOf(int32_t kind) {
    switch (kind) {
    case kEffectCrossFade:
    case kEffectDither:
    case kEffectSmallIrises:
    case kEffectLoadFade:
        return ProgressScale::Scale256;
    case kEffectMask:
    case kEffectMosaic:
    case kEffectBlur:
    case kEffectRowWave:
    case kEffectSqueezeVertical:
    case kEffectSqueezeHorizontal:
    case kEffectSmear:
    case kEffectSmearAverage:
        return ProgressScale::Scale512;
    default:
        break;
    }
    // The range tests rely on the numeric order of the kinds: one inserted between two end points
    // takes that range's scale unless the switch above names it.
    if (kind >= kEffectBlindsLeft && kind <= kEffectStripesBottom) return ProgressScale::Steps;
    if (kind >= kEffectZoomOld && kind <= kEffectEdgeMixHorizontal) return ProgressScale::Scale256;
    if (kind >= kEffectBlackOut && kind <= kEffectWhiteIn) return ProgressScale::Scale256;
    return ProgressScale::None;
}

// Widened before multiplying, since 32 bits would overflow from 16777216 ms on. 500 ms of 1000
// give 128.
int64_t Progress256(uint32_t elapsedMs, int32_t duration) { return int64_t(elapsedMs) * 256 / duration; }

// Doubling after the division makes every result even: 333 ms of 1000 give 170, then 340. At 500
// ms the result is already 512, the end.
int64_t Progress512(uint32_t elapsedMs, int32_t duration) { return 2 * (int64_t(elapsedMs) * 512 / duration); }

namespace {

// Saturating byte arithmetic gives exactly the clamped sum, four pixels at
// a time; the alpha lane adds 0 and so keeps the source's alpha.
int ShiftPacked(uint8_t* d, const uint8_t* s, int w, int shift) {
#if defined(__SSE2__)
    // Capped at 255 so that k fits its byte and does not spill into the next channel when it is
    // shifted into place.
    const int k = std::min(255, std::abs(shift));
    const __m128i add = _mm_set1_epi32(k | k << 8 | k << 16);
    int x = 0;
    for (; x + 4 <= w; x += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x * 4));
        const __m128i r = shift >= 0 ? _mm_adds_epu8(v, add) : _mm_subs_epu8(v, add);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x * 4), r);
    }
    // The count of pixels done, from which the caller's table loop goes on: a width of 1283
    // returns 1280 and leaves three.
    return x;
#else
    (void)d, (void)s, (void)w, (void)shift;
    return 0;
#endif
}

}  // namespace

void ShiftColours(const PixelView& out, const PixelView& src, int shift) {
    if (!out.pixels || !src.pixels || out.bytesPerPixel != 4 || src.bytesPerPixel != 4) return;
    uint8_t table[256];
    // With a shift of 100 the value 200 becomes 255; with -100 the value 60 becomes 0.
    for (int v = 0; v < 256; ++v) table[v] = uint8_t(std::clamp(v + shift, 0, 255));
    const int w = std::min(out.width, src.width), h = std::min(out.height, src.height);
    for (int y = 0; y < h; ++y) {
        uint8_t* d = out.pixels + std::ptrdiff_t(y) * out.pitch;
        const uint8_t* s = src.pixels + std::ptrdiff_t(y) * src.pitch;
        for (int x = ShiftPacked(d, s, w, shift); x < w; ++x) {
            d[x * 4] = table[s[x * 4]];
            d[x * 4 + 1] = table[s[x * 4 + 1]];
            d[x * 4 + 2] = table[s[x * 4 + 2]];
            d[x * 4 + 3] = s[x * 4 + 3];
        }
    }
}

void CTransitionPainter::Begin() {
    // The row wave's phase and the smears' random state are not reset here, so they run on from
    // one transition to the next.
    m_nStep = 0;
    m_bFirst = true;
    m_PrevRect = PixelRect{};
    // The circle of p = 0: the first closing step restores the whole screen
    // around it unless its own circle still reaches every row.
    m_nPrevRadius = int(255 * kIrisStep);
}

void CTransitionPainter::DrawTimed(int32_t kind, int64_t p, const TransitionPictures& t) {
    // The blends, the mask, the halved effects and the small irises take p itself; the others take
    // c, so their first step is already slightly under way.
    const int c = Clamped(p);
    switch (kind) {
    case kEffectCrossFade:
    case kEffectLoadFade:
        FadeBlend(t.out, t.from, t.to, double(p) / 256.0);
        break;
    case kEffectMask:
        RuleWipe(t.out, t.from, t.to, t.rule, double(std::max<int64_t>(p, 1)) / 512.0);
        break;
    case kEffectZoomOld:
        // The factor grows from 1 at c = 1 to 255 at c = 255; kEffectZoomNew runs the same range
        // backwards and ends at natural size.
        ZoomAboutCentre(t.out, t.from, 255.0 / (256 - c), nullptr, true);
        break;
    case kEffectZoomNew:
        ZoomAboutCentre(t.out, t.to, 255.0 / c, nullptr, true);
        break;
    case kEffectShrinkOld:
        // Only the area the old picture left behind needs the new one again.
        if (m_bFirst) CopyRect(t.out, t.to, 0, 0, kScreenWidth, kScreenHeight, 0, 0);
        else if (m_PrevRect.x != 0)
            CopyRect(t.out, t.to, m_PrevRect.x, m_PrevRect.y, m_PrevRect.w, m_PrevRect.h, m_PrevRect.x, m_PrevRect.y);
        m_bFirst = false;
        // m_PrevRect receives the area drawn now, which the next step fills with the new picture
        // before drawing the smaller one.
        ZoomAboutCentre(t.out, t.from, (255.0 - c) / 255.0, &m_PrevRect, true);
        break;
    case kEffectGrowNew:
        ZoomAboutCentre(t.out, t.to, c / 255.0, nullptr, true);
        break;
    case kEffectRotateOld:
        ZoomRotate(t.out, t.from, 255.0 / (256 - c), c * kTurnStep);
        break;
    case kEffectRotateNew:
        ZoomRotate(t.out, t.to, 255.0 / c, c * kTurnStep);
        break;
    case kEffectIrisClose: {
        // The iris writes only the rows its circle reaches: the rows the
        // previous, larger circle covered go back to the new picture.
        const int r = int((255 - c) * kIrisStep);
        // At c = 100 the radius is 446 and at c = 101 it is 443, so the second step first restores
        // the square of side 893 around (640, 360). While the circle is wider than the screen,
        // nothing is restored.
        if (2 * r <= kScreenWidth) {
            const int q = m_nPrevRadius;
            CopyRect(t.out, t.to, 640 - q, 360 - q, 2 * q + 1, 2 * q + 1, 640 - q, 360 - q);
        }
        IrisWipe(t.out, t.from, t.to, r);
        m_nPrevRadius = r;
        break;
    }
    case kEffectIrisOpen:
        // The same wipe with the pictures swapped: the new one lies inside the growing circle.
        IrisWipe(t.out, t.to, t.from, int(c * kIrisStep));
        break;
    case kEffectFan:
        FanWipe(t.out, t.from, t.to, c / 256.0);
        break;
    case kEffectClock:
        ClockWipe(t.out, t.from, t.to, c / 255.0);
        break;
    case kEffectEdgeMixVertical:
        EdgeMixVertical(t.out, t.from, t.to, c / 255.0);
        break;
    case kEffectEdgeMixHorizontal:
        EdgeMixHorizontal(t.out, t.from, t.to, c / 255.0);
        break;
    case kEffectMosaic:
        Halves(t, p, [&](const PixelView& src, double q) { Mosaic(t.out, src, q); });
        break;
    case kEffectBlur:
        Halves(t, p, [&](const PixelView& src, double q) { BlurHorizontal(t.out, src, q); });
        break;
    case kEffectDither:
        DitherDissolve(t.out, t.from, t.to, double(p) / 256.0);
        break;
    case kEffectRowWave:
        Halves(t, p, [&](const PixelView& src, double q) { RowWave(t.out, src, q, m_Phase); });
        break;
    case kEffectSqueezeVertical:
        Halves(t, p, [&](const PixelView& src, double q) { SqueezeVertical(t.out, src, q); });
        break;
    case kEffectSqueezeHorizontal:
        Halves(t, p, [&](const PixelView& src, double q) { SqueezeHorizontal(t.out, src, q); });
        break;
    case kEffectSmear:
        Halves(t, p, [&](const PixelView& src, double q) { RandomSmear(t.out, src, q, m_Random); });
        break;
    case kEffectSmearAverage:
        Halves(t, p, [&](const PixelView& src, double q) { RandomSmearAverage(t.out, src, q, m_Random); });
        break;
    case kEffectSmallIrises:
        // MultiIrisWipe is given only the old picture, so the new one must be in place beneath it
        // at every step.
        CopyRect(t.out, t.to, 0, 0, kScreenWidth, kScreenHeight, 0, 0);
        MultiIrisWipe(t.out, t.from, double(p) / 256.0);
        break;
    default:
        break;
    }
}

bool CTransitionPainter::DrawStep(int32_t kind, int n, const TransitionPictures& t) {
    // s is the index of this step, while m_nStep now counts the steps taken, this one included;
    // the end tests below use the count.
    const int s = m_nStep++;
    switch (kind) {
    case kEffectBlindsLeft:
        // With n = 16, step 0 copies columns 0, 16, 32 and so on, and step 15 copies 15, 31, 47,
        // which completes the picture.
        CopyColumns(t, s, n);
        return m_nStep >= n;
    case kEffectBlindsRight:
        // x = k n - s for k >= 1.
        CopyColumns(t, int64_t(n) - s, n);
        return m_nStep >= n;
    case kEffectBlindsTop:
        CopyRows(t, s, n);
        return m_nStep >= n;
    case kEffectBlindsBottom:
        CopyRows(t, int64_t(n) - s, n);
        return m_nStep >= n;
    case kEffectStripesLeft:
        CopyColumns(t, s, n);
        // Here n sets both the spacing and the number of steps: n = 16 ends after 80 calls, since
        // 80 x 16 exceeds 1279.
        return int64_t(m_nStep) * n > kScreenWidth - 1;
    case kEffectStripesRight:
        // x = 1280 - s - k n for k >= 0, on the screen.
        CopyColumns(t, (kScreenWidth - s) % n, n);
        return int64_t(m_nStep) * n > kScreenWidth - 1;
    case kEffectStripesTop:
        CopyRows(t, s, n);
        return int64_t(m_nStep) * n > kScreenHeight - 1;
    case kEffectStripesBottom:
        CopyRows(t, (kScreenHeight - s) % n, n);
        return int64_t(m_nStep) * n > kScreenHeight - 1;
    default:
        // An unknown kind counts as finished, so a caller waiting for true does not wait forever.
        return true;
    }
}
