#include "engine/savedata/savefolder.h"

#include <cstdio>

#include "platform/file.h"
#include "platform/path.h"

namespace {

// A save cut off by a crash or a kill leaves its temporary file ("NAME.tmp"
// and a process number) beside the whole old one; only one copy of the game
// runs at a time, so at start-up every such file is a leftover.
void RemoveLeftovers(const std::string& folder) {
    for (const std::string& name : plat::ListDirectory(folder)) {
        const size_t tmp = name.rfind(".tmp");
        if (tmp == std::string::npos || tmp + 4 == name.size()) continue;
        if (name.find_first_not_of("0123456789", tmp + 4) != std::string::npos) continue;
        plat::RemoveFile(plat::JoinPath(folder, name));
    }
}

std::string Chosen(std::string folder) {
    RemoveLeftovers(folder);
    return folder;
}

}  // namespace

std::string ChooseSaveFolder(std::string_view gameFolder) {
    std::string own = plat::JoinPath(gameFolder, "save");
    if (plat::MakeDirectory(own) && plat::FolderWritable(own)) return Chosen(own);
    std::string data = plat::UserDataFolder();
    if (data.empty()) return {};
    std::string_view game = gameFolder;
    while (!game.empty() && (game.back() == '/' || game.back() == '\\')) game.remove_suffix(1);
    std::string name(plat::BaseName(game));
    if (name.empty() || name == "." || name == "..") name = "game";
    std::string fallback = plat::JoinPath(plat::JoinPath(plat::JoinPath(data, "tav28"), name), "save");
    if (plat::MakeDirectories(fallback) && plat::FolderWritable(fallback)) return Chosen(fallback);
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
