// The exit status of a run whose start-up failed, with its one line on
// standard error.
#pragma once

class CProcess;

// 0 for a hand-over to the registered program, else 1. A second windowed
// copy ends silently (as the game always has); every other failure, and a
// second headless copy, prints why.
int StartupExitStatus(const CProcess& process, bool headless);
