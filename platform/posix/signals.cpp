/*
 * Turns SIGTERM into a flag for the program to poll, and puts the earlier handling back when
 * watching stops.
 */
#include "platform/signals.h"

#include <signal.h>

namespace plat {

namespace {

// This type may be written in a signal handler and read outside it.
volatile sig_atomic_t g_Requested = 0;
struct sigaction g_Previous;
bool g_Watching = false;

void OnTerminate(int) { g_Requested = 1; }

}  // namespace

void WatchTermination() {
    g_Requested = 0;
    // Installing twice would save our own handler in g_Previous and lose the original one.
    if (g_Watching) return;
    struct sigaction action = {};
    action.sa_handler = OnTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    g_Watching = sigaction(SIGTERM, &action, &g_Previous) == 0;
}

void StopWatchingTermination() {
    if (!g_Watching) return;
    sigaction(SIGTERM, &g_Previous, nullptr);
    g_Watching = false;
}

bool TerminationRequested() { return g_Requested != 0; }

}  // namespace plat
