// Saving and loading a busy slot without its thumbnail, and where the time
// goes: building the file's words and checking them back (ours), and the
// synced rename (the fsync of the file and of its folder, the disk's).
//
// The files go to $TAV_BENCH_DIR, else $TMPDIR, else /tmp; run with
// TAV_BENCH_DIR=/dev/shm to see the save without a disk's sync.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "engine/savedata/slotformat.h"
#include "platform/file.h"

namespace {

SlotData BusySlot() {
    SlotData s;
    s.header = {"第一夜　灯ヶ浦", "港の桟橋", "aa0101", "CH01", "HARBOR", "loop", 120, 4,
                std::string(300, 'm'), std::string(120, 's')};
    s.sound = {1, 0, "bgm01", 1, "se_steps", 2, "env_waves"};
    s.stack = {{"top"}, {"gsb", "START", "MAIN", "", 12}, {"jsb", "", "HARBOR", "", 30}, {"wh", "", "", "", 35}};
    for (int i = 0; i < 300; ++i) s.variables.push_back({"var" + std::to_string(i), i % 3 ? '%' : '$', i, "text"});
    for (int i = 0; i < 120; ++i) s.constants.push_back({"CONST" + std::to_string(i), '%', i});
    for (int i = 0; i < 4; ++i) s.choices.push_back({10, 20 + 30 * i, 400, 24, "選択肢のひとつ"});
    for (int w = 0; w < 8; ++w) {
        SlotWindow win;
        win.frame = {true, "msgwnd1", 0, 0};
        win.pagePrompt = {true, "icon_page", 10, 10, 7, -1};
        win.linePrompt = {true, "icon_line", 10, 10, 7};
        win.hasButtons = true;
        for (int b = 0; b < 8; ++b) win.buttons.push_back({"wb_save", "savemenu", 462 + 68 * b, 182, "cap", 0, 0});
        s.windows.push_back(win);
    }
    for (int i = 0; i < 64; ++i) s.sprites.push_back({i % 4 ? "ak_normal" : "", {640, 0, 0, 0, 0, 0, 1, 0}});
    for (int i = 0; i < 32; ++i) s.buttons.push_back({"button", 300, 100, "ボタン", 5, 6});
    for (int i = 0; i < 16; ++i) s.gauges.push_back({0, 1, 2, 3, 4, 5, 1, 0, 100, 50});
    return s;
}

std::string SlotPath() {
    const char* folder = std::getenv("TAV_BENCH_DIR");
    if (!folder || !*folder) folder = std::getenv("TMPDIR");
    return std::string(folder && *folder ? folder : "/tmp") + "/bench_slot_" + std::to_string(::getpid()) + ".dat";
}

// Ours: the scene's slot as the file's words.
void BM_EncodeBusySlot(benchmark::State& state) {
    const SlotData slot = BusySlot();
    for (auto _ : state) benchmark::DoNotOptimize(EncodeSlot(slot));
}
BENCHMARK(BM_EncodeBusySlot)->Unit(benchmark::kMicrosecond);

// Ours: the words read back and checked.
void BM_DecodeBusySlot(benchmark::State& state) {
    const std::vector<uint8_t> file = EncodeSlot(BusySlot());
    for (auto _ : state) {
        SlotData slot;
        if (DecodeSlot(file.data(), file.size(), slot) != SlotDecode::Ok) state.SkipWithError("cannot decode");
        benchmark::DoNotOptimize(slot);
    }
}
BENCHMARK(BM_DecodeBusySlot)->Unit(benchmark::kMicrosecond);

// The disk's: the same bytes through the synced rename alone.
void BM_SyncedWriteOfTheSlotBytes(benchmark::State& state) {
    const std::vector<uint8_t> file = EncodeSlot(BusySlot());
    const std::string path = SlotPath();
    for (auto _ : state)
        if (!plat::WriteFileAtomic(path, file.data(), file.size())) state.SkipWithError("cannot write");
    plat::RemoveFile(path);
}
BENCHMARK(BM_SyncedWriteOfTheSlotBytes)->Unit(benchmark::kMillisecond);

void BM_SaveBusySlot(benchmark::State& state) {
    const SlotData slot = BusySlot();
    const std::string path = SlotPath();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<uint8_t> file = EncodeSlot(slot);
        if (!plat::WriteFileAtomic(path, file.data(), file.size())) state.SkipWithError("cannot write");
        bytes = file.size();
    }
    state.counters["slot_bytes"] = double(bytes);
    plat::RemoveFile(path);
}
BENCHMARK(BM_SaveBusySlot)->Unit(benchmark::kMillisecond);

void BM_LoadBusySlot(benchmark::State& state) {
    const std::string path = SlotPath();
    const std::vector<uint8_t> file = EncodeSlot(BusySlot());
    plat::WriteFileAtomic(path, file.data(), file.size());
    for (auto _ : state) {
        std::vector<uint8_t> bytes;
        SlotData slot;
        if (!plat::ReadWholeFile(path, bytes, kSlotFileMax) ||
            DecodeSlot(bytes.data(), bytes.size(), slot) != SlotDecode::Ok)
            state.SkipWithError("cannot read");
        benchmark::DoNotOptimize(slot);
    }
    plat::RemoveFile(path);
}
BENCHMARK(BM_LoadBusySlot)->Unit(benchmark::kMillisecond);

}  // namespace
