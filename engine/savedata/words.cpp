/*
 * Writes and reads the word stream of the save files. The writer appends to one byte vector,
 * growing it with zeros first so that padding needs no step of its own. The reader moves a
 * position through a buffer it does not own, and after a failed read the later ones return zero or
 * empty text. A tag that does not match is no failure, so decoders can probe for optional blocks.
 */
#include "engine/savedata/words.h"

#include <cstring>

void CWordWriter::Word(int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    uint8_t b[4] = {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
    m_Bytes.insert(m_Bytes.end(), b, b + 4);
}

// `n` must be at least 1, since n - 1 would wrap. With n = 4, "ABCDE" is stored as "ABC" and a
// NUL.
void CWordWriter::Fixed(std::string_view text, size_t n) {
    size_t len = text.size() < n ? text.size() : n - 1;
    if (size_t nul = text.find('\0'); nul < len) len = nul;
    size_t at = m_Bytes.size();
    m_Bytes.resize(at + n, 0);
    std::memcpy(m_Bytes.data() + at, text.data(), len);
}

void CWordWriter::Padded(std::string_view text) {
    if (size_t nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
    // Leaves room for the NUL: 3 bytes take one word, 4 bytes take two.
    size_t words = (text.size() + 4) / 4;
    size_t at = m_Bytes.size();
    m_Bytes.resize(at + words * 4, 0);
    std::memcpy(m_Bytes.data() + at, text.data(), text.size());
}

void CWordWriter::PaddedBytes(std::string_view bytes, size_t words) {
    size_t at = m_Bytes.size();
    m_Bytes.resize(at + words * 4, 0);
    std::memcpy(m_Bytes.data() + at, bytes.data(), bytes.size() < words * 4 ? bytes.size() : words * 4);
}

void CWordWriter::Tag(const char* tag) { Word(TagWord(tag)); }

int32_t TagWord(const char* tag) {
    uint32_t w = 0;
    // Stops at the NUL, so a short tag leaves its upper bytes zero.
    for (int i = 0; i < 4 && tag[i]; ++i) w |= uint32_t(uint8_t(tag[i])) << (8 * i);
    return static_cast<int32_t>(w);
}

int32_t CWordReader::Word() {
    if (!m_bOk || m_nSize - m_nPos < 4 || m_nPos > m_nSize) {
        m_bOk = false;
        return 0;
    }
    const uint8_t* p = m_pData + m_nPos;
    m_nPos += 4;
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

std::string CWordReader::Fixed(size_t n) {
    if (!m_bOk || Remaining() < n) {
        m_bOk = false;
        return {};
    }
    const char* p = reinterpret_cast<const char*>(m_pData + m_nPos);
    const void* nul = std::memchr(p, 0, n);
    m_nPos += n;
    if (!nul) {
        m_bOk = false;
        return {};
    }
    return std::string(p, static_cast<const char*>(nul) - p);
}

std::string CWordReader::Padded() {
    if (!m_bOk) return {};
    const char* p = reinterpret_cast<const char*>(m_pData + m_nPos);
    const void* nul = std::memchr(p, 0, Remaining());
    if (!nul) {
        m_bOk = false;
        return {};
    }
    size_t len = static_cast<const char*>(nul) - p;
    size_t bytes = (len + 4) / 4 * 4;
    // The NUL may lie inside the data while its padding is cut off; that fails too.
    if (bytes > Remaining()) {
        m_bOk = false;
        return {};
    }
    m_nPos += bytes;
    return std::string(p, len);
}

bool CWordReader::PeekTag(const char* tag) const {
    if (!m_bOk || Remaining() < 4) return false;
    return static_cast<int32_t>(uint32_t(m_pData[m_nPos]) | uint32_t(m_pData[m_nPos + 1]) << 8 |
                                uint32_t(m_pData[m_nPos + 2]) << 16 | uint32_t(m_pData[m_nPos + 3]) << 24) ==
           TagWord(tag);
}

bool CWordReader::TakeTag(const char* tag) {
    if (!PeekTag(tag)) return false;
    m_nPos += 4;
    return true;
}

void CWordReader::Skip(size_t words) {
    if (!m_bOk || Remaining() < words * 4) {
        m_bOk = false;
        return;
    }
    m_nPos += words * 4;
}
