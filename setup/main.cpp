// setup [--answers FILE] [H_Disk ORIGIN]
// Without H_Disk it copies itself to a private temporary folder and starts
// again from there. --answers runs without a display from an answer file.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/encoding.h"
#include "platform/folders.h"
#include "platform/instance.h"
#include "platform/path.h"
#include "setup/relaunch.h"
#include "setup/setupapp.h"

// The program passes through here twice. The first pass has no H_Disk and hands over to the copy
// through Relaunch; the second, inside the copy, chooses the dialogs and runs CSetupApp.
int main(int argc, char** argv) {
    std::string answers;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--answers") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "setup: --answers needs a file\n");
                return 2;
            }
            answers = argv[++i];
        } else if (!a.empty()) {
            rest.push_back(a);
        }
    }
    // The lock is only tested here, before any file is copied; CSetupApp::Run acquires it.
    if (plat::InstanceLockHeld("_T_A_V_2_8_")) return 0;  // the game or another installer runs
    std::string program = plat::ExecutablePath();
    if (rest.empty() || !plat::SameName(rest[0], "H_Disk")) {
        std::vector<std::string> extra;
        // The copy parses its own command line, so the answer file has to be passed on: "--answers
        // a.txt" becomes "H_Disk FOLDER --answers a.txt".
        if (!answers.empty()) extra = {"--answers", answers};
        int r = Relaunch(program, extra);
        // Reached only when the handover failed, because a successful Relaunch does not return.
        plat::ShowMessageBox("インストール", RelaunchMessage(r), plat::MsgButtons::Ok, plat::MsgIcon::Warning);
        std::fprintf(stderr, "setup: %s\n", RelaunchMessage(r));
        return 1;
    }
    std::unique_ptr<plat::IDialogBackend> dialogs;
    std::string error;
    if (!answers.empty()) dialogs = plat::CreateScriptedDialogs(answers, error);
    else if (plat::DisplayAvailable()) dialogs = plat::CreateGtkDialogs();
    else error = "no display: give --answers FILE to run without one";
    if (!dialogs) {
        std::fprintf(stderr, "setup: %s\n", error.empty() ? "cannot open the dialogs" : error.c_str());
        return 2;
    }
    SetupOptions options;
    options.programPath = program;
    // The folder after H_Disk is the launcher's fallback source when no mounted medium qualifies.
    options.originFolder = rest.size() > 1 ? plat::Cp932(rest[1]) : std::string();
    options.headless = !answers.empty();
    // CSetupApp receives the dialogs and the clock by reference, so both are declared before it
    // and outlive it.
    plat::VirtualClock virtualClock;
    plat::IClock& clock = options.headless ? static_cast<plat::IClock&>(virtualClock) : plat::SystemClock();
    CSetupApp app(*dialogs, clock, options);
    return app.Run();
}
