/*
 * Reads the data chunk of a WAV stream in order, keeping just the count of bytes left; the read
 * position is worked out from that count, so resetting it rewinds.
 */
#include "engine/sound/wavreader.h"

#include <utility>

int CWavReader::Open(CEntryStream&& stream) {
    m_Stream = std::move(stream);
    if (!ParseRiffWave(m_Stream, m_Layout)) {
        Close();
        return 0;
    }
    Rewind();
    return 1;
}

size_t CWavReader::Read(uint8_t* dst, size_t n) {
    const size_t block = m_Layout.format.blockAlign ? m_Layout.format.blockAlign : 1;
    // With 4-byte frames a request for 10 bytes becomes 8.
    n = n / block * block;
    if (n > m_qwLeft) n = size_t(m_qwLeft);
    const uint64_t at = m_Layout.dataOffset + (m_Layout.dataSize - m_qwLeft);
    const int64_t got = m_Stream.ReadAt(at, dst, n);
    if (got <= 0) return 0;
    m_qwLeft -= uint64_t(got);
    return size_t(got);
}

void CWavReader::Close() {
    m_Stream.Close();
    m_Layout = WavLayout{};
    m_qwLeft = 0;
}
