// CWavReader: one channel's WAV stream: the data chunk of a file found by
// the RIFF reader, read in order and rewound for looping.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/sound/entrystream.h"
#include "engine/sound/riffreader.h"

class CWavReader {
public:
    // Takes the stream over; 1 when it is a sound WAVE file, else 0 (the
    // stream closed).
    int Open(CEntryStream&& stream);
    bool IsOpen() const { return m_Stream.IsOpen(); }
    const WavFormat& Format() const { return m_Layout.format; }
    // Up to n bytes of the data chunk (whole frames); the count copied.
    size_t Read(uint8_t* dst, size_t n);
    // Back to the first sample.
    void Rewind() { m_qwLeft = m_Layout.dataSize; }
    void Close();

private:
    CEntryStream m_Stream;
    WavLayout m_Layout;
    uint64_t m_qwLeft = 0;
};
