// CLipSync::Load on arbitrary voice companion blocks, then a walk through
// the voice's time.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/sprite/lipsync.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> block(data, data + size);  // exact size: overreads are caught
    CLipSync lip;
    if (!lip.Load(block.data(), block.size())) return 0;
    if (lip.Pauses() > CLipSync::kMaxPauses) __builtin_trap();
    lip.Start(0xFFFFF000u);
    for (uint32_t t = 0; t < 70000; t += 997) lip.Speaking(0xFFFFF000u + t);
    return 0;
}
