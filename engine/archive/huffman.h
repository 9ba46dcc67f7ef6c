// The Huffman packing shared by pictures (.cmp) and packed scripts.
#pragma once
#include <cstddef>
#include <cstdint>

// Unpacks the packed file `src` (srcSize bytes, starting with its length
// word) into `dst`, which holds dstCapacity bytes. Returns the unpacked
// length L, or -1 when the file is damaged: it ends before L bytes are
// produced, its tree is malformed, or L exceeds dstCapacity. Never reads or
// writes outside the two buffers.
int64_t UnpackHuffman(const uint8_t* src, size_t srcSize, uint8_t* dst, size_t dstCapacity);
