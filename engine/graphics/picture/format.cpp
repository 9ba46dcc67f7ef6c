/*
 * Reads the bitmap header and the animation header straight from the file bytes and refuses values
 * that point outside the file. ReadPictureHeader comes first; for the animated kinds
 * ReadAnimHeader follows and walks the whole sequence table through FindSequence. The same
 * FindSequence later finds single sequences in a slot's copy of that table.
 */
#include "engine/graphics/picture/format.h"

bool IsKnownKind(int8_t kind) {
    switch (kind) {
    case kPictureStrip:
    case kPictureParts:
    case kPictureRunStrip:
    case kPicture8:
    case kPicture24:
    case kPicture32:
    case kPictureIndexRuns:
        return true;
    default:
        return false;
    }
}

bool ReadPictureHeader(const uint8_t* file, size_t size, PictureHeader& header) {
    if (!file || size < kPictureHeaderSize) return false;
    header.dataOffset = ReadLe32(file + 10);
    header.width = int32_t(ReadLe32(file + 18));
    header.height = int32_t(ReadLe32(file + 22));
    header.kind = int8_t(file[28]);
    return true;
}

bool ExtentFits(const PictureHeader& header) {
    // Widened to 64 bits before negating, since -2147483648 has no positive 32-bit counterpart.
    int64_t h = header.height < 0 ? -int64_t(header.height) : header.height;
    return header.width >= 1 && header.width <= kMaxPictureExtent && h >= 1 && h <= kMaxPictureExtent;
}

bool FindSequence(const uint8_t* table, size_t size, int k, SequenceView& seq) {
    size_t at = 0;
    for (int i = 0;; ++i) {
        if (size - at < 4) return false;
        uint16_t count = ReadLe16(table + at + 2);
        size_t bytes = 4 + 2 * size_t(count);
        // Tested before `at` moves, so `size - at` cannot wrap below zero. A sequence of 3 entries
        // takes 4 + 2 * 3 = 10 bytes, so the next one starts 10 bytes further on.
        if (bytes > size - at) return false;
        if (i == k) {
            seq.mode = table[at + 1];
            seq.count = count;
            seq.entries = table + at + 4;
            return true;
        }
        at += bytes;
    }
}

bool ReadAnimHeader(const uint8_t* file, size_t size, AnimHeader& anim) {
    if (!file || size < kAnimHeaderEnd) return false;
    anim.seqCount = ReadLe16(file + 56);
    anim.frameCount = ReadLe16(file + 58);
    anim.tableSize = ReadLe32(file + 62);
    anim.tableOffset = kAnimHeaderEnd + 4 * size_t(anim.frameCount);
    if (anim.frameCount == 0 || anim.seqCount == 0) return false;
    // The first test keeps the subtraction from wrapping and also puts the whole frame offset
    // array inside the file, which the FrameOffset calls below rely on.
    if (anim.tableOffset > size || anim.tableSize > size - anim.tableOffset) return false;
    const uint8_t* table = file + anim.tableOffset;
    for (int k = 0; k < anim.frameCount; ++k) {
        if (FrameOffset(file, k) >= size) return false;
    }
    // One walk over the table checks every sequence and its frame indexes.
    size_t at = 0;
    for (int s = 0; s < anim.seqCount; ++s) {
        SequenceView seq;
        if (!FindSequence(table + at, anim.tableSize - at, 0, seq)) return false;
        for (int i = 0; i < seq.count; ++i) {
            if (seq.Entry(i) >= anim.frameCount) return false;
        }
        at += 4 + 2 * size_t(seq.count);
    }
    return true;
}
