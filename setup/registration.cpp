// After the copy: the product's registry values, the uninstall entry and
// the menu entries.
#include "framework/profile.h"
#include "platform/encoding.h"
#include "platform/file.h"
#include "platform/folders.h"
#include "platform/path.h"
#include "platform/registry.h"
#include "resources/setup/dialogs.h"
#include "setup/desktopentry.h"
#include "setup/setupapp.h"

bool CCopyDlg::Register() {
    SetItemText(res::kIdCopyStatus, plat::Cp932("レジストリに登録しています。"));
    // Refresh has already refused a SubKey that is not a plain name, so the key built below stays
    // directly under Software\Morvi.
    std::string subKey = ReadProfile(ProfilePath(), "Reg", "SubKey", "0");
    if (!ProfileGiven(subKey)) {
        SetupBox("初期化ファイルのレジストリ指定で失敗しました。", plat::MsgButtons::Ok, plat::MsgIcon::Warning);
        return false;
    }
    const std::string& dest = m_App.m_pInst->m_strPath;
    std::string key = "Software\\Morvi\\" + subKey;
    using plat::Hive;
    using plat::Registry;
    // The first write that fails skips the others, and deleting the whole key removes whatever was
    // already stored. Path is the value Refresh reads back to find the installed game.
    if (!Registry::WriteString(Hive::CurrentUser, key, "Path", dest) ||
        !Registry::WriteNumber(Hive::CurrentUser, key, "InstType", static_cast<uint32_t>(m_App.m_pInst->m_nType)) ||
        !Registry::WriteString(Hive::CurrentUser, key, "Exe", m_App.m_Init.m_strFirstItem)) {
        // Files without their record would be found by nobody: take it all back.
        Registry::DeleteKey(Hive::CurrentUser, key);
        m_App.m_Run.RollBack();
        SetupBox("レジストリへの登録に失敗しました。インストールを中止します。", plat::MsgButtons::Ok,
                 plat::MsgIcon::Error);
        m_App.Failed();
        return false;
    }
    std::string uninstall = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\UnInstall\\" + subKey;
    // Without rights to the machine-wide hive there is simply no entry.
    if (!Registry::CreateKey(Hive::LocalMachine, uninstall)) return true;
    std::string name = ReadProfile(ProfilePath(), "Reg", "DisplayName", "0");
    if (!ProfileGiven(name)) {
        SetupBox("初期化ファイルのレジストリ指定で失敗しました。", plat::MsgButtons::Ok, plat::MsgIcon::Warning);
        return false;
    }
    Registry::WriteString(Hive::LocalMachine, uninstall, "DisplayName", name);
    // This is the same path the launcher builds for its uninstall button: "/home/u/g" gives
    // "/home/u/g/remover".
    Registry::WriteString(Hive::LocalMachine, uninstall, "UninstallString", WithSeparator(dest) + "remover");
    return true;
}

// Only a missing Group returns false. A refused group or a folder that cannot be made is reported
// but still returns true, because the game itself is in place by then.
bool CCopyDlg::MakeShortcuts() {
    SetItemText(res::kIdCopyStatus, plat::Cp932("スタートメニューに登録しています。"));
    std::string group = ReadProfile(ProfilePath(), "Start", "Group", "0");
    if (!ProfileGiven(group)) {
        SetupBox("初期化ファイルのショートカット指定で失敗しました。", plat::MsgButtons::Ok, plat::MsgIcon::Warning);
        return false;
    }
    if (!IsContainedPath(group)) {
        RefuseEntry(group);
        return true;  // the game is installed; only its menu entries are missing
    }
    // The closing separator is needed because the entry's file name is appended to this string
    // directly.
    std::string folder = WithSeparator(Join(plat::ProgramsFolder(), group));
    // Being separate from m_App.m_Run, this object keeps the menu folders out of that run's
    // RollBack.
    CInstallRun made;  // the menu folders stay: the uninstaller removes them
    if (!plat::DirectoryExists(folder) && !made.MakeFolders(folder)) {
        SetupBoxWith("指定のインストール先フォルダ %s が作成できません。", folder, plat::MsgButtons::Ok,
                     plat::MsgIcon::Warning);
        return true;
    }
    const std::string& dest = m_App.m_pInst->m_strPath;
    for (const std::string& key : ReadProfileKeys(ProfilePath(), "Start")) {
        // Group stands in the same section as the shortcuts but names their folder, so it is no
        // entry.
        if (plat::SameName(key, "Group")) continue;
        Shortcut s = ParseShortcut(ReadProfile(ProfilePath(), "Start", key, ""));
        // The target may lie in a subfolder of the destination, but the title must be a single
        // name because it becomes the file name: "Game" gives Game.desktop. A refused entry is
        // skipped and the rest go on.
        if (!IsContainedPath(s.target) || !IsPlainName(s.title)) {
            RefuseEntry(s.target + "," + s.title);
            continue;
        }
        // Everything written inside the entry is converted to UTF-8, while the path given to
        // WriteFileAtomic keeps the encoding of the ini.
        std::string program = plat::Cp932ToUtf8(Join(dest, s.target));
        std::string text = DesktopEntry(plat::Cp932ToUtf8(s.title), plat::Cp932ToUtf8(s.target), program,
                                        plat::Cp932ToUtf8(dest));
        // Failures of single entries are not worth stopping for.
        if (!text.empty()) plat::WriteFileAtomic(folder + s.title + ".desktop", text.data(), text.size());
    }
    return true;
}
