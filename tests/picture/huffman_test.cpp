/*
 * Checks the unpacker against bit strings written by hand, then against the packer. A packed file
 * is a 32-bit length, low byte first, then the tree and the codes as one bit stream, high bit
 * first. In the tree a 1 is an inner node followed by its two children and a 0 is a leaf followed
 * by 8 value bits. Success returns the unpacked length, damage -1.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/archive/huffman.h"
#include "fixtures.h"
#include "tools/common/huffpack.h"

namespace {

// Builds a packed file from a length and a string of '0'/'1' bits.
Bytes FromBits(uint32_t length, const std::string& bits) {
    Bytes out = {uint8_t(length), uint8_t(length >> 8), uint8_t(length >> 16), uint8_t(length >> 24)};
    for (size_t i = 0; i < bits.size(); i += 8) {
        uint8_t b = 0;
        // Missing bits of the last byte become 0: the nine bits 001000001 give 0x20, 0x80.
        for (size_t k = 0; k < 8; ++k) b = uint8_t(b << 1 | (i + k < bits.size() && bits[i + k] == '1'));
        out.push_back(b);
    }
    return out;
}

std::string ByteBits(uint8_t v) {
    std::string s;
    for (int i = 7; i >= 0; --i) s += char('0' + ((v >> i) & 1));
    return s;
}

}  // namespace

// A lone leaf has a code of no bits, so the length word alone decides how often it repeats.
TEST(Huffman, OneLeafTreeRepeatsItsValue) {
    Bytes packed = FromBits(5, "0" + ByteBits(0x41));
    Bytes out(8, 0);
    ASSERT_EQ(UnpackHuffman(packed.data(), packed.size(), out.data(), out.size()), 5);
    EXPECT_EQ(std::string(out.begin(), out.begin() + 5), "AAAAA");
    // The destination is larger than the length, and the byte after the output stays untouched.
    EXPECT_EQ(out[5], 0);
}

TEST(Huffman, TwoLeavesFollowTheBits) {
    // Root with children 'a' (code 0) and 'b' (code 1): "abba".
    Bytes packed = FromBits(4, "1" + ("0" + ByteBits('a')) + ("0" + ByteBits('b')) + "0110");
    Bytes out(4);
    ASSERT_EQ(UnpackHuffman(packed.data(), packed.size(), out.data(), out.size()), 4);
    EXPECT_EQ(std::string(out.begin(), out.end()), "abba");
}

TEST(Huffman, TheInnerNodeAfterNumber510IsALeafOfZero) {
    // 255 inner nodes down the first-child side use numbers 256-510; the
    // next 1 bit yields a leaf of 0 without value bits. Every second child
    // is a leaf 'x'. Code 0 x 255 reaches that 0; 0 x 254 then 1 reaches 'x'.
    std::string tree(255, '1');
    tree += "1";
    // Second children follow from the deepest node upwards; all hold 'x', so their order does not
    // matter.
    for (int i = 0; i < 255; ++i) tree += "0" + ByteBits('x');
    // The final 1 goes straight to the root's second child, the third value.
    std::string codes = std::string(255, '0') + std::string(254, '0') + "1" + "1";
    Bytes packed = FromBits(3, tree + codes);
    Bytes out(3);
    ASSERT_EQ(UnpackHuffman(packed.data(), packed.size(), out.data(), out.size()), 3);
    EXPECT_EQ(out, (Bytes{0, 'x', 'x'}));
}

TEST(Huffman, PackerRoundTrips) {
    std::vector<Bytes> inputs;
    inputs.push_back({});
    inputs.push_back({7});
    // One value repeated, the packer's side of the lone-leaf tree.
    inputs.push_back(Bytes(1000, 0x20));
    Bytes all;
    for (int r = 0; r < 3; ++r)
        for (int v = 0; v < 256; ++v) all.push_back(uint8_t(v));
    inputs.push_back(all);
    Bytes skewed;
    // Mostly 'e' and 't' with a few rare values, so code lengths differ widely.
    for (int i = 0; i < 20000; ++i) skewed.push_back(uint8_t(i % 97 == 0 ? i % 251 : (i % 5 ? 'e' : 't')));
    inputs.push_back(skewed);
    BgraPicture noise = TestPicture(64, 64, 3, 1);
    inputs.push_back(noise.pixels);
    for (const Bytes& in : inputs) {
        Bytes packed = PackHuffman(in.data(), in.size());
        // The spare byte gives the empty input a real destination; it is dropped before comparing.
        Bytes out(in.size() + 1, 0xEE);
        ASSERT_EQ(UnpackHuffman(packed.data(), packed.size(), out.data(), out.size()), int64_t(in.size()));
        out.pop_back();
        EXPECT_EQ(out, in);
    }
}

TEST(Huffman, DamagedFilesAreRefusedInsideTheirBuffers) {
    Bytes text(5000);
    for (size_t i = 0; i < text.size(); ++i) text[i] = uint8_t("the quick brown fox "[i % 20]);
    Bytes good = PackHuffman(text.data(), text.size());
    Bytes out(text.size());

    struct Case {
        const char* what;
        Bytes packed;
        size_t capacity;
    };
    Bytes truncated(good.begin(), good.end() - 1);
    // Leaves two bytes after the length. A tree of n leaves takes 10n - 1 bits, so even two leaves
    // need 19 and the cut falls inside the tree.
    Bytes treeOnly(good.begin(), good.begin() + 6);
    // More bytes than the codes give (the padding bits code at most 7).
    Bytes longer = good;
    uint32_t more = uint32_t(text.size() + 100);
    for (int i = 0; i < 4; ++i) longer[size_t(i)] = uint8_t(more >> (8 * i));
    std::vector<Case> cases = {
        {"no length word", Bytes{1, 0, 0}, out.size()},
        {"length only", Bytes{5, 0, 0, 0}, out.size()},
        {"tree cut short", FromBits(3, "1" + ("0" + ByteBits('a')) + "0"), out.size()},
        {"codes end early", truncated, out.size()},
        {"codes missing", treeOnly, out.size()},
        {"length beyond the codes", longer, longer.size() + out.size()},
        {"length beyond the destination", good, out.size() - 1},
    };
    for (const Case& c : cases) {
        // The overlong case gets extra capacity, so its refusal must come from running out of
        // codes, not of room.
        Bytes dst(c.capacity);
        EXPECT_EQ(UnpackHuffman(c.packed.data(), c.packed.size(), dst.data(), dst.size()), -1) << c.what;
    }
}
