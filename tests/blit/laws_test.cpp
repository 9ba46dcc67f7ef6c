// Tables of random pictures, rectangles and offsets: every routine against
// the per-pixel laws of reference.h, on every path this machine runs.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "engine/graphics/blit/blit.h"
#include "reference.h"

namespace {

using namespace blittest;

constexpr int kCases = 400;

// Random inputs beyond the geometry. The opacity runs from -20 to 300, past both ends of 0 to 255,
// so that the limits are tested too; `word` is any 32-bit value and serves as a packed colour.
struct Params {
    int opacity;
    uint32_t word;
};

// Runs kCases random requests: `run` draws, `law(d, s, packed, params)`
// computes the expected destination pixel in place. A sourceless routine
// (FillRect) is clipped by its destination only.
template <class Run, class Law>
void CheckTable(uint32_t seed, bool packedPath, Run run, Law law, bool sourceless = false) {
    // The fixed seed gives the same table on each run with the same standard library, so a case
    // number from a failure message can be found again.
    std::mt19937 rng(seed);
    auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int c = 0; c < kCases; ++c) {
        const int dw = in(1, 70), dh = in(1, 9), sw = in(1, 70), sh = in(1, 9);
        // Padding of 0, 4 or 8 bytes keeps the pitch a multiple of the four-byte pixel while still
        // separating pitch from width.
        Image dst(dw, dh, in(0, 2) * 4, rng), src(sw, sh, in(0, 2) * 4, rng);
        // Odd cases get long runs of alpha 0 and 255, which fill whole groups of a packed kernel;
        // even cases keep the scattered alphas and so test mixed groups.
        if (c % 2) PaintAlphaRuns(src, rng);
        Request q = RandomRequest(rng, dw, dh, sw, sh);
        // With INT_MAX as source size and a zero offset, Covers never rejects a pixel for its
        // source position, which leaves the request and the destination as the only limits.
        const int coverW = sourceless ? INT_MAX : sw, coverH = sourceless ? INT_MAX : sh;
        if (sourceless) q.sx = q.sy = 0;
        const Params p{in(-20, 300), static_cast<uint32_t>(rng())};
        // Copied before anything is drawn. Pixels outside the clipped request and the row padding
        // keep their old bytes here, so a routine that writes there fails the comparison.
        Image expected = dst;
        // The packed law holds only when the clipped width is even; an odd width puts the whole
        // request under the plain law. For example x = -3, w = 10, sx = 0 in pictures 70 wide
        // draws columns 0 to 6, seven of them, so plain. A width of 0 counts as even, but then no
        // pixel is covered.
        const bool packed = packedPath && DrawnWidth(q, dw, dh, coverW, coverH) % 2 == 0;
        for (int Y = 0; Y < dh; ++Y) {
            for (int X = 0; X < dw; ++X) {
                int SX, SY;
                if (Covers(q, coverW, coverH, X, Y, SX, SY)) {
                    law(expected.At(X, Y), sourceless ? nullptr : src.At(SX, SY), packed, p);
                }
            }
        }
        run(dst.View(), src.View(), q, p);
        if (dst.bytes != expected.bytes) {
            // The buffers have equal size and differ somewhere, so the search below must stop. The
            // index is a byte offset into the buffer: divided by the pitch it gives the row, and
            // the remainder divided by 4 the column.
            size_t i = 0;
            while (dst.bytes[i] == expected.bytes[i]) ++i;
            // FAIL returns from CheckTable, so a table reports its first bad case only.
            FAIL() << "case " << c << ": dst " << dw << "x" << dh << " src " << sw << "x" << sh << " request (" << q.x
                   << "," << q.y << "," << q.w << "," << q.h << ") from (" << q.sx << "," << q.sy << ") opacity "
                   << p.opacity << " word " << std::hex << p.word << std::dec << ": byte " << i << " is "
                   << int(dst.bytes[i]) << ", expected " << int(expected.bytes[i]);
        }
    }
}

// The three weighted blends: the plain law on colours with `alpha` for the
// alpha byte, or the packed law on all four bytes. A packed colour never
// lies more than one step from the plain one.
void WeightedLaw(uint8_t* d, const uint8_t* s, bool packed, int weight, int alpha) {
    for (int c = 0; c < 4; ++c) {
        if (packed) {
            const int v = PackedMix(d[c], s[c], weight);
            if (c < 3) {
                EXPECT_LE(std::abs(v - PlainMix(d[c], s[c], weight)), 1);
            }
            d[c] = static_cast<uint8_t>(v);
        } else {
            d[c] = static_cast<uint8_t>(c < 3 ? PlainMix(d[c], s[c], weight) : alpha);
        }
    }
}

