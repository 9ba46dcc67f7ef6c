// The save folder ("save" in the game folder) and the writer of exported
// pictures into its "bmp" subfolder. Folders are engine paths (CP932).
// Failures show their message in the warning box ("TAV").
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// Makes sure "<game>\save" and, when `sub` is not empty, "<game>\save\<sub>"
// exist, creating what is missing. A name that exists as something else
// counts as there. False after "指定のフォルダ %s が作成できません。".
bool EnsureSaveFolder(std::string_view gameFolder, std::string_view sub = {});

// Writes `size` bytes as the file `name` (its last path component only, so
// a name cannot lead out of the folder) into "<game>\save\bmp". A file of
// that name already there is kept and counts as written. False after the
// folder message, "出力ＢＭＰファイルの生成に失敗しました。" (cannot create) or
// "出力ＢＭＰファイルの書き込みに失敗しました。" (write failed or nothing to
// write). The file is written through plat::AtomicFile: a link at the name
// is replaced, not followed, and a partial file never has the final name, so
// a later export tries again.
bool WriteSavePicture(std::string_view gameFolder, std::string_view name, const uint8_t* bytes, size_t size);
