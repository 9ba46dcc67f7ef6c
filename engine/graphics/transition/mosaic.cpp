#include "engine/graphics/transition/mosaic.h"

#include <algorithm>
#include <cstdint>

#include "engine/graphics/transform/kernels.h"

void Mosaic(const PixelView& dst, const PixelView& src, double p) {
    if (!xform::IsPixels(dst) || !xform::IsPixels(src)) return;
    const int n = static_cast<int>(xform::Progress(p) * 32.0 + 8.0);
    const xform::Extent e = xform::Common(dst, src);
    const int w = e.w, h = e.h, blocks = (w + n - 1) / n;
    // Three sums per block of one band of rows. Rows are read and written
    // front to back, which the prefetcher follows; walking block by block
    // down n rows at once ran at half the speed.
    xform::ScratchInts sums(size_t(blocks) * 3);
    if (!sums.Ok()) return;
    int* acc = sums.Data();
    for (int y = 0; y < h; y += n) {
        const int bh = std::min(n, h - y);
        std::fill(acc, acc + blocks * 3, 0);
        for (int j = 0; j < bh; ++j) {
            const uint8_t* s = xform::RowOf(src, y + j);
            for (int k = 0; k < blocks; ++k) {
                const int x0 = k * n, x1 = std::min(x0 + n, w);
                int b = 0, g = 0, r = 0;
                for (int x = x0; x < x1; ++x) {
                    b += s[x * 4];
                    g += s[x * 4 + 1];
                    r += s[x * 4 + 2];
                }
                acc[k * 3] += b;
                acc[k * 3 + 1] += g;
                acc[k * 3 + 2] += r;
            }
        }
        for (int k = 0; k < blocks; ++k) {
            const int count = (std::min(k * n + n, w) - k * n) * bh;
            acc[k * 3] = (acc[k * 3] / count) | (acc[k * 3 + 1] / count) << 8 | (acc[k * 3 + 2] / count) << 16;
        }
        for (int j = 0; j < bh; ++j) {
            uint8_t* d = xform::RowOf(dst, y + j);
            for (int k = 0; k < blocks; ++k) {
                const int x0 = k * n;
                xform::FillColour(d + ptrdiff_t(x0) * 4, uint32_t(acc[k * 3]), std::min(n, w - x0));
            }
        }
    }
}
