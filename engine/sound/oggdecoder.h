// COggDecoder: one channel's Vorbis decoder over a loose file or an archive
// entry (libvorbisfile with the entry stream's callbacks). Reads give
// 16-bit little-endian signed PCM; music in loop mode stops a read exactly
// at its loop end. Every call holds the decoder's own lock, so the main
// thread (open, close, restart) and the channel's worker (read, loop seek)
// never use it at once.
//
// Failures show their message box (titled "エラー") on the thread that
// opened the decoder; the worker's one message (a failed loop seek) waits
// for that thread in TakeDeferredMessage.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <vorbis/vorbisfile.h>

#include "engine/sound/entrystream.h"
#include "framework/lock.h"

class COggDecoder {
public:
    COggDecoder() = default;
    ~COggDecoder() { Close(); }
    COggDecoder(const COggDecoder&) = delete;
    COggDecoder& operator=(const COggDecoder&) = delete;

    // Opens the decoder on the stream (taken over). 0 on success, -1 on
    // failure with its message, the stream then closed.
    int Open(CEntryStream&& stream);
    bool IsOpen() const { return m_bOpen; }
    int Channels() const { return m_nChannels; }
    int Rate() const { return m_nRate; }

    // Up to `maxBytes` (whole frames) of PCM into dst; with `clipAtLoopEnd`
    // a read that would cross the loop end stops on it. The count filled;
    // the end of the stream or a decoder error ends the read early.
    size_t Read(uint8_t* dst, size_t maxBytes, bool clipAtLoopEnd);
    // To PCM frame `sample`; 1, or 0 with its message.
    int Seek(int64_t sample);
    // 1; 0 when the decoder refused to clear (its message shown).
    int Close();

    int64_t Position() const { return m_qwPosition; }
    // Loop points in frames (music only): 0 start, and an end of 0 or not
    // past the start means the whole file loops.
    void SetLoop(int64_t start, int64_t end) {
        m_qwLoopStart = start;
        m_qwLoopEnd = end;
    }
    bool HasLoopEnd() const { return m_qwLoopEnd > m_qwLoopStart; }
    int64_t LoopStart() const { return m_qwLoopStart; }
    int64_t LoopEnd() const { return m_qwLoopEnd; }

    // The worker's message waiting for the main thread (empty when none).
    std::string TakeDeferredMessage();

private:
    void Report(const char* text);

    CCriticalSection m_Lock;
    CEntryStream m_Stream;
    OggVorbis_File m_File{};
    bool m_bOpen = false;
    int32_t m_nOwnerThread = -1;  // the thread that opened it shows messages
    int m_nChannels = 0;
    int m_nRate = 0;
    int64_t m_qwPosition = 0;
    int64_t m_qwLoopStart = 0;
    int64_t m_qwLoopEnd = 0;
    std::string m_Deferred;
};
