// Lookups in a 5,000-entry archive: 10,000 per iteration, once in stored
// order (the cursor makes each one a single comparison) and once at random
// (a scan of the directory, cut short by the two-byte rejection).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/archive/arc.h"

namespace {

constexpr int kEntries = 5000;
constexpr int kLookups = 10000;

struct Archive {
    std::string path;
    std::vector<std::string> names;  // as callers ask: upper case, stored lower case
    CArc arc;

    Archive() {
        path = (std::filesystem::temp_directory_path() / "bench_archive.aos").string();
        // Entry i takes prefix i % 8, so entry 10 is "ch00010.ogg". The number makes each name
        // unique, but "bg" and "bgm" agree in their first two letters, so a quarter of the entries
        // begin alike.
        const char* prefixes[] = {"bg", "ev", "ch", "sy", "se", "cv", "bgm", "st"};
        std::string dir, data;
        const uint32_t dirSize = kEntries * CArc::kRecordSize;
        for (int i = 0; i < kEntries; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "%s%05d.ogg", prefixes[i % 8], i);
            std::string rec(name);
            rec.resize(CArc::kNameSize, '\0');
            // Entry i owns exactly one byte, the one pushed to data below, so its offset is simply
            // i.
            uint32_t offset = static_cast<uint32_t>(i), size = 1;
            // Both words go out lowest byte first whatever the host's byte order: offset 4999
            // (0x1387) becomes 87 13 00 00.
            for (uint32_t v : {offset, size})
                for (int b = 0; b < 4; ++b) rec.push_back(static_cast<char>(v >> (8 * b)));
            dir += rec;
            data.push_back(static_cast<char>(i));
            std::string upper(name);
            for (char& c : upper)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
            names.push_back(upper);
        }
        std::string header(CArc::kHeaderSize, '\0');
        for (int b = 0; b < 4; ++b) {
            // Bytes 4 to 7 hold where the data begins, just past the directory, and bytes 8 to 11
            // the directory's size in bytes, both lowest byte first.
            header[4 + b] = static_cast<char>((CArc::kHeaderSize + dirSize) >> (8 * b));
            header[8 + b] = static_cast<char>(dirSize >> (8 * b));
        }
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Open reads it.
        std::ofstream(path, std::ios::binary) << header << dir << data;
        if (!arc.Open(path, 0)) std::fprintf(stderr, "bench_archive: cannot open %s\n", path.c_str());
    }
    ~Archive() { std::remove(path.c_str()); }
};

// Built on the first call, ahead of the timed loop, then shared by both benchmarks; the file is
// removed when the static is destroyed at exit.
Archive& Shared() {
    static Archive a;
    return a;
}

void BM_FindStoredOrder(benchmark::State& state) {
    Archive& a = Shared();
    for (auto _ : state)
        for (int k = 0; k < kLookups; ++k) benchmark::DoNotOptimize(a.arc.Find(a.names[k % kEntries]));
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_FindStoredOrder);

void BM_FindRandom(benchmark::State& state) {
    Archive& a = Shared();
    // The fixed seed repeats the same order in every run, and drawing it beforehand keeps the
    // generator out of the timing.
    std::mt19937 rng(28);
    std::uniform_int_distribution<int> pick(0, kEntries - 1);
    std::vector<int> order(kLookups);
    for (int& i : order) i = pick(rng);
    for (auto _ : state)
        for (int i : order) benchmark::DoNotOptimize(a.arc.Find(a.names[i]));
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_FindRandom);

}  // namespace
