// remover [--answers FILE] [PROGRAM]
// PROGRAM is started when the uninstaller ends (the launcher passes itself).
#include <cstdio>
#include <string>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/instance.h"
#include "remover/removerapp.h"

int main(int argc, char** argv) {
    std::string answers;
    remover::RemoverOptions options;
    // The first non-empty argument that is not part of --answers becomes the program; later ones
    // are ignored. With "--answers a.txt /g/run x", answers is a.txt, runAtEnd is /g/run and x is
    // dropped.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--answers") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "remover: --answers needs a file\n");
                return 2;
            }
            answers = argv[++i];
        } else if (!a.empty() && options.runAtEnd.empty()) {
            options.runAtEnd = a;
        }
    }
    // Only looks at the lock. Run acquires the same one later and checks again, since another
    // program may take it in between.
    if (plat::InstanceLockHeld("_T_A_V_2_8_")) return 0;  // the game or the installer runs
    std::unique_ptr<plat::IDialogBackend> dialogs;
    std::string error;
    if (!answers.empty()) dialogs = plat::CreateScriptedDialogs(answers, error);
    else if (plat::DisplayAvailable()) dialogs = plat::CreateGtkDialogs();
    else error = "no display: give --answers FILE to run without one";
    // Reached with an error text or without one; the general message covers the empty case.
    if (!dialogs) {
        std::fprintf(stderr, "remover: %s\n", error.empty() ? "cannot open the dialogs" : error.c_str());
        return 2;
    }
    options.programPath = plat::ExecutablePath();
    options.headless = !answers.empty();
    plat::VirtualClock virtualClock;
    // Scripted runs use virtual time. The dialogs and virtualClock are declared before app, so
    // they outlive the loop that works with them.
    plat::IClock& clock = options.headless ? static_cast<plat::IClock&>(virtualClock) : plat::SystemClock();
    remover::CRemoverApp app(*dialogs, clock, options);
    return app.Run();
}
