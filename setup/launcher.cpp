// The launcher menu: finds the source disc, reads setup.ini and the
// registry, and offers install, start, uninstall and quit.
#include <string>

#include "framework/profile.h"
#include "platform/file.h"
#include "platform/folders.h"
#include "platform/media.h"
#include "platform/path.h"
#include "platform/registry.h"
#include "resources/setup/dialogs.h"
#include "setup/setupapp.h"

namespace {

std::string FolderOf(const std::string& path) {
    return std::string(plat::DirName(path));
}

}  // namespace

CInitDlg::CInitDlg(CSetupApp& app) : CDialog(app.m_Loop, res::kLauncherDialog), m_App(app) {}

CInitDlg::~CInitDlg() = default;

// The root and ini path are emptied before the search, so a search that finds nothing leaves both
// empty. CheckDiskId relies on that to tell when it must put the former root back.
void CInitDlg::FindSource() {
    m_strProgram = m_App.m_Options.programPath;
    std::string tempIni = Join(FolderOf(m_strProgram), "setup.ini");
    m_strSourceRoot.clear();
    m_strSourceIni.clear();
    // A root qualifies only if it holds a setup.ini of its own, but FullSize is read from the copy
    // beside the running program when there is one. The members are set only after both tests
    // pass, so a rejected root leaves no trace.
    auto take = [&](const std::string& root) {
        std::string ini = Join(root, "setup.ini");
        if (!plat::FileExists(ini)) return false;
        std::string read = plat::FileExists(tempIni) ? tempIni : ini;
        if (!ProfileGiven(ReadProfile(read, "Init", "FullSize", "0"))) return false;
        m_strSourceRoot = root;
        m_strSourceIni = ini;
        return true;
    };
    for (const std::string& root : plat::MediaRoots())
        if (take(root)) break;
    // A disc copied to a folder (or the demo disc of the build) is its own
    // source when no mounted medium holds the game.
    if (m_strSourceRoot.empty() && !m_App.m_Options.originFolder.empty()) take(m_App.m_Options.originFolder);
    // With the source at /media/cd and the program running as /tmp/x/setup, this becomes
    // /media/cd/setup. It is the argument later handed to the game and to the remover.
    m_strDiscSetup = m_strSourceRoot.empty() ? m_strProgram
                                             : Join(m_strSourceRoot, std::string(plat::BaseName(m_strProgram)));
}

// Stops at the first entry that is missing or refused, after its message, so members set further
// down keep their former values. FindSource must have run before, because the ini path is built
// from m_strProgram.
bool CInitDlg::Refresh() {
    m_strIni = Join(FolderOf(m_strProgram), "setup.ini");
    // Register and MakeShortcuts read their sections through ProfilePath(), so the path is set
    // here for the later steps of the installation.
    SetProfilePath(m_strIni);
    m_strFolder = ReadProfile(m_strIni, "Default", "Folder", "0");
    if (!ProfileGiven(m_strFolder)) {
        SetupBox("デフォルトのインストール先が指定されていません。", plat::MsgButtons::Ok, plat::MsgIcon::Warning);
        return false;
    }
    if (!IsContainedPath(m_strFolder)) {
        RefuseEntry(m_strFolder);
        return false;
    }
    m_strBase = WithSeparator(plat::HomeFolder()) + "Morvi" + kSep;
    m_nGameDisk = static_cast<int>(ParseSize(ReadProfile(m_strIni, "Init", "GameDisk", "1")));
    m_nInstDisk = static_cast<int>(ParseSize(ReadProfile(m_strIni, "Init", "InstDisk", "1")));
    // Both numbers default to 1, so an ini without GameDisk and InstDisk describes a single disc
    // and CheckDiskId never asks for another.
    m_bSingleDisc = m_nGameDisk == m_nInstDisk;
    m_bMiniOffered = ProfileGiven(ReadProfile(m_strIni, "ItemMini", "1:1", "0"));
    m_strFirstItem = ReadProfile(m_strIni, "ItemFull", "1:1", "0");
    if (!ProfileGiven(m_strFirstItem)) {
        SetupBox("フルインストールのファイルアイテムが指定されていません。", plat::MsgButtons::Ok,
                 plat::MsgIcon::Warning);
        return false;
    }
    if (!IsContainedPath(m_strFirstItem)) {
        RefuseEntry(m_strFirstItem);
        return false;
    }
    std::string subKey = ReadProfile(m_strIni, "Reg", "SubKey", "0");
    if (!ProfileGiven(subKey)) {
        SetupBox("レジストリのサブキーが指定されていません。", plat::MsgButtons::Ok, plat::MsgIcon::Warning);
        return false;
    }
    // The key is a single name below Software\Morvi: anything else could
    // address (and later delete) another product's key.
    if (!IsPlainName(subKey)) {
        RefuseEntry(subKey);
        return false;
    }
    std::string path;
    // A registry record alone does not count as installed: the first item of the full installation
    // must also exist in the recorded folder. Path "/home/u/g" with item "game" tests
    // "/home/u/g/game".
    m_bInstalled = false;
    if (plat::Registry::ReadString(plat::Hive::CurrentUser, "Software\\Morvi\\" + subKey, "Path", path)) {
        path = WithSeparator(path);
        m_strGame = path + m_strFirstItem;
        m_strRemover = path + "remover";
        m_bInstalled = plat::FileExists(m_strGame);
    }
    if (plat::IDialogWindow* w = Window()) {
        // Install is enabled exactly when the other two are disabled, so a second installation
        // cannot be started over one that was found.
        w->SetControlEnabled(res::kIdStartGame, m_bInstalled);
        w->SetControlEnabled(res::kIdUninstall, m_bInstalled);
        w->SetControlEnabled(res::kIdInstall, !m_bInstalled);
    }
    return true;
}