class BlitLaws : public ::testing::TestWithParam<PixelPath> {
protected:
    void SetUp() override {
        // UsablePath may answer with another path than the one asked for. Without the skip a test
        // could pass under the name of a path that never ran.
        if (UsablePath(GetParam()) != GetParam()) GTEST_SKIP() << "this processor lacks the path";
    }
    PixelPath path() const { return GetParam(); }
    bool packed() const { return GetParam() != PixelPath::Plain; }
};

// The source alpha is both the weight and the plain law's new alpha. At source alpha 0 the colours
// stay in both laws, but the plain law sets the destination alpha to 0 while the packed law leaves
// it as it was.
TEST_P(BlitLaws, BlendAlpha) {
    CheckTable(
        11, packed(), [&](const PixelView& d, const PixelView& s, const Request& q, const Params&) {
            BlendAlpha(path(), d, s, q.x, q.y, q.w, q.h, q.sx, q.sy);
        },
        [](uint8_t* d, const uint8_t* s, bool pk, const Params&) { WeightedLaw(d, s, pk, s[3], s[3]); });
}

TEST_P(BlitLaws, BlendConst) {
    CheckTable(
        12, packed(), [&](const PixelView& d, const PixelView& s, const Request& q, const Params& p) {
            BlendConst(path(), d, s, q.x, q.y, q.w, q.h, q.sx, q.sy, p.opacity);
        },
        [](uint8_t* d, const uint8_t* s, bool pk, const Params& p) {
            // Opacity is clamped, so -20 acts as 0 and 300 as 255. The plain law keeps the
            // destination alpha; the packed law mixes it like a colour.
            WeightedLaw(d, s, pk, std::clamp(p.opacity, 0, 255), d[3]);
        });
}

TEST_P(BlitLaws, BlendAlphaConst) {
    CheckTable(
        13, packed(), [&](const PixelView& d, const PixelView& s, const Request& q, const Params& p) {
            BlendAlphaConst(path(), d, s, q.x, q.y, q.w, q.h, q.sx, q.sy, p.opacity);
        },
        [](uint8_t* d, const uint8_t* s, bool pk, const Params& p) {
            // From 255 up the source alpha is used as it is, since the product would lose a step:
            // 255 * 200 / 256 is 199, not 200. Opacity 128 with alpha 200 gives 100, and a
            // negative opacity gives 0.
            const int u = p.opacity >= 255 ? s[3] : std::max(p.opacity, 0) * s[3] / 256;
            WeightedLaw(d, s, pk, u, u);
        });
}

TEST_P(BlitLaws, BlendTintBothForms) {
    // The form is added to the seed, so each form draws its own table, and the trace names the
    // form in a failure. Passing false for the packed flag holds every path to the plain law, byte
    // for byte.
    for (int form : {kTintCopy, kTintBlend}) {
        SCOPED_TRACE(form);
        CheckTable(
            14 + form, false, [&](const PixelView& d, const PixelView& s, const Request& q, const Params& p) {
                BlendTint(path(), d, s, q.x, q.y, q.w, q.h, q.sx, q.sy, p.word, form);
            },
            [form](uint8_t* d, const uint8_t* s, bool, const Params& p) {
                const int weight = p.word >> 24;
                // Byte 0 of a pixel takes bits 16 to 23 of the word, byte 2 the lowest eight. For
                // 0x80102030 the weight is 128 and k is 16, 32, 48; a source byte of 100 then
                // becomes 100 + (16 - 100) * 128 / 256 = 58.
                const int k[3] = {int(p.word >> 16) & 0xFF, int(p.word >> 8) & 0xFF, int(p.word) & 0xFF};
                for (int c = 0; c < 3; ++c) {
                    const int t = PlainMix(s[c], k[c], weight);
                    d[c] = static_cast<uint8_t>(form == kTintCopy ? t : PlainMix(d[c], t, s[3]));
                }
                // Both forms store the source alpha, even where it is 0 and the blend form leaves
                // the colours alone.
                d[3] = s[3];
            });
    }
}

TEST_P(BlitLaws, FillRect) {
    CheckTable(
        16, false, [&](const PixelView& d, const PixelView&, const Request& q, const Params& p) {
            FillRect(path(), d, q.x, q.y, q.w, q.h, p.word);
        },
        [](uint8_t* d, const uint8_t*, bool, const Params& p) {
            // The top byte of the word is ignored and the fourth byte is cleared: 0xFF102030 is
            // stored as 10 20 30 00.
            d[0] = static_cast<uint8_t>(p.word >> 16);
            d[1] = static_cast<uint8_t>(p.word >> 8);
            d[2] = static_cast<uint8_t>(p.word);
            d[3] = 0;
        },
        true);
}

