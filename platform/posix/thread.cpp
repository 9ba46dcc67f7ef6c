/*
 * Runs a function with an int result on a POSIX thread. The handle is the address of a heap record
 * that holds the thread and its start data; joining reads the result and frees the record, so each
 * handle may be joined only once.
 */
#include "platform/thread.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <new>

namespace plat {
namespace {

struct Start {
    int (*fn)(void*);
    void* arg;
    int result;
};

void* Trampoline(void* p) {
    auto* s = static_cast<Start*>(p);
    s->result = s->fn(s->arg);
    return nullptr;
}

struct Native {
    pthread_t thread;
    Start start;
};

}  // namespace

ThreadHandle StartThread(int (*fn)(void*), void* arg, size_t stackSize) {
    auto* n = new (std::nothrow) Native{};
    if (!n) return 0;
    n->start = Start{fn, arg, 0};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    if (stackSize) pthread_attr_setstacksize(&attr, stackSize);
    int rc = pthread_create(&n->thread, &attr, Trampoline, &n->start);
    pthread_attr_destroy(&attr);
    if (rc != 0) {
        // No thread was started, so nobody else uses the record.
        delete n;
        return 0;
    }
    return reinterpret_cast<ThreadHandle>(n);
}

int JoinThread(ThreadHandle thread) {
    if (!thread) return -1;
    auto* n = reinterpret_cast<Native*>(thread);
    // Must come before the result is read, as the thread writes it just before it ends.
    pthread_join(n->thread, nullptr);
    int r = n->start.result;
    delete n;
    return r;
}

void SetThreadPriority(int niceDelta) { (void)::nice(niceDelta); }

}  // namespace plat
