#include "engine/core/savepicture.h"

#include <string>

#include "engine/core/warning.h"
#include "platform/encoding.h"
#include "platform/file.h"
#include "platform/path.h"

namespace {

constexpr const char* kSaveFolder = "save";
constexpr const char* kPictureFolder = "bmp";

// "If nothing of that name exists, create it."
bool MakeFolder(const std::string& path) {
    if (plat::DirectoryExists(path) || plat::FileExists(path)) return true;
    if (plat::MakeDirectory(path)) return true;
    ShowWarning("指定のフォルダ " + plat::Cp932ToUtf8(path) + " が作成できません。");
    return false;
}

}  // namespace

bool EnsureSaveFolder(std::string_view gameFolder, std::string_view sub) {
    const std::string save = plat::JoinPath(gameFolder, kSaveFolder);
    // The subfolder needs its parent: create "save" first when it is missing.
    if (!MakeFolder(save)) return false;
    if (sub.empty()) return true;
    return MakeFolder(plat::JoinPath(save, sub));
}

bool WriteSavePicture(std::string_view gameFolder, std::string_view name, const uint8_t* bytes, size_t size) {
    if (!EnsureSaveFolder(gameFolder, kPictureFolder)) return false;
    const std::string_view file = plat::BaseName(name);
    const std::string path =
        plat::JoinPath(plat::JoinPath(plat::JoinPath(gameFolder, kSaveFolder), kPictureFolder), file);
    if (plat::FileExists(path)) return true;

    // Written beside its name and renamed into place: a link planted at the
    // name is replaced rather than written through, and an export cut off
    // half-way never carries the final name (which would count as done).
    plat::AtomicFile out;
    if (file.empty() || !out.Begin(path)) {
        ShowWarning("出力ＢＭＰファイルの生成に失敗しました。");
        return false;
    }
    if (!bytes || size == 0 || !out.Write(bytes, size) || !out.Commit()) {
        ShowWarning("出力ＢＭＰファイルの書き込みに失敗しました。");
        return false;
    }
    return true;
}
