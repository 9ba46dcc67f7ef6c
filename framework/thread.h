// Worker-thread base: Run() is the body and must return soon after the stop
// event is signalled.
#pragma once
#include <memory>

#include "framework/event.h"
#include "framework/lock.h"
#include "platform/thread.h"

class IThread {
public:
    virtual ~IThread() = default;
    virtual int Start() = 0;
    virtual void Stop() = 0;
    virtual int Run() = 0;
};

class CThread : public IThread {
public:
    static constexpr size_t kStackSize = 2097152;

    // Does not stop the thread: owners call Stop() first.
    ~CThread() override = default;
    // 0 on success, 1 when the event or the thread cannot be created.
    int Start() override;
    // Signals the stop event, waits for the thread to end, then drops the event.
    void Stop() override;

protected:
    // The stop event (null when not started).
    CEvent* StopEvent() { return m_pStopEvent.get(); }
    bool StopRequested(int32_t waitMs = 0) { return m_pStopEvent && m_pStopEvent->Wait(waitMs); }
    CCriticalSection m_Lock;  // for the subclass's own use

private:
    static int Body(void* self);
    plat::ThreadHandle m_hThread = 0;
    std::unique_ptr<CEvent> m_pStopEvent;
};
