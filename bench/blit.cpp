// The blit family over full 1280 x 720 buffers, side by side with memcpy of
// the same bytes and pixman's SRC, OVER and fill on the same buffers. After
// the table it prints the ratios the pixel code is held to: BlendAlpha at
// least as fast as pixman OVER and at least half memcpy's pixel rate,
// CopyRect within 10 % of memcpy.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>

#include "engine/graphics/blit/blit.h"
#include "engine/graphics/screen/buffer.h"

namespace {

constexpr int kW = 1280;
constexpr int kH = 720;
constexpr double kPixels = double(kW) * kH;

// The pixman images wrap the pixel memory of src and dst instead of holding copies, so both
// libraries work on the same bytes and the buffers must outlive the images.
struct Buffers {
    CBuffer src, dst;
    pixman_image_t* pixSrc = nullptr;
    pixman_image_t* pixDst = nullptr;
};

void Count(benchmark::State& state) {
    // Pixels per second; the ratio table below gives Mpixel/s.
    state.counters["pixels"] = benchmark::Counter(double(state.iterations()) * kPixels, benchmark::Counter::kIsRate);
}

const char* PathName(PixelPath p) {
    switch (p) {
        case PixelPath::Plain: return "Plain";
        case PixelPath::Sse2: return "Sse2";
        case PixelPath::Avx2: return "Avx2";
        case PixelPath::Avx512: return "Avx512";
    }
    return "?";
}

// Keeps each benchmark's best time per iteration (over repetitions, if
// asked for) for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            // Aggregate rows such as mean and median are left out, as are failed runs, and the
            // iteration test protects the division below.
            if (r.run_type == Run::RT_Iteration && r.iterations > 0 && !r.error_occurred) {
                // The accumulated time covers the whole run in seconds: 0.5 s over 1000 iterations
                // gives 0.0005 s.
                const double t = r.real_accumulated_time / double(r.iterations);
                // emplace leaves an existing entry alone and reports fresh as false, so a later
                // repetition replaces the stored time only when it is shorter.
                auto [it, fresh] = seconds.emplace(r.run_name.function_name, t);
                if (!fresh && t < it->second) it->second = t;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

// Rates come from seconds per full buffer, and the ratio is their time over ours. With 0.2 ms for
// ours and 0.3 ms for theirs it prints 4608 and 3072 Mpixel/s and a ratio of 1.50.
void PrintRatio(const RatioReporter& rep, const std::string& ours, const std::string& theirs, const char* target) {
    auto a = rep.seconds.find(ours), b = rep.seconds.find(theirs);
    // A name has no time when a command line filter left it out or its path was not registered;
    // the row is then dropped.
    if (a == rep.seconds.end() || b == rep.seconds.end()) return;
    std::printf("  %-22s %8.0f Mpixel/s  vs %-14s %8.0f Mpixel/s   speed ratio %.2f  %s\n", ours.c_str(),
                kPixels / a->second / 1e6, theirs.c_str(), kPixels / b->second / 1e6, b->second / a->second, target);
}

}  // namespace

int main(int argc, char** argv) {
    Buffers b;
    const int packed = 1;
    if (b.src.CreateBuffer(kBufferMemory, kW, kH, &packed) != kBufferOk ||
        b.dst.CreateBuffer(kBufferMemory, kW, kH, &packed) != kBufferOk) {
        std::fprintf(stderr, "no memory for the buffers\n");
        return 1;
    }
    std::mt19937 rng(7);
    for (int i = 0; i < kW * kH * 4; ++i) {
        b.src.m_pPixels[i] = static_cast<uint8_t>(rng());
        b.dst.m_pPixels[i] = static_cast<uint8_t>(rng());
    }
    b.pixSrc = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, reinterpret_cast<uint32_t*>(b.src.m_pPixels), 5120);
    b.pixDst = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, reinterpret_cast<uint32_t*>(b.dst.m_pPixels), 5120);
    const PixelView d = b.dst.View(), s = b.src.View();

    benchmark::RegisterBenchmark("memcpy", [&](benchmark::State& st) {
        for (auto _ : st) {
            std::memcpy(b.dst.m_pPixels, b.src.m_pPixels, size_t(kW) * kH * 4);
            benchmark::ClobberMemory();
        }
        Count(st);
    });
    benchmark::RegisterBenchmark("pixman_SRC", [&](benchmark::State& st) {
        for (auto _ : st)
            pixman_image_composite32(PIXMAN_OP_SRC, b.pixSrc, nullptr, b.pixDst, 0, 0, 0, 0, 0, 0, kW, kH);
        Count(st);
    });
    benchmark::RegisterBenchmark("pixman_OVER", [&](benchmark::State& st) {
        for (auto _ : st)
            pixman_image_composite32(PIXMAN_OP_OVER, b.pixSrc, nullptr, b.pixDst, 0, 0, 0, 0, 0, 0, kW, kH);
        Count(st);
    });
    benchmark::RegisterBenchmark("pixman_fill", [&](benchmark::State& st) {
        for (auto _ : st)
            pixman_fill(reinterpret_cast<uint32_t*>(b.dst.m_pPixels), 5120 / 4, 32, 0, 0, kW, kH, 0x00336699);
        Count(st);
    });
    benchmark::RegisterBenchmark("CopyRect", [&](benchmark::State& st) {
        for (auto _ : st) {
            CopyRect(d, s, 0, 0, kW, kH, 0, 0);
            benchmark::ClobberMemory();
        }
        Count(st);
    });

    for (PixelPath path : {PixelPath::Plain, PixelPath::Sse2, PixelPath::Avx2, PixelPath::Avx512}) {
        if (UsablePath(path) != path) continue;
        const std::string p = PathName(path);
        benchmark::RegisterBenchmark(("BlendAlpha/" + p).c_str(), [&, path](benchmark::State& st) {
            for (auto _ : st) BlendAlpha(path, d, s, 0, 0, kW, kH, 0, 0);
            Count(st);
        });
        benchmark::RegisterBenchmark(("BlendConst/" + p).c_str(), [&, path](benchmark::State& st) {
            for (auto _ : st) BlendConst(path, d, s, 0, 0, kW, kH, 0, 0, 160);
            Count(st);
        });
        benchmark::RegisterBenchmark(("BlendAlphaConst/" + p).c_str(), [&, path](benchmark::State& st) {
            for (auto _ : st) BlendAlphaConst(path, d, s, 0, 0, kW, kH, 0, 0, 160);
            Count(st);
        });
        benchmark::RegisterBenchmark(("BlendTint/" + p).c_str(), [&, path](benchmark::State& st) {
            for (auto _ : st) BlendTint(path, d, s, 0, 0, kW, kH, 0, 0, 0x80FFE0C0u, kTintBlend);
            Count(st);
        });
        benchmark::RegisterBenchmark(("FillRect/" + p).c_str(), [&, path](benchmark::State& st) {
            for (auto _ : st) {
                FillRect(path, d, 0, 0, kW, kH, 0x00996633);
                benchmark::ClobberMemory();
            }
            Count(st);
        });
    }

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const std::string best = PathName(BestPackedPath());
    std::printf("\nRatios (speed ratio > 1: ours is faster; one core, 1280 x 720, random pixels):\n");
    PrintRatio(reporter, "CopyRect", "memcpy", "(target: at least 0.91, within 10 %)");
    PrintRatio(reporter, "CopyRect", "pixman_SRC", "");
    for (const char* p : {"Plain", "Sse2", "Avx2", "Avx512"}) {
        PrintRatio(reporter, std::string("BlendAlpha/") + p, "pixman_OVER",
                   best == p ? "(target: at least 1.00)" : "");
    }
    PrintRatio(reporter, "BlendAlpha/" + best, "memcpy", "(target: at least 0.50)");
    for (const char* blend : {"BlendConst/", "BlendAlphaConst/", "BlendTint/"})
        PrintRatio(reporter, blend + best, "memcpy", "");
    PrintRatio(reporter, "BlendConst/" + best, "pixman_OVER", "");
    PrintRatio(reporter, "BlendAlphaConst/" + best, "pixman_OVER", "");
    PrintRatio(reporter, "BlendTint/" + best, "pixman_OVER", "");
    PrintRatio(reporter, "FillRect/" + best, "pixman_fill", "");
    PrintRatio(reporter, "FillRect/" + best, "memcpy", "");

    pixman_image_unref(b.pixSrc);
    pixman_image_unref(b.pixDst);
    benchmark::Shutdown();
    return 0;
}
