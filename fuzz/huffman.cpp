// UnpackHuffman on arbitrary packed files and destination sizes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/archive/huffman.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The first two bytes choose the destination's capacity (up to 64 KiB),
    // so lengths both within and beyond it are tried.
    size_t capacity = size_t(data[0]) | size_t(data[1]) << 8;
    std::vector<uint8_t> src(data + 2, data + size);  // exact size: overreads are caught
    std::vector<uint8_t> dst(capacity);
    int64_t n = UnpackHuffman(src.data(), src.size(), dst.data(), dst.size());
    if (n > int64_t(capacity)) __builtin_trap();
    return 0;
}
