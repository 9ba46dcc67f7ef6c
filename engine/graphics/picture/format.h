// The picture file format: a Windows bitmap header whose bit-count byte
// chooses the kind, optionally followed by an animation header and a
// sequence table. These routines read and check the headers; the decoders
// of each kind live in plain.cpp, strip.cpp and parts.cpp.
#pragma once
#include <cstddef>
#include <cstdint>

enum PictureKind : int8_t {
    kPictureStrip = 1,       // frame strip: frame 0 plain 24-bit, the rest AlphaRun
    kPictureParts = 2,       // part animation
    kPictureRunStrip = 3,    // frame strip, every frame AlphaRun
    kPicture8 = 8,           // 8-bit indexes and a palette
    kPicture24 = 24,         // plain 24-bit colour
    kPicture32 = 32,         // one colour AlphaRun stream
    kPictureIndexRuns = -8,  // one index AlphaRun stream and a palette
};

constexpr size_t kPictureHeaderSize = 54;
constexpr size_t kPaletteOffset = 54;
constexpr size_t kPaletteSize = 1024;
constexpr size_t kAnimHeaderEnd = 66;  // the frame offsets start here
// The slot keeps width and height in 16 bits.
constexpr int32_t kMaxPictureExtent = 65535;

struct PictureHeader {
    uint32_t dataOffset = 0;  // pixel data of kinds 8, 24, 32, -8
    int32_t width = 0;
    int32_t height = 0;  // negative: rows stored top-down
    int8_t kind = 0;
};

struct AnimHeader {
    uint16_t seqCount = 0;  // for kind 2 also the number of part groups
    uint16_t frameCount = 0;
    uint32_t tableSize = 0;
    size_t tableOffset = 0;  // 66 + 4 x frame count
};

// One sequence of a SequenceTable: a play-mode byte (2 follows the voice)
// and `count` 16-bit frame indexes.
struct SequenceView {
    uint8_t mode = 0;
    uint16_t count = 0;
    const uint8_t* entries = nullptr;
    uint16_t Entry(int i) const { return uint16_t(entries[2 * i] | entries[2 * i + 1] << 8); }
};

inline uint16_t ReadLe16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
inline uint32_t ReadLe32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

bool IsKnownKind(int8_t kind);

// Reads the header fields; false when the file is shorter than the header.
bool ReadPictureHeader(const uint8_t* file, size_t size, PictureHeader& header);

// Width and height usable for decoding: 1 to 65535 each (height as its
// absolute value).
bool ExtentFits(const PictureHeader& header);

// Reads the animation header of kinds 1, 2 and 3 and checks that the frame
// offsets and the sequence table lie in the file, that the table holds the
// announced sequences and that every frame index they list exists. At
// least one frame and one sequence are needed.
bool ReadAnimHeader(const uint8_t* file, size_t size, AnimHeader& anim);

// Offset of frame k from the start of the file (anim header already read).
inline uint32_t FrameOffset(const uint8_t* file, int k) { return ReadLe32(file + kAnimHeaderEnd + 4 * size_t(k)); }

// Sequence k of a table of `size` bytes (found by skipping k sequences);
// false when it does not lie inside the table.
bool FindSequence(const uint8_t* table, size_t size, int k, SequenceView& seq);
