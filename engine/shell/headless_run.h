// The headless runner: the whole engine on the headless backend with a
// virtual clock, scripted input, automatic answers and dumps at exit.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct RunnerOptions {
    bool headless = false;
    std::string game;
    std::string input;
    bool autoClick = false;
    std::vector<int> choose;
    std::vector<std::string> answers;
    uint64_t maxFrames = 1000000;
    bool untilIdle = false;
    std::string dumpFrame;
    std::vector<std::pair<uint32_t, std::string>> dumpAt;
    std::string dumpState;
    // A frame for each wait for the reader (prompt, pause, choice, button
    // wait), written into this folder as "wait-<ms>.png".
    std::string dumpWaits;
    // The state dump the first time the integer variable turns non-zero.
    std::string dumpWhenVariable, dumpWhenFile;
    std::string positional;
    // Slot to load once the game first waits for the player, and slot to
    // save at the end of the run (before the dumps); -1: none.
    int loadSlot = -1;
    int saveSlot = -1;
    // The arguments as given, for handing over to the installed copy.
    std::vector<std::string> arguments;
};

// Returns the exit status: 0 unless the runner itself failed.
int RunHeadless(const RunnerOptions& options);

class CProcess;
// After shutdown: the installed copy the core asked for replaces this
// program, with the same arguments; returns only when it cannot start.
void HandOver(const CProcess& process, const RunnerOptions& options);
