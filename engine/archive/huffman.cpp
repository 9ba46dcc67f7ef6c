#include "engine/archive/huffman.h"

#include <cstring>

namespace {

// Inner nodes are numbered from 256 so that a child value below 256 is a
// leaf (the byte itself); at most 255 of them fit below 511.
constexpr int kFirstInner = 256;
constexpr int kNodeLimit = 511;
// Codes are looked up this many bits at a time; longer codes continue bit
// by bit from the node the table reached.
constexpr int kTableBits = 12;
constexpr uint32_t kTableSize = 1u << kTableBits;

// Reads bits most significant first through a 64-bit window. Bits past
// the end read as 0 so that the table lookup may peek ahead; whether they
// were really consumed is checked against the bit count afterwards.
class CBitReader {
public:
    CBitReader(const uint8_t* data, size_t size) : m_pData(data), m_nSize(size), m_nBits(uint64_t(size) * 8) {}

    // Keeps at least 57 bits in the window.
    void Refill() {
        if (m_nCount > 56) return;
        if (m_nSize >= 8 && m_nNext <= m_nSize - 8) {
            const uint8_t* q = m_pData + m_nNext;
            uint64_t v = uint64_t(q[0]) << 56 | uint64_t(q[1]) << 48 | uint64_t(q[2]) << 40 | uint64_t(q[3]) << 32 |
                         uint64_t(q[4]) << 24 | uint64_t(q[5]) << 16 | uint64_t(q[6]) << 8 | uint64_t(q[7]);
            // Bits of a byte only partly taken come in again with the next
            // load at the same place, so OR-ing them twice changes nothing.
            m_Window |= v >> m_nCount;
            int take = (63 - m_nCount) >> 3;
            m_nNext += size_t(take);
            m_nCount += take * 8;
            return;
        }
        while (m_nCount <= 56) {
            uint64_t b = m_nNext < m_nSize ? m_pData[m_nNext] : 0;
            ++m_nNext;
            m_Window |= b << (56 - m_nCount);
            m_nCount += 8;
        }
    }
    // The next n bits (n <= 32) without taking them; Refill first.
    uint32_t Peek(int n) const { return uint32_t(m_Window >> (64 - n)); }
    void Skip(int n) {
        m_Window <<= n;
        m_nCount -= n;
        m_nUsed += uint64_t(n);
    }
    int Bit() {
        if (m_nCount == 0) Refill();
        int b = int(m_Window >> 63);
        Skip(1);
        return b;
    }
    bool Overrun() const { return m_nUsed > m_nBits; }
    int Count() const { return m_nCount; }

private:
    const uint8_t* m_pData;
    size_t m_nSize;
    uint64_t m_nBits;
    size_t m_nNext = 0;  // next byte to load
    uint64_t m_Window = 0;
    int m_nCount = 0;  // valid bits in the window
    uint64_t m_nUsed = 0;
};

struct CTree {
    uint16_t left[kNodeLimit];
    uint16_t right[kNodeLimit];
    int next = kFirstInner;
};

// Pre-order: 1 = inner node (first child, then second), 0 = leaf + 8 bits.
// Depth is bounded by the 255 inner nodes, so recursion stays shallow.
int ReadNode(CBitReader& bits, CTree& tree) {
    if (bits.Bit()) {
        if (tree.next >= kNodeLimit) return 0;  // no number left: a leaf of 0
        int n = tree.next++;
        tree.left[n] = uint16_t(ReadNode(bits, tree));
        tree.right[n] = uint16_t(ReadNode(bits, tree));
        return n;
    }
    int v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 1) | bits.Bit();
    return v;
}

// For every kTableBits-bit prefix: the node reached (a leaf value or an
// inner node) and how many bits it took; and the whole codes it holds, up
// to kRunBytes of them, with their bits together (a count of 0 when even
// the first code is longer). Picture data has short codes, so one lookup
// mostly gives two to four bytes.
constexpr int kRunBytes = 4;
struct CLookup {
    uint16_t node[kTableSize];
    uint8_t length[kTableSize];
    uint8_t run[kTableSize][kRunBytes];
    uint8_t runCount[kTableSize];
    uint8_t runBits[kTableSize];
};

// Fills the entries of every prefix that starts with the `depth` bits of
// `code`: a leaf or the node reached at the table's depth ends the walk.
void FillLookup(const CTree& tree, int node, uint32_t code, int depth, CLookup& table) {
    if (node >= kFirstInner && depth < kTableBits) {
        FillLookup(tree, tree.left[node], code << 1, depth + 1, table);
        FillLookup(tree, tree.right[node], code << 1 | 1, depth + 1, table);
        return;
    }
    uint32_t first = code << (kTableBits - depth);
    uint32_t count = 1u << (kTableBits - depth);
    for (uint32_t i = 0; i < count; ++i) {
        table.node[first + i] = uint16_t(node);
        table.length[first + i] = uint8_t(depth);
    }
}

// After a leaf, the bits left in the prefix (shifted up, zeros after) name
// the next code through their own entry when that code fits in them.
void FillRuns(CLookup& table) {
    for (uint32_t p = 0; p < kTableSize; ++p) {
        int count = 0, used = 0;
        while (count < kRunBytes) {
            uint32_t rest = (p << used) & (kTableSize - 1);
            if (table.node[rest] >= kFirstInner || table.length[rest] > kTableBits - used) break;
            table.run[p][count++] = uint8_t(table.node[rest]);
            used += table.length[rest];
        }
        table.runCount[p] = uint8_t(count);
        table.runBits[p] = uint8_t(used);
    }
}

}  // namespace

int64_t UnpackHuffman(const uint8_t* src, size_t srcSize, uint8_t* dst, size_t dstCapacity) {
    if (!src || srcSize < 4) return -1;
    uint32_t length = uint32_t(src[0]) | uint32_t(src[1]) << 8 | uint32_t(src[2]) << 16 | uint32_t(src[3]) << 24;
    if (length > dstCapacity || (length > 0 && !dst)) return -1;

    CBitReader bits(src + 4, srcSize - 4);
    CTree tree;
    std::memset(tree.left, 0, sizeof tree.left);
    std::memset(tree.right, 0, sizeof tree.right);
    int root = ReadNode(bits, tree);
    if (bits.Overrun()) return -1;

    if (root < kFirstInner) {
        // A single leaf: no code bits follow.
        if (length > 0) std::memset(dst, root, length);
        return length;
    }

    CLookup table;
    FillLookup(tree, root, 0, 0, table);
    FillRuns(table);
    // A private copy of the reader whose address never escapes, so that its
    // window stays in registers.
    CBitReader codes = bits;
    uint32_t i = 0;
    while (i < length) {
        // One refill serves several codes.
        if (codes.Count() < kTableBits) codes.Refill();
        uint32_t prefix = codes.Peek(kTableBits);
        // A run is stored whole (its unused bytes are overwritten next), so
        // only where all four bytes still belong to the output.
        if (table.runCount[prefix] && length - i >= uint32_t(kRunBytes)) {
            std::memcpy(dst + i, table.run[prefix], kRunBytes);
            i += table.runCount[prefix];
            codes.Skip(table.runBits[prefix]);
            continue;
        }
        int node = table.node[prefix];
        codes.Skip(table.length[prefix]);
        while (node >= kFirstInner) node = codes.Bit() ? tree.right[node] : tree.left[node];
        dst[i++] = uint8_t(node);
    }
    // Past the end the reader gives zero bits, so the loop always ends
    // within `dst`; codes that ran past the data are refused here, once.
    if (codes.Overrun()) return -1;
    return length;
}
