// The delete dialog: removes the installed files from the idle call, then
// the registry keys and the menu entries.
#include <string>

#include "framework/profile.h"
#include "platform/encoding.h"
#include "platform/file.h"
#include "platform/folders.h"
#include "platform/path.h"
#include "platform/registry.h"
#include "remover/removerapp.h"
#include "resources/remover/dialogs.h"

namespace remover {
namespace {

std::string Joined(const std::string& folder, std::string_view rel) { return JoinInstallPath(folder, rel); }

std::vector<std::string> ListInstalled(const std::string& root, const std::string& folder) {
    std::vector<std::string> names;
    std::string dir = Joined(root, folder);
    if (!InsideFolder(root, dir + "x")) return names;  // a folder that leads elsewhere is not listed
    // Links are tested separately so that one whose target is missing is still listed. Subfolders
    // that are not links are left out.
    for (std::string& name : plat::ListDirectory(dir))
        if (plat::FileExists(dir + "/" + name) || plat::IsSymbolicLink(dir + "/" + name)) names.push_back(std::move(name));
    return names;
}

}  // namespace

CDelDlg::CDelDlg(CRemoverApp& app) : CDialog(app.m_Loop, res::kDeleteDialog), m_App(app) {}

void CDelDlg::Skip(const std::string& what) { m_Skipped.push_back(what); }

// Only prepares the work: the item list is built from the profile the confirmation chose, and
// m_bPending lets the next Idle call start deleting. Entries that BuildItemList refuses become the
// first skipped items, so the user sees them in the closing warning.
void CDelDlg::OnInit() {
    SetProfilePath(m_App.m_Init.ProfilePath());
    std::vector<uint8_t> bytes;
    plat::ReadWholeFile(ProfilePath(), bytes, kProfileFileLimit);
    std::string ini(bytes.begin(), bytes.end());
    ItemListResult list = BuildItemList(ini, "ItemFull", m_App.m_Init.m_strInstalled, ListInstalled);
    m_List = std::move(list.items);
    m_Skipped = std::move(list.refused);
    m_bPending = true;
    CDialog::OnInit();
}

// Returns false as soon as the dialog is found closed, which is how a cancel reaches Idle. Files
// already removed by then are not restored.
bool CDelDlg::DeleteFiles() {
    const std::string& folder = m_App.m_Init.m_strInstalled;
    m_Loop.Drain(16);
    if (!IsOpen()) return false;
    for (const CopyItem& item : m_List) {
        if (!IsOpen()) return false;
        m_Loop.PumpOne();
        // The pump can run OnCancel, which clears m_List. Leaving here keeps the loop from using
        // the item or its iterator after that.
        if (!IsOpen()) return false;
        // It must also survive this loop because RemoveMenuEntries reads the profile later, and
        // that is this same file when the uninstaller runs from the installed folder.
        if (plat::SameName(item.path, "setup.ini")) continue;  // the final script takes it
        SetItemText(res::kIdDeleteStatus, item.path + plat::Cp932(" 削除中..."));
        std::string path = Joined(folder, item.path);
        if (!plat::FileExists(path) && !plat::IsSymbolicLink(path)) continue;  // gone already
        // Tested for each file just before its removal, since a linked subfolder can lead out of
        // the game folder although the item's own path looks harmless.
        if (!InsideFolder(folder, path)) {
            Skip(item.path);
            continue;
        }
        plat::RemoveFile(path);  // a link goes itself; its target stays
    }
    // A second pass, so that a folder is tried only after all listed files have had their turn.
    // For the item data/a.bin it tries data.
    for (const CopyItem& item : m_List) {
        std::string dir(plat::DirName(Joined(folder, item.path)));
        // Without its last separator the folder compares equal to what DirName gives for an item
        // directly in it; that top folder is left for the call after the loop.
        std::string top = folder.substr(0, folder.size() - 1);
        if (dir == top || dir.empty() || !plat::DirectoryExists(dir) || !InsideFolder(folder, dir)) continue;
        plat::RemoveEmptyFolder(dir);
    }
    // Fails while the uninstaller and setup.ini are still there; the final
    // script removes the folder then.
    plat::RemoveEmptyFolder(folder);
    return true;
}

// Fails only when the subkey is not given. The results of both DeleteKey calls are ignored, so a
// key that is already gone does not stop the uninstall.
bool CDelDlg::RemoveRegistry() {
    SetItemText(res::kIdDeleteStatus, plat::Cp932("レジストリの登録を削除しています。"));
    const std::string& subKey = m_App.m_Init.m_strSubKey;
    if (!ProfileGiven(subKey)) {
        RemoverBox("初期化ファイルのレジストリ指定で失敗しました。", plat::MsgButtons::Ok, plat::MsgIcon::Warning);
        return false;
    }
    plat::Registry::DeleteKey(plat::Hive::CurrentUser, "Software\\Morvi\\" + subKey);
    plat::Registry::DeleteKey(plat::Hive::LocalMachine,
                              "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\UnInstall\\" + subKey);
    return true;
}

// Fails only when the profile names no group. Entries that are refused go to the skipped list and
// still count as success.
bool CDelDlg::RemoveMenuEntries() {
    SetItemText(res::kIdDeleteStatus, plat::Cp932("スタートメニューの登録を削除しています。"));
    std::string group = ReadProfile(ProfilePath(), "Start", "Group", "0");
    if (!ProfileGiven(group)) {
        RemoverBox("初期化ファイルのショートカット指定で失敗しました。", plat::MsgButtons::Ok, plat::MsgIcon::Warning);
        return false;
    }
    std::string programs = plat::ProgramsFolder();
    // The group comes from the profile and is joined to the programs folder, so one that is not
    // contained is reported and nothing under it is touched.
    if (!IsContainedPath(group)) {
        Skip(group);
        return true;
    }
    std::string folder = Joined(programs + "/", group);
    for (const std::string& key : ReadProfileKeys(ProfilePath(), "Start")) {
        // This key names the folder itself; the other keys of the section each describe one
        // shortcut.
        if (plat::SameName(key, "Group")) continue;
        Shortcut s = ParseShortcut(ReadProfile(ProfilePath(), "Start", key, ""));
        std::string entry = folder + "/" + s.title + ".desktop";
        // The title becomes a file name, so both the name and the folder it resolves to are
        // checked before the entry is removed.
        if (!IsPlainName(s.title) || !InsideFolder(programs, entry)) {
            Skip(s.title);
            continue;
        }
        plat::RemoveFile(entry);
    }
    if (plat::DirectoryExists(folder) && InsideFolder(programs, folder)) plat::RemoveEmptyFolder(folder);
    return true;
}

void CDelDlg::Idle() {
    if (!IsOpen() || !m_bPending) return;
    // Cleared before the work starts, so one OnInit leads to one removal even if Idle is called
    // again.
    m_bPending = false;
    if (!DeleteFiles()) return;  // cancelled: what is not deleted stays
    bool registry = RemoveRegistry();
    // Skipped when the registry step failed. If this step fails instead, the files and registry
    // keys are already gone and stay so.
    bool menu = registry && RemoveMenuEntries();
    if (!m_Skipped.empty()) {
        std::string list;
        for (const auto& s : m_Skipped) list += "\n" + s;
        RemoverBoxWith("次の項目はゲームのフォルダの外を指すため削除しませんでした。%s", list,
                       plat::MsgButtons::Ok, plat::MsgIcon::Warning);
    }
    if (registry && menu) {
        RemoverBox("アンインストールは終了しました", plat::MsgButtons::Ok, plat::MsgIcon::Information);
        // Run looks at this flag after the loop and starts the final clean-up script only when it
        // is set.
        m_App.m_bFinished = true;
        m_App.EndProgram();
    } else {
        m_App.Failed();
    }
    m_List.clear();
    CloseDialog(1);
    // After a failure the user returns to the confirmation and may try again or leave; the
    // recorded failure still makes the exit code 1.
    if (!m_App.m_bFinished) m_App.m_Init.Show(true);
}

// Once confirmed, clears the list and the pending flag so that Idle cannot start, brings the
// confirmation back and closes. DeleteFiles may be on the call stack here and notices the closed
// dialog.
void CDelDlg::OnCancel() {
    if (RemoverBox("アンインストールを中止しますか？", plat::MsgButtons::YesNo, plat::MsgIcon::Question) !=
        plat::kMsgYes)
        return;
    RemoverBox("アンインストールは中止されました", plat::MsgButtons::Ok, plat::MsgIcon::Information);
    m_List.clear();
    m_bPending = false;
    m_App.m_Init.Show(true);
    CloseDialog(0);
}

}  // namespace remover
