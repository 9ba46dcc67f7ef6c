// Recursive lock with an owner and a count, and its scope guard.
#pragma once
#include <cstdint>
#include <mutex>

// A small, stable, per-thread number (the engine's "thread id").
int32_t CurrentThreadId();

class ICriticalSection {
public:
    virtual ~ICriticalSection() = default;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    virtual bool IsOwner() = 0;
};

class CCriticalSection : public ICriticalSection {
public:
    CCriticalSection() = default;
    // A lock still held by the destroying thread is released as many times
    // as it was taken.
    ~CCriticalSection() override;
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

    void Lock() override;
    // Does nothing when the count is 0.
    void Unlock() override;
    bool IsOwner() override;

    int32_t Owner() const { return m_Owner; }
    int32_t Count() const { return m_Count; }

private:
    std::recursive_mutex m_Section;
    volatile int32_t m_Owner = -1;
    int32_t m_Count = 0;
};

// Takes the lock once on construction; Lock() may take it again; every hold
// is given back when the scope ends.
class ScopedLock {
public:
    explicit ScopedLock(ICriticalSection& lock) : m_Lock(lock) { Lock(); }
    ~ScopedLock() {
        while (m_Holds > 0) {
            --m_Holds;
            m_Lock.Unlock();
        }
    }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;
    void Lock() {
        m_Lock.Lock();
        ++m_Holds;
    }

private:
    ICriticalSection& m_Lock;
    int m_Holds = 0;
};
