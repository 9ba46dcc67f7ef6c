// The two large read buffers, allocated once by the engine core and shared
// by every reader of pictures and packed files.
#pragma once
#include <cstddef>
#include <cstdint>

// 64 pictures of 1280 x 720 x 4 plus 2,048: every picture file and every
// unpacked file lands here.
constexpr size_t kImageReadBufferSize = 235931648;
// Packed files before unpacking; it also holds the script text.
constexpr size_t kPackedReadBufferSize = 4194304;

struct ReadBuffers {
    uint8_t* image = nullptr;
    size_t imageSize = 0;
    uint8_t* packed = nullptr;
    size_t packedSize = 0;
};
