// EngineHeap: the zero-filling heap of all script and scene storage. Every
// block still allocated is freed when the heap is destroyed at shutdown.
// Allocations made while no heap exists come from the process heap.
#pragma once
#include <cstddef>
#include <mutex>
#include <unordered_set>

class CEngineHeap {
public:
    CEngineHeap() = default;
    ~CEngineHeap();
    CEngineHeap(const CEngineHeap&) = delete;
    CEngineHeap& operator=(const CEngineHeap&) = delete;

    void* Alloc(size_t size);  // zero-filled; null when memory runs out
    void Free(void* p);
    size_t Blocks() const;

private:
    mutable std::mutex m_Mutex;
    std::unordered_set<void*> m_Blocks;
};

// The process's heap (null when none was created).
void SetEngineHeap(CEngineHeap* heap);
CEngineHeap* EngineHeap();

void* EngineAlloc(size_t size);
void EngineFree(void* p);
