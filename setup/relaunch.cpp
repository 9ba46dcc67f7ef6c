/*
 * Moves the installer off its disc by copying the program, then setup.ini if one lies beside it,
 * and replacing the process with the copy. Each step returns its own number, which RelaunchMessage
 * turns into text. The ini must be in place before the process is replaced, since nothing after
 * that call runs on success.
 */
#include "setup/relaunch.h"

#include "platform/file.h"
#include "platform/folders.h"
#include "platform/path.h"
#include "platform/spawn.h"

int CopyForRelaunch(const std::string& source, const std::string& target, bool executable) {
    if (plat::FileExists(target)) {
        // An old copy may be write-protected, so it is made writable before it is deleted.
        if (!plat::MakeWritable(target, false)) return 2;
        if (!plat::RemoveFile(target)) return 4;
    }
    plat::File in, out;
    if (!in.OpenRead(source) || !out.Create(target)) return 1;
    std::vector<uint8_t> block(65536);
    for (;;) {
        int64_t n = in.Read(block.data(), block.size());
        if (n < 0 || (n > 0 && !out.Write(block.data(), static_cast<size_t>(n)))) return 1;
        if (n == 0) break;
    }
    // Closed before the attributes change and before Relaunch starts the file.
    out.Close();
    // A file from a read-only disc becomes the user's own.
    return plat::MakeWritable(target, executable) ? 0 : 2;
}

int Relaunch(const std::string& program, const std::vector<std::string>& extra) {
    std::string temp = plat::PrivateTempFolder();
    if (temp.empty()) return 1;
    std::string folder(plat::DirName(program));
    std::string copy = plat::JoinPath(temp, std::string(plat::BaseName(program)));
    if (int r = CopyForRelaunch(program, copy, true); r != 0) return r;
    std::string ini = plat::JoinPath(folder, "setup.ini");
    if (plat::FileExists(ini)) {
        if (int r = CopyForRelaunch(ini, plat::JoinPath(temp, "setup.ini"), false); r != 0) return r;
    }
    std::vector<std::string> args{"H_Disk", folder};
    args.insert(args.end(), extra.begin(), extra.end());
    plat::ReplaceProcess(copy, args);
    return 3;
}

const char* RelaunchMessage(int result) {
    switch (result) {
    case 1: return "setup.exeのコピーに失敗しました。";
    case 2: return "アトリビュートの変更に失敗しました。";
    case 3: return "setup.exeの起動に失敗しました。";
    default: return "前回のsetup.exeの削除に失敗しました。";
    }
}
