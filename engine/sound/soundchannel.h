// CSoundChannel: one of the 19 channels: its two-second buffer, the file it
// streams (Ogg or WAV), the half-by-half refill by its own worker thread and
// the end-of-data rule.
//
// The refill: when the cursor enters half e, the other half H is filled
// with the next second of data. When a read comes up short and the channel
// does not loop, the rest of H is silence and H is where the data ended
// (EndHalf); when the cursor then enters EndHalf the other half is
// silenced, and when it leaves it the channel has finished: it is muted
// and the owner is told once (the 0x401 message). A looping channel goes
// back to its loop start (or the start of the file) and fills H up.
//
// Threads: Start, Stop and the fade and level calls are the main thread's;
// the worker runs Refill under the channel lock when notified. With a
// device pulled by Pump the mixer waits for each refill, so that a run on
// the virtual clock repeats exactly.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

#include "engine/sound/channelformat.h"
#include "engine/sound/oggdecoder.h"
#include "engine/sound/soundbuffer.h"
#include "engine/sound/wavreader.h"
#include "framework/lock.h"
#include "platform/thread.h"

namespace plat {
class IAudioDevice;
}

// What a channel asks of the sound manager from its worker thread.
class IChannelOwner {
public:
    virtual ~IChannelOwner() = default;
    // The channel loops at the end of its data (by the current play modes).
    virtual bool ChannelLoops(int channel) const = 0;
    // Music in loop mode with loop points: reads stop at the loop end.
    virtual bool ChannelClipsAtLoopEnd(int channel) const = 0;
    // The data have played out (posts the 0x401 message).
    virtual void ChannelFinished(int channel) = 0;
    // The voice channel was stopped: its archive may close.
    virtual void VoiceStopped() = 0;
};

class CSoundChannel final : public ISoundNotify {
public:
    static constexpr size_t kNameSize = 32;  // 31 characters and the zero

    CSoundChannel() = default;
    ~CSoundChannel() override { Destroy(); }
    CSoundChannel(const CSoundChannel&) = delete;
    CSoundChannel& operator=(const CSoundChannel&) = delete;

    // The buffer; 1, or 0 when it cannot be made. The worker thread starts
    // with the first Start.
    int Create(int index, IChannelOwner& owner, plat::IAudioDevice& device);
    // Stops playing and tells the worker to end, without waiting for it:
    // a shutdown asks every channel first and then waits for all.
    void RequestQuit();
    // Stops playing and ends the worker.
    void Destroy();

    // The caller opens Ogg() or Wav(), then Start plays it from its
    // beginning with the first half filled at `level`; `name` is what the
    // channel reports and compares. False (the source closed) when the
    // worker thread cannot start.
    COggDecoder& Ogg() { return m_Ogg; }
    const COggDecoder& Ogg() const { return m_Ogg; }
    CSoundBuffer& Buffer() { return m_Buffer; }
    CWavReader& Wav() { return m_Wav; }
    enum class Source { None, Ogg, Wav };
    bool Start(Source source, std::string_view name, int32_t level);
    // Algorithm of the stop: mute, stop, wait for the worker, clear, close.
    // True when the channel had finished (the voice's mouths then stop).
    bool Stop();

    bool HoldsFile() const { return m_Source != Source::None; }
    const char* Name() const { return m_szName; }
    bool Finished() const { return m_bFinished.load(); }
    bool Playing() const { return m_Buffer.Playing(); }
    uint64_t PlayedFrames() const { return m_Buffer.PlayedFrames(); }
    ChannelFormat Format() const { return m_Buffer.Format(); }

    // The attenuation level 0-100 applied now.
    void SetLevel(int32_t level);
    int32_t Level() const { return m_nLevel; }

    // Fade record (the frame cycle advances it).
    struct Fade {
        bool active = false;
        int32_t base = 0;
        int32_t delta = 0;
        uint32_t duration = 0;
        uint32_t start = 0;
    };
    Fade& FadeRecord() { return m_Fade; }

    // A message the worker could not show (shown by the main thread).
    std::string TakeDeferredMessage() { return m_Ogg.TakeDeferredMessage(); }

    // ISoundNotify: from the mixer.
    void OnPosition(int event) override;

private:
    enum : uint32_t { kEventFirstHalf = 1, kEventSecondHalf = 2, kEventStopped = 4, kEventQuit = 8 };
    static int WorkerBody(void* self);
    void WorkerLoop();
    // Sets event bits for the worker; with `wait`, returns once it has
    // handled them.
    void Signal(uint32_t events, bool wait);
    void Refill(int event);
    size_t ReadData(uint8_t* dst, size_t n);
    bool Rewind();
    void CloseSource();

    int m_nIndex = 0;
    IChannelOwner* m_pOwner = nullptr;
    plat::IAudioDevice* m_pDevice = nullptr;
    CSoundBuffer m_Buffer;
    CCriticalSection m_Lock;  // held by the worker during Refill
    COggDecoder m_Ogg;
    CWavReader m_Wav;
    Source m_Source = Source::None;
    char m_szName[kNameSize] = {};
    int m_nEndHalf = -1;
    std::atomic<bool> m_bFinished{false};
    int32_t m_nLevel = 0;
    Fade m_Fade;

    plat::ThreadHandle m_hThread = 0;
    bool m_bQuitting = false;
    std::mutex m_EventMutex;
    std::condition_variable m_EventCond;
    uint32_t m_dwPending = 0;
    uint64_t m_qwSignalled = 0;
    uint64_t m_qwHandled = 0;
};
