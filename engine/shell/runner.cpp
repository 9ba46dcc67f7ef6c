/*
 * Turns the command line into one run of the engine. RunTav28 parses the options into a
 * RunnerOptions, checks the ones that pack two values into one string, settles the game folder,
 * and only then starts the headless or the windowed run. The windowed run opens the window, builds
 * a CProcess on it, and takes both down in reverse order. Whichever way it goes, the result is the
 * exit status.
 */
#include "engine/shell/runner.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/shell/headless_run.h"
#include "engine/shell/process.h"
#include "engine/shell/tavbase.h"
#include "platform/backend.h"
#include "platform/file.h"
#include "platform/path.h"

#ifndef TAV_DEMO_DIR
#define TAV_DEMO_DIR ""
#endif

namespace {

// One of the four names is enough: a packed archive or an unpacked folder. A folder that merely
// exists does not count as a game.
bool HoldsGameData(const std::string& folder) {
    for (const char* name : {"GRP.AOS", "SCR.AOS"})
        if (plat::FileExists(plat::JoinPath(folder, name))) return true;
    for (const char* name : {"txt", "SCR"})
        if (plat::DirectoryExists(plat::JoinPath(folder, name))) return true;
    return false;
}

// --game DIR, else the executable's folder when it holds game data, else the
// demo game of the build.
std::string ChooseGameFolder(const std::string& given) {
    // A given folder is taken as it is, without looking for game data in it; RunTav28 checks only
    // that it exists.
    if (!given.empty()) return given;
    std::string exe = plat::ExecutableFolder();
    if (HoldsGameData(exe)) return exe;
    return TAV_DEMO_DIR;
}

// The platform window is created first and destroyed last, because CProcess keeps a plain pointer
// to it.
int RunWindowed(const RunnerOptions& o) {
    std::unique_ptr<plat::IWindow> window = plat::CreateSdlWindow();
    if (!window) {
        std::fprintf(stderr, "tav28: no display could be opened (try --headless)\n");
        return 1;
    }
    // Installed before start-up, since InitApplication can already have warnings to show.
    plat::SetMessageBoxes(&plat::DesktopMessageBoxes());
    int status = 0;
    {
        CProcess process(window.get());
        process.m_bSoundCard = true;
        StartupOptions start;
        start.commandLine = o.positional;
        start.gameFolder = o.game;
        if (InitApplication(process, start)) RunMainLoop(process);
        else status = ReportStartupFailure(process);
        // Needed after a failed start-up too: InitApplication returns at the step that failed and
        // leaves standing what it had built. HandOver follows because the shutdown releases the
        // instance lock, which a second copy would find taken.
        ShutdownApplication(process);
        HandOver(process, o);
    }
    // Runs after the scope above has destroyed the process, so its teardown still has the message
    // boxes.
    plat::SetMessageBoxes(nullptr);
    return status;
}

}  // namespace

int RunTav28(int argc, char** argv) {
    CLI::App app{"LanternTide engine"};
    RunnerOptions o;
    std::vector<std::string> dumpAt;
    std::vector<int> choose;
    app.add_flag("--headless", o.headless, "run without a window, on a virtual clock");
    app.add_option("--game", o.game, "game folder");
    app.add_option("--input", o.input, "input script (lines: MS ACTION [ARGS])");
    app.add_flag("--auto-click", o.autoClick, "press decide whenever the scene waits for a click");
    // The delimiter lets one argument carry several answers: --choose 2,1 answers the first
    // selection with 2 and the second with 1.
    app.add_option("--choose", choose, "answer selections in order (1-based)")->delimiter(',');
    app.add_option("--answer", o.answers, "answers for message boxes: ok, cancel, yes, no")
        ->check(CLI::IsMember({"ok", "cancel", "yes", "no"}));
    app.add_option("--max-frames", o.maxFrames, "stop after N frame steps");
    app.add_flag("--until-idle", o.untilIdle, "stop once no further script line can run");
    app.add_option("--dump-frame", o.dumpFrame, "write the display screen at exit (PNG)");
    app.add_option("--dump-frame-at", dumpAt, "MS:FILE.png, write the display screen at a virtual time");
    app.add_option("--dump-state", o.dumpState, "write the engine state at exit (JSON)");
    app.add_option("--load-slot", o.loadSlot, "load save slot N (0-100) once the game first waits")
        ->check(CLI::Range(0, 100));
    app.add_option("--save-slot", o.saveSlot, "save the game into slot N (0-100) at the end of the run")
        ->check(CLI::Range(0, 100));
    app.add_option("--dump-waits", o.dumpWaits,
                   "DIR, write the display screen once in each wait for the reader (DIR/wait-MS.png)");
    std::string dumpWhen;
    app.add_option("--dump-state-when", dumpWhen,
                   "VAR:FILE.json, write the engine state when the integer variable first turns non-zero");
    app.add_option("disc", o.positional, "path of the installer on the disc");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Asking for help also arrives here as a ParseError; exit prints the fitting text and
        // returns 0 for help, non-zero for a real error.
        return app.exit(e);
    }
    o.choose = choose;
    // The arguments are kept as typed, without the program name, next to their parsed form.
    for (int i = 1; i < argc; ++i) o.arguments.emplace_back(argv[i]);
    for (const std::string& request : dumpAt) {
        size_t colon = request.find(':');
        char* end = nullptr;
        unsigned long ms = colon == std::string::npos ? 0 : std::strtoul(request.c_str(), &end, 10);
        // The number must end exactly at the first colon. "1500:a.png" gives 1500 and a.png, while
        // "15x:a.png" stops at the x and is refused, as are an empty time and an empty file name.
        // The test for a missing colon has to come first, because end is still null then.
        if (colon == std::string::npos || colon == 0 || end != request.c_str() + colon || colon + 1 >= request.size()) {
            std::fprintf(stderr, "tav28: --dump-frame-at wants MS:FILE.png, got '%s'\n", request.c_str());
            return 1;
        }
        o.dumpAt.push_back({static_cast<uint32_t>(ms), request.substr(colon + 1)});
    }
    if (!dumpWhen.empty()) {
        const size_t colon = dumpWhen.find(':');
        // The part before the colon is a variable name, so it only has to be non-empty; later
        // colons stay in the file name.
        if (colon == std::string::npos || colon == 0 || colon + 1 >= dumpWhen.size()) {
            std::fprintf(stderr, "tav28: --dump-state-when wants VAR:FILE.json, got '%s'\n", dumpWhen.c_str());
            return 1;
        }
        o.dumpWhenVariable = dumpWhen.substr(0, colon);
        o.dumpWhenFile = dumpWhen.substr(colon + 1);
    }
    o.game = ChooseGameFolder(o.game);
    // Checked here for every source of the folder, so a mistyped --game ends with status 1 before
    // a window opens.
    if (o.game.empty() || !plat::DirectoryExists(o.game)) {
        std::fprintf(stderr, "tav28: game folder '%s' not found\n", o.game.c_str());
        return 1;
    }
    if (o.headless) return RunHeadless(o);
    return RunWindowed(o);
}
