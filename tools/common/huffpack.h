// The Huffman packing read by the engine's UnpackHuffman, used for packed
// pictures (.cmp) and packed scripts alike.
//
// Layout: the unpacked length L as a 32-bit little-endian word, then a bit
// stream (most significant bit of each byte first): the code tree in
// pre-order (1 = inner node followed by its first and second child, 0 =
// leaf followed by its 8-bit value), then the code of every byte (0 = first
// child, 1 = second). Data with a single distinct byte value (or none) is a
// one-leaf tree and carries no code bits.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Packs `size` bytes (at most 4 GiB - 1).
std::vector<uint8_t> PackHuffman(const uint8_t* data, size_t size);
