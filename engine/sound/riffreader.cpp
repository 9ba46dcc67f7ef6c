/*
 * Locates the format record and the sample bytes of a WAVE file by reading only chunk headers and
 * the format chunk; the samples themselves stay unread. ParseRiffWave checks the 12-byte file
 * header, takes the end of the RIFF chunk as the limit and runs FindChunk twice from offset 12, so
 * "fmt " and "data" may come in either order. A false from a helper becomes a 0 result, and `out`
 * may by then hold the format.
 */
#include "engine/sound/riffreader.h"

#include <cstring>

namespace {

uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

bool ReadExact(const IByteSource& f, uint64_t offset, void* dst, size_t n) {
    return f.ReadAt(offset, dst, n) == int64_t(n);
}

// Finds chunk `id` among the chunks from `from` to `end`; its body offset
// and size, the body lying wholly before `end`.
bool FindChunk(const IByteSource& f, uint64_t from, uint64_t end, const char* id, uint64_t& body, uint64_t& size) {
    uint64_t at = from;
    while (at + 8 <= end) {
        uint8_t head[8];
        if (!ReadExact(f, at, head, 8)) return false;
        const uint64_t n = Le32(head + 4);
        // The loop condition guarantees at + 8 <= end, so this subtraction cannot wrap.
        if (n > end - at - 8) return false;  // runs past its container
        if (std::memcmp(head, id, 4) == 0) {
            body = at + 8;
            size = n;
            return true;
        }
        // An odd body is followed by a pad byte that its size does not count: n = 5 moves on by
        // 14.
        at += 8 + n + (n & 1);
    }
    return false;
}

bool ReadFormat(const IByteSource& f, uint64_t body, uint64_t size, WavFormat& fmt) {
    if (size < 16) return false;
    uint8_t head[18] = {};
    if (!ReadExact(f, body, head, 16)) return false;
    fmt.tag = Le16(head);
    fmt.channels = Le16(head + 2);
    fmt.rate = Le32(head + 4);
    fmt.bytesPerSecond = Le32(head + 8);
    fmt.blockAlign = Le16(head + 12);
    fmt.bitsPerSample = Le16(head + 14);
    uint16_t extra = 0;
    if (fmt.tag != 1) {
        if (size < 18 || !ReadExact(f, body + 16, head + 16, 2)) return false;
        extra = Le16(head + 16);
        if (extra > size - 18) return false;
    }
    // For tag 1, bytes 16 and 17 are still the zeros `head` started with, whatever follows in the
    // chunk.
    fmt.record.assign(head, head + 18);
    fmt.record[16] = uint8_t(extra);
    fmt.record[17] = uint8_t(extra >> 8);
    if (extra) {
        fmt.record.resize(18 + size_t(extra));
        if (!ReadExact(f, body + 18, fmt.record.data() + 18, extra)) return false;
    }
    return true;
}

}  // namespace

int ParseRiffWave(const IByteSource& file, WavLayout& out) {
    out = WavLayout{};
    const uint64_t length = file.Length();
    uint8_t head[12];
    if (length < 12 || !ReadExact(file, 0, head, 12)) return 0;
    if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) return 0;
    const uint64_t riffSize = Le32(head + 4);
    // The RIFF size counts from byte 8, so it includes the four bytes of "WAVE".
    if (riffSize < 4 || riffSize > length - 8) return 0;
    const uint64_t end = 8 + riffSize;
    uint64_t body = 0, size = 0;
    if (!FindChunk(file, 12, end, "fmt ", body, size) || !ReadFormat(file, body, size, out.format)) return 0;
    if (!FindChunk(file, 12, end, "data", body, size)) return 0;
    out.dataOffset = body;
    out.dataSize = size;
    return 1;
}
