// The command line of the engine program: the windowed game, or the
// headless runner used by tests and tools.
#pragma once

// Runs the engine program; returns the process exit status.
int RunTav28(int argc, char** argv);
