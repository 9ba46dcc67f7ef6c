// A folder of a test's own for playing the built demo: `game/` with the
// built archives and movie linked in and a fresh save folder (so global
// variables of earlier runs stay out), and `run/`, the runtime folder that
// holds the instance lock.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace demotest {

inline const std::filesystem::path kGame = std::filesystem::path(TAV_BINARY_DIR) / "demo" / "game";

inline std::filesystem::path MakeDemoFolder(const std::string& tag) {
    namespace fs = std::filesystem;
    const fs::path work = fs::temp_directory_path() / ("tav_" + tag + "_" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work / "game");
    fs::create_directories(work / "run");
    for (const char* arc : {"GRP.AOS", "SCR.AOS", "BGM.AOS", "SE.AOS", "CV.AOS", "opening.avi", "movie"})
        if (fs::exists(kGame / arc)) fs::create_symlink(kGame / arc, work / "game" / arc);
    setenv("XDG_RUNTIME_DIR", (work / "run").c_str(), 1);
    return work;
}

}  // namespace demotest
