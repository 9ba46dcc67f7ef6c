/*
 * Coarsens a picture row by row into runs of random length that grow with the progress, each
 * filled with one colour. Both public functions share one template and differ only in how a run's
 * colour is chosen. The caller's generator is advanced once per run, so the same starting state,
 * size and progress give the same runs.
 */
#include "engine/graphics/transition/smear.h"

#include <algorithm>

#include "engine/graphics/transform/kernels.h"

namespace {

template <bool kAverage>
void Smear(const PixelView& dst, const PixelView& src, double p, SmearRandom& random) {
    if (!xform::IsPixels(dst) || !xform::IsPixels(src)) return;
    // The 16 keeps the modulus below from being 0 at the start; a progress of 0.5 gives f = 144,
    // so runs of 1 to 144 pixels.
    const int f = static_cast<int>(xform::Progress(p) * 256.0 + 16.0);
    const xform::Extent e = xform::Common(dst, src);
    for (int y = 0; y < e.h; ++y) {
        uint8_t* d = xform::RowOf(dst, y);
        const uint8_t* s = xform::RowOf(src, y);
        for (int x = 0; x < e.w;) {
            const int n = std::min(random.Next() % f + 1, e.w - x);
            uint32_t colour;
            if constexpr (kAverage) {
                // The whole run is summed before it is filled, which is what lets source and
                // destination be the same picture.
                uint32_t b = 0, g = 0, r = 0;
                for (int i = x; i < x + n; ++i) {
                    b += s[i * 4];
                    g += s[i * 4 + 1];
                    r += s[i * 4 + 2];
                }
                const uint32_t c = uint32_t(n);
                colour = (b / c) | (g / c) << 8 | (r / c) << 16;
            } else {
                colour = xform::Load32(s + ptrdiff_t(x + n / 2) * 4);
            }
            xform::FillColour(d + ptrdiff_t(x) * 4, colour, n);
            x += n;
        }
    }
}

}  // namespace

void RandomSmear(const PixelView& dst, const PixelView& src, double p, SmearRandom& random) {
    Smear<false>(dst, src, p, random);
}

void RandomSmearAverage(const PixelView& dst, const PixelView& src, double p, SmearRandom& random) {
    Smear<true>(dst, src, p, random);
}
