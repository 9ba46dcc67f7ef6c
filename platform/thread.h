// Native threads with a chosen stack size.
#pragma once
#include <cstddef>
#include <cstdint>

namespace plat {

using ThreadHandle = uintptr_t;  // 0 = none

// Starts fn(arg) on a new thread with the given stack size; 0 on failure.
ThreadHandle StartThread(int (*fn)(void*), void* arg, size_t stackSize);
// Waits for the thread to end and releases it; returns its exit code.
int JoinThread(ThreadHandle thread);
// Lowers or raises the calling thread's scheduling priority (nice steps).
void SetThreadPriority(int niceDelta);

}  // namespace plat
