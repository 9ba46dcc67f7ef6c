// The confirmation dialog: finds what is installed and asks before
// anything is deleted.
#include "framework/profile.h"
#include "platform/file.h"
#include "platform/folders.h"
#include "platform/media.h"
#include "platform/path.h"
#include "platform/registry.h"
#include "remover/removerapp.h"
#include "resources/remover/dialogs.h"

namespace remover {

CInitDlg::CInitDlg(CRemoverApp& app) : CDialog(app.m_Loop, res::kConfirmDialog), m_App(app) {}

bool CInitDlg::Read() {
    m_strProgram = m_App.m_Options.programPath;
    // Stays the program path when no media root holds a setup.ini. Run later passes this value to
    // the program it starts at the end.
    m_strSourceIni = m_strProgram;
    for (const std::string& root : plat::MediaRoots()) {
        std::string ini = plat::JoinPath(root, "setup.ini");
        if (plat::FileExists(ini)) {
            m_strSourceIni = ini;
            break;
        }
    }
    std::string own = plat::JoinPath(std::string(plat::DirName(m_strProgram)), "setup.ini");
    // A setup.ini beside the uninstaller wins over the one on the medium, which serves only as the
    // fallback.
    m_strIni = plat::FileExists(own) ? own : m_strSourceIni;
    SetProfilePath(m_strIni);
    m_strFolder = ReadProfile(m_strIni, "Default", "Folder", "0");
    if (!ProfileGiven(m_strFolder)) {
        RemoverBox("デフォルトのインストール先が指定されていません。", plat::MsgButtons::Ok, plat::MsgIcon::Warning);
        return false;
    }
    m_strSubKey = ReadProfile(m_strIni, "Reg", "SubKey", "0");
    // The subkey is appended to registry paths here and again in RemoveRegistry, which deletes
    // those keys, so a value that fails either test must end the run now.
    if (!ProfileGiven(m_strSubKey) || !IsPlainName(m_strSubKey)) {
        RemoverBox("レジストリのサブキーが指定されていません。", plat::MsgButtons::Ok, plat::MsgIcon::Warning);
        return false;
    }
    std::string path;
    // A stored path of more than 1024 bytes is treated like a missing one: the game counts as not
    // installed.
    if (!plat::Registry::ReadString(plat::Hive::CurrentUser, "Software\\Morvi\\" + m_strSubKey, "Path", path) ||
        path.size() > 1024) {
        RemoverBox("このゲームはインストールされていません。", plat::MsgButtons::Ok, plat::MsgIcon::Information);
        return false;
    }
    std::string first = ReadProfile(m_strIni, "ItemFull", "1:1", "0");
    if (!ProfileGiven(first)) {
        RemoverBox("フルインストールのファイルアイテムが指定されていません。", plat::MsgButtons::Ok,
                   plat::MsgIcon::Warning);
        return false;
    }
    m_strInstalled = path;
    // File names are appended directly from here on, and DeleteFiles cuts exactly one character to
    // get the bare folder, so the value has to end in a separator: "/games/a" becomes "/games/a/".
    if (m_strInstalled.back() != '/' && m_strInstalled.back() != '\\') m_strInstalled += '/';
    m_strGame = m_strInstalled + first;
    // Whatever the registry says, only a real game folder is ever emptied.
    if (!RemovableGameFolder(m_strInstalled)) {
        RemoverBoxWith("インストール先「%s」はゲームのフォルダではないため削除できません。", m_strInstalled,
                       plat::MsgButtons::Ok, plat::MsgIcon::Warning);
        return false;
    }
    m_strInstalledIni = m_strInstalled + "setup.ini";
    // The registry entry alone is not enough: a folder without its setup.ini counts as not
    // installed.
    if (!plat::FileExists(m_strInstalledIni)) {
        RemoverBox("このゲームはインストールされていません。", plat::MsgButtons::Ok, plat::MsgIcon::Information);
        return false;
    }
    return true;
}

// Read has already told the user the reason when it returns false, so this only records the
// failure, closes the dialog and asks the main window to close.
void CInitDlg::OnInit() {
    m_bInstalled = Read();
    if (!m_bInstalled) {
        m_App.Failed();
        CloseDialog(0);
        m_App.EndProgram();
        return;
    }
    CDialog::OnInit();
}

void CInitDlg::OnCancel() {
    CloseDialog(0);
    m_App.EndProgram();
}

intptr_t CInitDlg::DialogProc(const WinMessage& msg) {
    if (msg.id == kMsgCommand && msg.wparam == res::kIdContinue) {
        // Anything but OK leaves the dialog open and unchanged; returning 1 keeps the command from
        // CDialog::DialogProc.
        if (RemoverBox("削除してよろしいですか？", plat::MsgButtons::OkCancel, plat::MsgIcon::Question) !=
            plat::kMsgOk)
            return 1;
        // Hidden, not closed, because the delete dialog shows it again when the deletion is
        // cancelled or fails.
        Show(false);
        if (!m_App.m_Del.OpenModeless()) {
            RemoverBox("削除Dialog Class の作成に失敗しました", plat::MsgButtons::Ok, plat::MsgIcon::Warning);
            m_App.Failed();
            OnCancel();
        }
        return 1;
    }
    return CDialog::DialogProc(msg);
}

}  // namespace remover
