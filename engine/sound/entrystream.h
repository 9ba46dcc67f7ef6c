// CEntryStream: a read stream over one byte range of a file: a whole loose
// file, or one entry of an archive read through a handle of the stream's
// own. Reads are positioned (the handle's own offset is never used), so
// several channels may stream entries of one archive at once, and nothing
// before or after the range can be read.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/file.h"

class CArc;

// Positioned reads of a byte range: what the WAV parser reads through.
class IByteSource {
public:
    virtual ~IByteSource() = default;
    virtual uint64_t Length() const = 0;
    // Up to n bytes at `offset` (from the range's start); the count read,
    // 0 past the end, -1 on error.
    virtual int64_t ReadAt(uint64_t offset, void* dst, size_t n) const = 0;
};

class CEntryStream final : public IByteSource {
public:
    // Seek origins, as the decoder's callbacks pass them.
    enum Origin { kBegin = 0, kCurrent = 1, kEnd = 2 };

    // The whole file at `path`; false when it cannot be opened.
    bool OpenFile(std::string_view path);
    // The entry `name` of `archive`, read from the archive file at
    // `archivePath`; false when the entry or the file is missing.
    bool OpenEntry(CArc& archive, std::string_view archivePath, std::string_view name);
    void Close();
    bool IsOpen() const { return m_File.IsOpen(); }

    uint64_t Length() const override { return m_qwLength; }
    int64_t ReadAt(uint64_t offset, void* dst, size_t n) const override;

    // The decoder's callbacks: read whole elements at the position and
    // advance (the count of elements, as fread gives); move
    // (any origin but the three gives -1, as does a target outside the
    // range); where the position is.
    size_t Read(void* dst, size_t size, size_t count);
    int Seek(int64_t offset, int origin);
    int64_t Tell() const { return int64_t(m_qwPosition); }

private:
    plat::File m_File;
    uint64_t m_qwBase = 0;
    uint64_t m_qwLength = 0;
    uint64_t m_qwPosition = 0;
};
