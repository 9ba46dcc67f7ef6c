/*
 * Packs bytes with a Huffman code built from their own frequencies. PackHuffman counts the bytes,
 * merges the two lightest nodes until one root is left, writes the tree with WriteNode and then
 * the code of each input byte. AssignCodes walks the same tree, so its codes match the tree a
 * reader rebuilds. Tree and codes go through one CBitWriter and follow each other without
 * alignment.
 */
#include "tools/common/huffpack.h"

#include <array>
#include <queue>
#include <utility>

namespace {

class CBitWriter {
public:
    explicit CBitWriter(std::vector<uint8_t>& out) : m_Out(out) {}
    // Sends the low count bits, highest first; bits above them are ignored.
    void Put(uint64_t bits, int count) {
        for (int i = count - 1; i >= 0; --i) {
            m_nByte = uint8_t(m_nByte << 1 | ((bits >> i) & 1));
            if (++m_nFill == 8) {
                m_Out.push_back(m_nByte);
                m_nByte = 0;
                m_nFill = 0;
            }
        }
    }
    void Flush() {
        // Fills the last byte with zero bits; without this call up to 7 pending bits would be
        // lost.
        if (m_nFill) Put(0, 8 - m_nFill);
    }

private:
    std::vector<uint8_t>& m_Out;
    uint8_t m_nByte = 0;
    int m_nFill = 0;
};

// Nodes 0-255 are leaves (the byte values); inner nodes follow.
struct Tree {
    std::vector<std::pair<int, int>> children;  // of inner node 256 + i
};

void WriteNode(const Tree& tree, int node, CBitWriter& bits) {
    if (node < 256) {
        bits.Put(0, 1);
        bits.Put(uint64_t(node), 8);
        return;
    }
    bits.Put(1, 1);
    const auto& c = tree.children[size_t(node - 256)];
    WriteNode(tree, c.first, bits);
    WriteNode(tree, c.second, bits);
}

// Codes of every leaf below `node` (a Huffman tree over 2^32 bytes is at
// most about 46 levels deep, so 64 bits hold any code).
void AssignCodes(const Tree& tree, int node, uint64_t code, int length, std::array<uint64_t, 256>& codes,
                 std::array<int, 256>& lengths) {
    if (node < 256) {
        codes[size_t(node)] = code;
        lengths[size_t(node)] = length;
        return;
    }
    const auto& c = tree.children[size_t(node - 256)];
    AssignCodes(tree, c.first, code << 1, length + 1, codes, lengths);
    AssignCodes(tree, c.second, code << 1 | 1, length + 1, codes, lengths);
}

}  // namespace

std::vector<uint8_t> PackHuffman(const uint8_t* data, size_t size) {
    std::array<uint64_t, 256> counts{};
    for (size_t i = 0; i < size; ++i) ++counts[data[i]];

    std::vector<uint8_t> out;
    uint32_t length = uint32_t(size);
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(length >> (8 * i)));
    CBitWriter bits(out);

    // Lowest weight first; ties go to the node made first, so the output
    // depends only on the data.
    using Item = std::pair<uint64_t, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
    for (int v = 0; v < 256; ++v) {
        if (counts[size_t(v)]) queue.push({counts[size_t(v)], v});
    }
    // There is no pair to merge, so the output is 4 length bytes and a 9-bit leaf padded to 2
    // bytes. Empty input gets a leaf of value 0, and its length word of 0 says that no byte
    // follows.
    if (queue.size() < 2) {
        int only = queue.empty() ? 0 : queue.top().second;
        WriteNode(Tree{}, only, bits);
        bits.Flush();
        return out;
    }
    Tree tree;
    while (queue.size() > 1) {
        Item a = queue.top();
        queue.pop();
        Item b = queue.top();
        queue.pop();
        // Example: for the bytes 65 65 66 the lighter 66 becomes the first child (code 0) and 65
        // the second (code 1). The tree takes 1 + 9 + 9 bits and the codes 1 1 0 three more: 22
        // bits, 3 bytes after Flush.
        tree.children.push_back({a.second, b.second});
        // The number must match the node's place in children, because WriteNode and AssignCodes
        // subtract 256 to find it.
        queue.push({a.first + b.first, 256 + int(tree.children.size()) - 1});
    }
    int root = queue.top().second;
    WriteNode(tree, root, bits);
    std::array<uint64_t, 256> codes{};
    std::array<int, 256> lengths{};
    AssignCodes(tree, root, 0, 0, codes, lengths);
    for (size_t i = 0; i < size; ++i) bits.Put(codes[data[i]], lengths[data[i]]);
    bits.Flush();
    return out;
}