void CInitDlg::OnInit() {
    FindSource();
    if (plat::IDialogWindow* w = Window()) {
        // Nothing on this system needs DirectX, and there is no demo movie.
        w->SetControlVisible(res::kIdDirectX, false);
        w->SetControlVisible(res::kIdDemoMovie, false);
    }
    // Failed makes Run return 1 and Close ends the program. The base OnInit is skipped, since the
    // dialog is already going away.
    if (!Refresh()) {
        m_App.Failed();
        Close();
        return;
    }
    CDialog::OnInit();
}

int CInitDlg::CheckDiskId(int n) {
    if (m_bSingleDisc) return 1;
    for (;;) {
        std::vector<uint8_t> bytes;
        // A missing or unreadable disk_id.ini is treated like a wrong disc: the user is asked, and
        // the loop ends only with a match or a refusal.
        if (!m_strSourceRoot.empty() &&
            plat::ReadWholeFile(Join(m_strSourceRoot, "disk_id.ini"), bytes, kProfileFileLimit)) {
            for (int num : DiskNumbers(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
                if (num == n) return 1;
        }
        char text[64];
        std::snprintf(text, sizeof text, "Disc%02d をセットして下さい。", n);
        if (SetupBox(text, plat::MsgButtons::OkCancel, plat::MsgIcon::Information) != plat::kMsgOk) return 0;
        m_Loop.Sleep(500);
        // A new disc may be mounted elsewhere.
        std::string keep = m_strSourceRoot;
        FindSource();
        // Without the former root the next pass would skip the read, even if the right disc turns
        // up at the old place.
        if (m_strSourceRoot.empty()) m_strSourceRoot = keep;
    }
}

void CInitDlg::Close() {
    CloseDialog(0);
    m_App.EndProgram();
}

void CInitDlg::OnCancel() { Close(); }

void CInitDlg::Command(int id) {
    switch (id) {
    case res::kIdInstall:
        if (!CheckDiskId(m_nInstDisk)) return;
        SetEnabled(false);
        // The dialog list holds plain pointers, so the old dialog must leave it before the
        // assignment below destroys the object.
        if (m_App.m_pInst) m_App.m_Loop.Dialogs().Remove(m_App.m_pInst.get());
        m_App.m_pInst = std::make_unique<CInstDlg>(
            m_App, m_bMiniOffered ? res::kInstallKindDialog : res::kInstallDialog);
        m_App.m_Loop.Dialogs().Add(m_App.m_pInst.get());
        if (!m_App.m_pInst->OpenModeless()) {
            SetupBox("インストールDialog Class の作成に失敗しました", plat::MsgButtons::Ok, plat::MsgIcon::Warning);
            m_App.Failed();
            Close();
        }
        return;
    case res::kIdStartGame:
        if (!CheckDiskId(m_nGameDisk)) return;
        // The start is only noted here. Run carries it out after its loop has ended, which is why
        // Close follows at once.
        m_App.RunAtExit(m_strGame, {m_strDiscSetup});
        Close();
        return;
    case res::kIdUninstall:
        m_App.RunAtExit(m_strRemover, {m_strDiscSetup});
        Close();
        return;
    default:
        return;
    }
}

intptr_t CInitDlg::DialogProc(const WinMessage& msg) {
    // OK and Cancel go to CDialog even while a command is being handled.
    if (msg.id == kMsgCommand && msg.wparam != kIdOk && msg.wparam != kIdCancel) {
        // A command that arrives while the previous one is handled is ignored.
        if (m_bBusy) return 1;
        m_bBusy = true;
        Command(static_cast<int>(msg.wparam));
        m_bBusy = false;
        return 1;
    }
    return CDialog::DialogProc(msg);
}
