#include "engine/savedata/savefolder.h"

#include <cstdio>

#include "platform/file.h"
#include "platform/path.h"

std::string ChooseSaveFolder(std::string_view gameFolder) {
    std::string own = plat::JoinPath(gameFolder, "save");
    if (plat::MakeDirectory(own) && plat::FolderWritable(own)) return own;
    std::string data = plat::UserDataFolder();
    if (data.empty()) return {};
    std::string_view game = gameFolder;
    while (!game.empty() && (game.back() == '/' || game.back() == '\\')) game.remove_suffix(1);
    std::string name(plat::BaseName(game));
    if (name.empty() || name == "." || name == "..") name = "game";
    std::string fallback = plat::JoinPath(plat::JoinPath(plat::JoinPath(data, "tav28"), name), "save");
    if (plat::MakeDirectories(fallback) && plat::FolderWritable(fallback)) return fallback;
    return {};
}

namespace {

int FileNumber(int slot) { return slot == 99 ? 0 : slot + 1; }

}  // namespace

std::string SlotFileName(int slot) {
    char name[32];
    std::snprintf(name, sizeof name, "file%02d.dat", FileNumber(slot));
    return name;
}

std::string ThumbnailFileName(int slot) {
    char name[32];
    std::snprintf(name, sizeof name, "file%02dc.dat", FileNumber(slot));
    return name;
}
