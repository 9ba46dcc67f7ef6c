/*
 * Hands out zeroed blocks and records each address in a mutex-guarded set, so the destructor can
 * free whatever is left. EngineAlloc and EngineFree go through the installed heap, or straight to
 * calloc and free while none is set.
 */
#include "engine/core/heap.h"

#include <atomic>
#include <cstdlib>

namespace {
std::atomic<CEngineHeap*> g_heap{nullptr};
}

CEngineHeap::~CEngineHeap() {
    for (void* p : m_Blocks) std::free(p);
}

void* CEngineHeap::Alloc(size_t size) {
    // A size of 0 is raised to 1, so a null result means only that memory ran out.
    void* p = std::calloc(1, size ? size : 1);
    if (!p) return nullptr;
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Blocks.insert(p);
    return p;
}

void CEngineHeap::Free(void* p) {
    if (!p) return;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Blocks.erase(p) == 0) return;  // not ours: never free twice
    }
    std::free(p);
}

size_t CEngineHeap::Blocks() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Blocks.size();
}

void SetEngineHeap(CEngineHeap* heap) { g_heap.store(heap); }
CEngineHeap* EngineHeap() { return g_heap.load(); }

void* EngineAlloc(size_t size) {
    if (CEngineHeap* h = g_heap.load()) return h->Alloc(size);
    return std::calloc(1, size ? size : 1);
}

void EngineFree(void* p) {
    if (CEngineHeap* h = g_heap.load()) {
        h->Free(p);
        return;
    }
    std::free(p);
}
