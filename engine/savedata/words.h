// The word stream of the save files: 32-bit little-endian words, tags of
// up to three letters stored as a word, fixed-size texts and padded texts
// (the bytes, a NUL, zeros up to the next word).
//
// The reader never reads past its buffer: every read reports whether the
// data was there, and a failed read leaves the reader failed for good, so
// a decoder checks Ok() once at the end of a block.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CWordWriter {
public:
    void Word(int32_t v);
    // `n` bytes: the text cut to n - 1 bytes, a NUL, zeros.
    void Fixed(std::string_view text, size_t n);
    // Up to the text's first NUL.
    void Padded(std::string_view text);
    // Every byte of `bytes` (zeros included), then zeros to the next word.
    void PaddedBytes(std::string_view bytes, size_t words);
    void Tag(const char* tag);
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }
    std::vector<uint8_t>& Bytes() { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
};

class CWordReader {
public:
    CWordReader(const uint8_t* data, size_t size) : m_pData(data), m_nSize(size) {}

    bool Ok() const { return m_bOk; }
    bool AtEnd() const { return m_nPos >= m_nSize; }
    size_t Position() const { return m_nPos; }
    size_t Remaining() const { return m_nPos < m_nSize ? m_nSize - m_nPos : 0; }

    int32_t Word();
    // Fixed text of `n` bytes; fails when it holds no NUL.
    std::string Fixed(size_t n);
    // Padded text; fails without a NUL before the end of the data.
    std::string Padded();
    // True (and the tag consumed) when the NUL-terminated text at the
    // current word is `tag`; nothing is consumed otherwise.
    bool TakeTag(const char* tag);
    bool PeekTag(const char* tag) const;
    // Skips `n` words.
    void Skip(size_t words);

private:
    const uint8_t* m_pData;
    size_t m_nSize;
    size_t m_nPos = 0;
    bool m_bOk = true;
};

// The word of a tag ("STK" -> 'S' | 'T' << 8 | 'K' << 16).
int32_t TagWord(const char* tag);
