// CArcStream: the read stream CArc::Seek hands out, bounded to one entry.
// Positions are byte offsets inside the entry, 0 to Size(); nothing before
// or after the entry can be read. The sound decoders drive it through their
// read, seek and tell callbacks.
#pragma once
#include <cstddef>
#include <cstdint>

namespace plat {
class File;
}

class CArc;

class CArcStream {
public:
    // Seek origins; the values are those of SEEK_SET, SEEK_CUR and SEEK_END.
    enum Origin { kBegin = 0, kCurrent = 1, kEnd = 2 };

    CArcStream() = default;
    CArcStream(const CArcStream&) = delete;
    CArcStream& operator=(const CArcStream&) = delete;

    // Reads up to n bytes at the current position and advances past them.
    // Returns the count read: fewer than n at the end of the entry (or of a
    // truncated archive file), 0 at the end; -1 when the archive was closed
    // or re-opened since Seek, or on a read error.
    int64_t Read(void* dst, size_t n);
    // Moves to `offset` bytes from the origin. The target must lie within
    // 0..Size(); otherwise nothing moves. Returns the new position or -1.
    int64_t Seek(int64_t offset, int origin);
    // Current position in the entry, or -1 when detached.
    int64_t Tell() const;
    // Entry size in bytes, or -1 when detached.
    int64_t Size() const;

private:
    friend class CArc;
    // The archive (which owns the stream and the file) points it at an
    // entry, and detaches it whenever the file handle goes away.
    void Attach(const plat::File* file, int64_t start, uint32_t size);
    void Detach();

    const plat::File* m_pFile = nullptr;
    int64_t m_qwStart = 0;  // file position of the entry's first byte
    int64_t m_qwSize = 0;
    int64_t m_qwPos = 0;    // relative to m_qwStart
};
