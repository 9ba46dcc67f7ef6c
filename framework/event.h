// A manual-reset event: once signalled it stays so until reset.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>

class CEvent {
public:
    void Set();
    void Reset();
    bool IsSet();
    // Waits up to timeoutMs (negative: forever); true when signalled.
    bool Wait(int32_t timeoutMs);

private:
    std::mutex m_Mutex;
    std::condition_variable m_Cond;
    bool m_Signalled = false;
};
