#include "engine/shell/installation.h"

#include <cstdint>

#include "engine/core/warning.h"
#include "framework/profile.h"
#include "platform/file.h"
#include "platform/media.h"
#include "platform/path.h"
#include "platform/registry.h"

namespace {

constexpr const char* kMorviKey = "Software\\Morvi\\";

std::string OnDisc(std::string_view name) {
    for (const std::string& root : plat::MediaRoots()) {
        std::string path = plat::JoinPath(root, name);
        plat::File f;
        if (f.OpenRead(path)) return path;
    }
    return {};
}

}  // namespace

Installation ResolveInstallation(std::string_view gameFolder, std::string_view runningProgram) {
    Installation in;
    const std::string exeName(plat::BaseName(runningProgram));
    in.dataFolder = std::string(gameFolder);
    in.registeredProgram = plat::JoinPath(gameFolder, exeName);
    auto voices = [&] {
        // A minimum install leaves the voices on the disc: the first disc
        // that holds them; without one the game plays without voices.
        in.voiceArchivePath = in.fullInstall == 1 ? plat::JoinPath(in.dataFolder, "CV.AOS") : OnDisc("CV.AOS");
        return in;
    };

    // setup.ini of the game folder, else of the first disc that has one. A
    // game folder without either was never installed (a build or a copy
    // being worked on): it runs from where it is without a word.
    std::string ini = plat::JoinPath(gameFolder, "setup.ini");
    if (!plat::FileExists(ini)) ini = OnDisc("setup.ini");
    if (ini.empty()) return voices();
    plat::File probe;
    if (!probe.OpenRead(ini)) {
        ShowWarning("初期化ファイルが開けませんでした。");
        return voices();
    }
    const std::string subKey = ReadProfile(ini, "Reg", "SubKey", "0");
    if (!ProfileGiven(subKey)) {
        ShowWarning("初期化ファイルのレジストリ指定で失敗しました。");
        return voices();
    }
    const std::string key = kMorviKey + subKey;
    if (!plat::Registry::CreateKey(plat::Hive::CurrentUser, key)) return voices();

    std::string path, exe;
    uint32_t kind = 0;
    if (plat::Registry::ReadString(plat::Hive::CurrentUser, key, "Path", path) && !path.empty()) in.dataFolder = path;
    if (plat::Registry::ReadNumber(plat::Hive::CurrentUser, key, "InstType", kind) && kind == 1) in.fullInstall = 0;
    if (!plat::Registry::ReadString(plat::Hive::CurrentUser, key, "Exe", exe) || exe.empty()) exe = exeName;
    // The name is a file name inside the install folder, never a path out of it.
    in.registeredProgram = plat::JoinPath(in.dataFolder, plat::BaseName(exe));

    const std::string own = plat::JoinPath(gameFolder, exeName);
    in.relaunch = !plat::SameName(own, in.registeredProgram) && plat::FileExists(in.registeredProgram) &&
                  !plat::SameFile(in.registeredProgram, runningProgram);
    return voices();
}
