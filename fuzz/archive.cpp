// Fuzz target: CArc on arbitrary bytes written to a file, then lookups,
// whole reads, stream reads and stream seeks of every entry it lists.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/archive/arc.h"

namespace {

// One input file per fuzzing process, removed when the process ends.
struct InputFile {
    std::string path;
    InputFile() {
        std::random_device rd;
        path = (std::filesystem::temp_directory_path() / ("fuzz_archive_" + std::to_string(rd()) + ".aos")).string();
    }
    ~InputFile() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
};

void Exercise(CArc& arc, const std::string& name, int i) {
    arc.Find(name);
    int64_t size = arc.SizeOf(name);
    // Exact capacity for small entries, a too-small one for the rest.
    size_t capacity = (size >= 0 && size <= (1 << 16)) ? static_cast<size_t>(size) : 64;
    std::vector<uint8_t> buf(capacity + 1);
    arc.Read(name, buf.data(), capacity);
    CArcStream* s = arc.Seek(name);
    if (!s) return;
    uint8_t block[512];
    while (s->Read(block, sizeof block) > 0) {
    }
    s->Seek(-static_cast<int64_t>(i) - 1, CArcStream::kEnd);
    s->Read(block, 7);
    s->Seek(i, CArcStream::kBegin);
    s->Seek(3, CArcStream::kCurrent);
    s->Tell();
    s->Read(block, sizeof block);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static InputFile input;
    {
        std::ofstream os(input.path, std::ios::binary | std::ios::trunc);
        os.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CArc arc;
    if (!arc.Open(input.path, 0)) return 0;
    std::vector<std::string> names;
    ArcEntry e;
    for (int i = 0; i < 64 && arc.EntryAt(i, &e); ++i) names.emplace_back(e.name);
    for (size_t i = 0; i < names.size(); ++i) Exercise(arc, names[i], static_cast<int>(i));
    for (const char* name : {"START.SCR", "", "\x83\x41", "a"}) Exercise(arc, name, 0);
    arc.Close();
    arc.Find(names.empty() ? "x" : names[0]);
    if (arc.Reopen() && !names.empty()) Exercise(arc, names.back(), 1);
    return 0;
}
