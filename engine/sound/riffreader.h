// The bounded RIFF WAVE reader: finds the format record and the data chunk
// of a WAV file. Every chunk size is checked against its enclosing chunk
// and the file, so a damaged file is refused rather than read past its end.
//
// A file is "RIFF" <size> "WAVE" followed by chunks (<id> <size> <bytes>,
// padded to an even length). The "fmt " chunk must be at least 16 bytes:
// tag, channels, rate, bytes per second, block alignment, bits. A PCM
// file (tag 1) gets a record of those 16 bytes and an extra size of 0; any
// other tag reads a 16-bit extra size and that many extra bytes, all
// inside the chunk. The "data" chunk holds the samples.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/sound/entrystream.h"

struct WavFormat {
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint32_t bytesPerSecond = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    // The whole format record as the file gives it: 18 bytes for PCM,
    // 18 + extra for other tags.
    std::vector<uint8_t> record;
};

struct WavLayout {
    WavFormat format;
    uint64_t dataOffset = 0;  // first sample byte, from the start of the file
    uint64_t dataSize = 0;
};

// 1 with `out` filled; 0 when the file is not a WAVE file or is damaged.
int ParseRiffWave(const IByteSource& file, WavLayout& out);
