// The installation settings: where the engine's data lives, whether every
// archive was installed (FullInstall) or the voice archive stays on the
// disc, and whether this copy hands over to the installed one (Relaunch).
// setup.ini names the product's registry sub-key; the installer wrote the
// install folder, the install kind and the program's name under it.
#pragma once
#include <string>
#include <string_view>

struct Installation {
    std::string dataFolder;         // the registered program's folder
    std::string registeredProgram;  // its full path
    int fullInstall = 1;
    std::string voiceArchivePath;   // empty: no voice archive was found
    // The registered program is another, existing program: the engine ends
    // and starts it instead.
    bool relaunch = false;
};

// `gameFolder` is the program folder; `runningProgram` the full path of the
// program file running now. A missing setup.ini (a folder that was never
// installed), an unreadable one, a missing sub-key or registry key leave the
// engine in its own folder with FullInstall 1 (the unreadable file and the
// missing sub-key with their messages).
Installation ResolveInstallation(std::string_view gameFolder, std::string_view runningProgram);
