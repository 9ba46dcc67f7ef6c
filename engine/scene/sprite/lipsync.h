// The reading side of the voice companion (".cog"): when a voice starts,
// the sound manager loads the companion block of the voice and notes the
// start time here; the mouth groups of the part animations then move while
// the voice speaks and rest at their closed frame in its pauses.
//
// Companion block (32-bit little-endian words, times in milliseconds from
// the start of the voice):
//   word 0            length of the voice: the mouth rests from then on
//   word 1            number n of marked pauses (only the first 16 count)
//   words 2 .. 2n+1   n pairs (start, end): the mouth rests from start up
//                     to, not including, end; a pair with end <= start
//                     marks nothing
// Pairs the block is too short for are not read. A block shorter than two
// words is no companion: the mouth rests.
#pragma once
#include <cstddef>
#include <cstdint>

class CLipSync {
public:
    static constexpr int kMaxPauses = 16;

    // Reads a companion block (the previous one is dropped); 1 when it
    // could be read, 0 when it is no companion. The voice is not started.
    int Load(const uint8_t* block, size_t size);
    // The voice of the loaded block starts at `nowMs`.
    void Start(uint32_t nowMs);
    // The voice ended or was stopped, or no companion goes with it.
    void Stop();

    bool Running() const { return m_bRunning; }
    // True while the voice speaks: started, before its length and outside
    // every marked pause.
    bool Speaking(uint32_t nowMs) const;

    int Pauses() const { return m_nPauses; }

private:
    struct Pause {
        uint32_t start;
        uint32_t end;
    };
    Pause m_Pauses[kMaxPauses] = {};
    int m_nPauses = 0;
    uint32_t m_nLength = 0;
    uint32_t m_nStart = 0;
    bool m_bLoaded = false;
    bool m_bRunning = false;
};
