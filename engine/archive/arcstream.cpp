#include "engine/archive/arcstream.h"

#include "platform/file.h"

void CArcStream::Attach(const plat::File* file, int64_t start, uint32_t size) {
    m_pFile = file;
    m_qwStart = start;
    m_qwSize = size;
    m_qwPos = 0;
}

void CArcStream::Detach() { Attach(nullptr, 0, 0); }

int64_t CArcStream::Read(void* dst, size_t n) {
    if (!m_pFile) return -1;
    int64_t left = m_qwSize - m_qwPos;
    if (static_cast<uint64_t>(left) < n) n = static_cast<size_t>(left);
    if (n == 0) return 0;
    // Positioned reads leave the shared handle's own position alone, so a
    // lookup on the same archive between two reads does not disturb us.
    int64_t got = m_pFile->ReadAt(m_qwStart + m_qwPos, dst, n);
    if (got < 0) return -1;
    m_qwPos += got;
    return got;
}

int64_t CArcStream::Seek(int64_t offset, int origin) {
    if (!m_pFile) return -1;
    int64_t base;
    switch (origin) {
        case kBegin: base = 0; break;
        case kCurrent: base = m_qwPos; break;
        case kEnd: base = m_qwSize; break;
        default: return -1;
    }
    // Checking the offset against the entry size first keeps the sum far
    // from overflowing whatever the caller passes.
    if (offset < -m_qwSize || offset > m_qwSize) return -1;
    int64_t target = base + offset;
    if (target < 0 || target > m_qwSize) return -1;
    m_qwPos = target;
    return m_qwPos;
}

int64_t CArcStream::Tell() const { return m_pFile ? m_qwPos : -1; }

int64_t CArcStream::Size() const { return m_pFile ? m_qwSize : -1; }
