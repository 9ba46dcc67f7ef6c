/*
 * Serves one byte range of a file, either a whole loose file or one archive entry, as if it were a
 * file of its own. The open calls set the range's base and length, Read and Seek move a position
 * inside it, and ReadAt turns range offsets into file offsets for both callers and Read.
 */
#include "engine/sound/entrystream.h"

#include "engine/archive/arc.h"

bool CEntryStream::OpenFile(std::string_view path) {
    Close();
    if (!m_File.OpenRead(path)) return false;
    const int64_t size = m_File.Size();
    if (size < 0) {
        Close();
        return false;
    }
    m_qwLength = uint64_t(size);
    return true;
}

bool CEntryStream::OpenEntry(CArc& archive, std::string_view archivePath, std::string_view name) {
    Close();
    const int index = archive.Find(name);
    ArcEntry entry{};
    // The archive file is opened last, so a missing entry leaves the stream closed with length 0.
    if (index < 0 || !archive.EntryAt(index, &entry) || !m_File.OpenRead(archivePath)) return false;
    m_qwBase = entry.position;
    m_qwLength = entry.size;
    return true;
}

void CEntryStream::Close() {
    m_File.Close();
    m_qwBase = m_qwLength = m_qwPosition = 0;
}

int64_t CEntryStream::ReadAt(uint64_t offset, void* dst, size_t n) const {
    if (!m_File.IsOpen()) return -1;
    if (offset >= m_qwLength) return 0;
    // Comparing with the remainder avoids overflow in offset + n: length 100, offset 90 and n 20
    // give 10.
    if (n > m_qwLength - offset) n = size_t(m_qwLength - offset);
    return m_File.ReadAt(int64_t(m_qwBase + offset), dst, n);
}

size_t CEntryStream::Read(void* dst, size_t size, size_t count) {
    if (size == 0) return 0;
    // Whole elements only, never past the end of the range.
    const uint64_t left = m_qwLength - m_qwPosition;
    // Dividing keeps count * size from overflowing; 10 bytes left with size 4 allow 2 elements.
    if (count > left / size) count = size_t(left / size);
    const int64_t got = ReadAt(m_qwPosition, dst, count * size);
    if (got <= 0) return 0;
    m_qwPosition += uint64_t(got);
    return size_t(got) / size;
}

int CEntryStream::Seek(int64_t offset, int origin) {
    int64_t base;
    switch (origin) {
    case kBegin: base = 0; break;
    case kCurrent: base = int64_t(m_qwPosition); break;
    case kEnd: base = int64_t(m_qwLength); break;
    default: return -1;
    }
    const int64_t length = int64_t(m_qwLength);
    // Bounding the offset first keeps base + offset from overflowing.
    if (offset < -length || offset > length) return -1;
    const int64_t target = base + offset;
    if (target < 0 || target > length) return -1;
    m_qwPosition = uint64_t(target);
    return 0;
}