INSTANTIATE_TEST_SUITE_P(Paths, BlitLaws,
                         ::testing::Values(PixelPath::Plain, PixelPath::Sse2, PixelPath::Avx2, PixelPath::Avx512),
                         [](const auto& info) {
                             switch (info.param) {
                                 case PixelPath::Plain: return std::string("Plain");
                                 case PixelPath::Sse2: return std::string("Sse2");
                                 case PixelPath::Avx2: return std::string("Avx2");
                                 case PixelPath::Avx512: return std::string("Avx512");
                             }
                             return std::string("Unknown");
                         });

// CopyRect takes no path argument, so it is tested once, outside the parameterised suite. All four
// bytes are copied, alpha included.
TEST(BlitLawsOnePath, CopyRect) {
    CheckTable(
        21, false, [](const PixelView& d, const PixelView& s, const Request& q, const Params&) {
            CopyRect(d, s, q.x, q.y, q.w, q.h, q.sx, q.sy);
        },
        [](uint8_t* d, const uint8_t* s, bool, const Params&) { std::copy(s, s + 4, d); });
}

TEST(BlitLawsOnePath, MixIndexedOnAllBytes) {
    std::mt19937 rng(22);
    // One entry for each ordered pair of bytes, 256 * 256. Random contents make the table
    // unsymmetric, so swapping the two pictures shows.
    std::vector<uint8_t> table(65536);
    for (auto& b : table) b = static_cast<uint8_t>(rng());
    auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int c = 0; c < kCases; ++c) {
        // Each byte of a pixel is looked up by itself, so the same law serves one and four bytes
        // per pixel.
        const int bpp = c & 1 ? 4 : 1;
        const int dw = in(1, 40), dh = in(1, 9);
        const int w1 = in(1, 40), h1 = in(1, 9), w2 = in(1, 40), h2 = in(1, 9);
        Image dst(dw, dh, in(0, 3), rng, bpp), first(w1, h1, in(0, 3), rng, bpp), second(w2, h2, in(0, 3), rng, bpp);
        // Equal bytes are common in real pictures; make some.
        for (int y = 0; y < std::min(h1, h2); ++y) {
            for (int x = 0; x < std::min(w1, w2); ++x) {
                if (in(0, 2) == 0) std::copy(first.At(x, y), first.At(x, y) + bpp, second.At(x, y));
            }
        }
        // One offset reads both sources, so only the area they share counts: the smaller width and
        // the smaller height.
        const Request q = RandomRequest(rng, dw, dh, std::min(w1, w2), std::min(h1, h2));
        Image expected = dst;
        for (int Y = 0; Y < dh; ++Y) {
            for (int X = 0; X < dw; ++X) {
                int SX, SY;
                if (!Covers(q, std::min(w1, w2), std::min(h1, h2), X, Y, SX, SY)) continue;
                for (int k = 0; k < bpp; ++k) {
                    const uint8_t u = first.At(SX, SY)[k], v = second.At(SX, SY)[k];
                    // Equal bytes pass through without a lookup. The table's own entries for equal
                    // pairs are random, so a routine that looked them up would be caught. For u =
                    // 3 and v = 7 the entry is 3 * 256 + 7 = 775.
                    expected.At(X, Y)[k] = u == v ? u : table[u * 256 + v];
                }
            }
        }
        MixIndexed(dst.View(), first.View(), second.View(), q.x, q.y, q.w, q.h, q.sx, q.sy, table.data());
        ASSERT_EQ(dst.bytes, expected.bytes) << "case " << c;
    }
}

TEST(BlitLawsOnePath, ExpandIndexedBothRowOrders) {
    std::mt19937 rng(24);
    std::vector<uint8_t> palette(1024);
    for (auto& b : palette) b = static_cast<uint8_t>(rng());
    auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int c = 0; c < kCases; ++c) {
        const bool bottomUp = c & 1;
        const int dw = in(1, 40), dh = in(1, 9), sw = in(1, 40), sh = in(1, 9);
        Image dst(dw, dh, in(0, 2) * 4, rng), src(sw, sh, in(0, 3), rng, 1);
        const Request q = RandomRequest(rng, dw, dh, sw, sh);
        Image expected = dst;
        for (int Y = 0; Y < dh; ++Y) {
            for (int X = 0; X < dw; ++X) {
                int SX, SY;
                if (!Covers(q, sw, sh, X, Y, SX, SY)) continue;
                // Clipping works on top-down rows and the flip comes after it: with sh = 9, SY = 0
                // reads stored row 8.
                const uint8_t index = *src.At(SX, bottomUp ? sh - 1 - SY : SY);
                // Palette entries are four bytes apart but only three are copied; the
                // destination's fourth byte must stay as it was.
                std::copy(&palette[index * 4], &palette[index * 4] + 3, expected.At(X, Y));
            }
        }
        ExpandIndexed(dst.View(), src.View(), q.x, q.y, q.w, q.h, q.sx, q.sy, palette.data(), bottomUp);
        ASSERT_EQ(dst.bytes, expected.bytes) << "case " << c;
    }
}

}  // namespace
