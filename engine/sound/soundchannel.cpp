#include "engine/sound/soundchannel.h"

#include <algorithm>
#include <cstring>

#include "platform/audio.h"
#include "platform/msgbox.h"

namespace {

// Holds the device's pull off while the main thread rewrites what it reads.
class DeviceLock {
public:
    explicit DeviceLock(plat::IAudioDevice& d) : m_Device(d) { m_Device.Lock(); }
    ~DeviceLock() { m_Device.Unlock(); }

private:
    plat::IAudioDevice& m_Device;
};

}  // namespace

int CSoundChannel::Create(int index, IChannelOwner& owner, plat::IAudioDevice& device) {
    m_nIndex = index;
    m_pOwner = &owner;
    m_pDevice = &device;
    if (!m_Buffer.Create(FormatOfChannel(index), this)) {
        plat::ShowMessageBox("警告", "セカンダリ DirectSoundBuffer オブジェクトの生成に失敗しました。",
                             plat::MsgButtons::Ok, plat::MsgIcon::Warning);
        return 0;
    }
    return 1;
}

void CSoundChannel::RequestQuit() {
    if (!m_hThread || m_bQuitting) return;
    Stop();
    Signal(kEventQuit, false);
    m_bQuitting = true;
}

void CSoundChannel::Destroy() {
    RequestQuit();
    if (!m_hThread) return;
    plat::JoinThread(m_hThread);
    m_hThread = 0;
    m_bQuitting = false;
}

int CSoundChannel::WorkerBody(void* self) {
    static_cast<CSoundChannel*>(self)->WorkerLoop();
    return 0;
}

void CSoundChannel::WorkerLoop() {
    // Above the game's own work, so that a long frame never delays a
    // refill; without the right to raise it, the thread runs as it is.
    plat::SetThreadPriority(-2);
    for (;;) {
        uint32_t events;
        uint64_t seen;
        {
            std::unique_lock<std::mutex> lock(m_EventMutex);
            m_EventCond.wait(lock, [this] { return m_dwPending != 0; });
            events = m_dwPending;
            m_dwPending = 0;
            seen = m_qwSignalled;
        }
        for (int e = 0; e < 2; ++e) {
            if (!(events & (1u << e))) continue;
            ScopedLock hold(m_Lock);
            if (HoldsFile()) Refill(e);
        }
        if (events & kEventStopped && m_nIndex == kVoiceChannel) m_pOwner->VoiceStopped();
        {
            std::lock_guard<std::mutex> lock(m_EventMutex);
            m_qwHandled = seen;
        }
        m_EventCond.notify_all();
        if (events & kEventQuit) return;
    }
}

void CSoundChannel::Signal(uint32_t events, bool wait) {
    if (!m_hThread) return;  // nothing has played: there is no worker to tell
    std::unique_lock<std::mutex> lock(m_EventMutex);
    m_dwPending |= events;
    const uint64_t seq = ++m_qwSignalled;
    m_EventCond.notify_all();
    if (wait) m_EventCond.wait(lock, [this, seq] { return m_qwHandled >= seq; });
}

void CSoundChannel::OnPosition(int event) {
    // A device with its own thread must never block on the worker; one
    // pulled by Pump waits, so each refill lands at the same point of a run.
    Signal(event == 0 ? kEventFirstHalf : kEventSecondHalf, m_pDevice->PulledByPump());
}

size_t CSoundChannel::ReadData(uint8_t* dst, size_t n) {
    if (m_Source == Source::Ogg) return m_Ogg.Read(dst, n, m_pOwner->ChannelClipsAtLoopEnd(m_nIndex));
    if (m_Source == Source::Wav) return m_Wav.Read(dst, n);
    return 0;
}

bool CSoundChannel::Rewind() {
    if (m_Source == Source::Wav) {
        m_Wav.Rewind();
        return true;
    }
    const bool toLoopStart = m_pOwner->ChannelClipsAtLoopEnd(m_nIndex) && m_Ogg.Position() <= m_Ogg.LoopEnd();
    return m_Ogg.Seek(toLoopStart ? m_Ogg.LoopStart() : 0) == 1;
}

void CSoundChannel::Refill(int event) {
    const int half = event == 0 ? 1 : 0;
    const size_t size = m_Buffer.HalfBytes();
    uint8_t* dst = m_Buffer.Half(half);
    if (event == m_nEndHalf) {
        std::memset(dst, 0, size);  // the last data play now
        return;
    }
    if (m_nEndHalf != -1) {
        if (!m_bFinished.exchange(true)) {
            m_Buffer.SetVolume(-10000);
            m_pOwner->ChannelFinished(m_nIndex);
        }
        return;
    }
    size_t filled = ReadData(dst, size);
    if (filled < size && m_pOwner->ChannelLoops(m_nIndex)) {
        // Short loops repeat until the half is full; a loop that yields
        // nothing (a failed seek, an empty file) ends the data instead of
        // looping silence forever.
        while (filled < size) {
            size_t got = Rewind() ? ReadData(dst + filled, size - filled) : 0;
            if (got == 0) break;
            filled += got;
        }
    }
    if (filled < size) {
        std::memset(dst + filled, 0, size - filled);
        m_nEndHalf = half;
    }
}

bool CSoundChannel::Start(Source source, std::string_view name, int32_t level) {
    // The worker starts with the first piece the channel plays: most
    // channels of a game never play, and a thread each would cost start-up
    // and shutdown time for nothing.
    if (!m_hThread) m_hThread = plat::StartThread(&CSoundChannel::WorkerBody, this, 2 * 1024 * 1024);
    ScopedLock hold(m_Lock);
    if (!m_hThread) {
        CloseSource();
        return false;
    }
    m_Source = source;
    const size_t n = std::min(name.size(), kNameSize - 1);
    std::memcpy(m_szName, name.data(), n);
    m_szName[n] = 0;
    m_bFinished = false;
    DeviceLock device(*m_pDevice);
    m_Buffer.Clear();
    m_Buffer.SetPlayCursor(0);
    m_nEndHalf = -1;
    // The first half on this thread; the worker fills the second as soon
    // as the cursor announces the first.
    Refill(1);
    m_Buffer.SetPlayCursor(0);
    SetLevel(level);
    m_Fade.active = false;
    m_Buffer.Play();
    return true;
}

bool CSoundChannel::Stop() {
    if (m_Buffer.Playing()) {
        m_Buffer.SetVolume(-10000);
        {
            DeviceLock device(*m_pDevice);
            m_Buffer.Stop();
        }
        // The worker sees the stop (and closes the voice archive) before
        // the buffer is rewritten.
        Signal(kEventStopped, true);
    }
    ScopedLock hold(m_Lock);
    {
        DeviceLock device(*m_pDevice);
        m_Buffer.Clear();
    }
    SetLevel(m_nLevel);
    m_nEndHalf = -1;
    CloseSource();
    return m_bFinished.exchange(false);
}

void CSoundChannel::CloseSource() {
    if (m_Source == Source::Ogg) m_Ogg.Close();
    if (m_Source == Source::Wav) m_Wav.Close();
    m_Source = Source::None;
    m_szName[0] = 0;
}

void CSoundChannel::SetLevel(int32_t level) {
    m_nLevel = level < 0 ? 0 : level > 100 ? 100 : level;
    m_Buffer.SetVolume(LevelToVolume(m_nLevel));
}
