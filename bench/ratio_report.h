// Keeps the best time of each benchmark and prints them as ratios to the
// "memcpy" run (memcpy of one full screen), which every frame benchmark
// registers as its baseline.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration && r.iterations > 0 && !r.error_occurred) {
                const double t = r.real_accumulated_time / double(r.iterations);
                auto [it, fresh] = seconds.emplace(r.run_name.function_name, t);
                if (!fresh && t < it->second) it->second = t;
                if (fresh) order.push_back(r.run_name.function_name);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints the title and one line per benchmark; nothing without a baseline.
    void PrintRatios(const char* title, int nameWidth, int decimals) {
        const auto base = seconds.find("memcpy");
        if (base == seconds.end()) return;
        std::printf("\n%s\n", title);
        for (const std::string& name : order) {
            const double s = seconds[name];
            std::printf("  %-*s %8.*f ms   ratio %.2f\n", nameWidth, name.c_str(), decimals, s * 1e3, base->second / s);
        }
    }

    std::map<std::string, double> seconds;
    std::vector<std::string> order;
};

// Named frames of a benchmark program (one of them "memcpy", the baseline).
using FrameList = std::vector<std::pair<std::string, std::function<void()>>>;

// Registers each frame as a benchmark counting frames per second, runs
// them with the command line, then prints the ratios under `title`. The
// frames must live until it returns.
inline void RunFrameBenchmarks(int argc, char** argv, const FrameList& frames, const char* title, int nameWidth,
                               int decimals) {
    for (const auto& entry : frames) {
        const std::function<void()>& frame = entry.second;
        benchmark::RegisterBenchmark(entry.first.c_str(), [&frame](benchmark::State& st) {
            for (auto _ : st) {
                frame();
                benchmark::ClobberMemory();
            }
            st.counters["frames"] = benchmark::Counter(double(st.iterations()), benchmark::Counter::kIsRate);
        });
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios(title, nameWidth, decimals);
    benchmark::Shutdown();
}
