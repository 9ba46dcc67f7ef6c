// The copy dialog: builds the file list, copies with progress from the
// idle call, then registers the product. A cancelled or failed copy takes
// back what this run created.
#include <cstdio>
#include <string>

#include "framework/profile.h"
#include "platform/encoding.h"
#include "platform/file.h"
#include "platform/folders.h"
#include "platform/path.h"
#include "resources/setup/dialogs.h"
#include "setup/setupapp.h"

namespace {

constexpr size_t kBlock = 65536;

std::vector<std::string> ListSource(const std::string& root, const std::string& folder) {
    std::vector<std::string> names;
    std::string dir = folder.empty() ? root : Join(root, folder);
    for (std::string& name : plat::ListDirectory(dir))
        if (plat::FileExists(Join(dir, name))) names.push_back(std::move(name));
    return names;
}

// True when `path` lies inside `root` once every link is followed, so a
// link planted in the destination cannot send a file elsewhere.
bool Inside(const std::string& root, const std::string& path) {
    std::string r = plat::ResolvedPath(root), p = plat::ResolvedPath(path);
    if (r.empty() || p.empty()) return false;
    return p == r || (p.size() > r.size() && p.compare(0, r.size(), r) == 0 && (p[r.size()] == '/' || r == "/"));
}

}  // namespace

CCopyDlg::CCopyDlg(CSetupApp& app) : CDialog(app.m_Loop, res::kCopyDialog), m_App(app) {}

void CCopyDlg::OnInit() {
    SetProfilePath(m_App.m_Init.m_strIni);
    Window()->SetProgress(res::kIdProgress, 0);
    std::vector<uint8_t> bytes;
    plat::ReadWholeFile(ProfilePath(), bytes, kProfileFileLimit);
    std::string ini(bytes.begin(), bytes.end());
    const char* section = m_App.m_pInst->m_nType == 0 ? "ItemFull" : "ItemMini";
    ItemListResult list = BuildItemList(ini, section, m_App.m_Init.m_strSourceRoot, ListSource);
    m_List = std::move(list.items);
    m_bPending = true;
    // A hostile entry stops the install before any file is written.
    if (!list.refused.empty()) {
        for (const std::string& r : list.refused) RefuseEntry(r);
        m_bPending = false;
        m_List.clear();
        m_App.m_Run.RollBack();
        m_App.Failed();
        m_App.m_Init.Show(true);
        CloseDialog(0);
        return;
    }
    CDialog::OnInit();
}

int CCopyDlg::Progress(uint64_t done, int last, bool final) {
    uint64_t required = m_App.m_pInst->m_nRequired;
    int p = 100;
    if (!final) p = required == 0 ? 0 : static_cast<int>(std::min<uint64_t>(100, done * 100 / required));
    if (plat::IDialogWindow* w = Window()) w->SetProgress(res::kIdProgress, p);
    // Only the end of the last file may read 100.
    int shown = final ? p : std::min(p, 99);
    if (shown == last && shown != 0) return shown;
    char text[32];
    std::snprintf(text, sizeof text, "%d%%　完了", shown);
    if (plat::IDialogWindow* w = Window()) {
        if (w->Text(res::kIdPercent) != text) w->SetText(res::kIdPercent, text);
    }
    return shown;
}

bool CCopyDlg::CopyOne(const CopyItem& item, uint64_t& done, int& last) {
    const std::string& root = m_App.m_Init.m_strSourceRoot;
    const std::string& dest = m_App.m_pInst->m_strPath;
    SetItemText(res::kIdCopyStatus, item.path + plat::Cp932(" 転送中..."));
    std::string source = Join(root, item.path);
    std::string target = Join(dest, item.path);
    plat::File in;
    for (;;) {
        for (int attempt = 0; attempt < 8 && !in.OpenRead(source); ++attempt) m_Loop.Sleep(100);
        if (in.IsOpen()) break;
        if (SetupBoxWith("インストール元「%s」の読み込みに失敗しました。", source, plat::MsgButtons::OkCancel,
                         plat::MsgIcon::Warning) != plat::kMsgOk) {
            SetupBox("インストールは中止されました", plat::MsgButtons::Ok, plat::MsgIcon::Information);
            return false;
        }
        m_Loop.Sleep(500);  // the user may be changing discs
    }
    int64_t size = in.Size();
    if (plat::FileSize(target) == size) {  // left by an earlier, interrupted run
        done += static_cast<uint64_t>(size);
        last = Progress(done, last, false);
        return true;
    }
    std::string folder(plat::DirName(target));
    // Checked before any folder is made, so a link planted in the
    // destination cannot have folders made elsewhere either.
    std::string existing = folder;
    while (!plat::DirectoryExists(existing) && plat::DirName(existing).size() < existing.size())
        existing = std::string(plat::DirName(existing));
    if (!Inside(dest, existing)) {
        RefuseEntry(item.path);
        return false;
    }
    if (!plat::DirectoryExists(folder) && !m_App.m_Run.MakeFolders(folder)) {
        SetupBoxWith("指定のインストール先フォルダ「%s」が作成できません。", folder, plat::MsgButtons::Ok,
                     plat::MsgIcon::Warning);
        return false;
    }
    // Written beside the target and renamed at the end; a file that was
    // there before is put aside until the run ends, so a cancel restores it.
    std::string part = target + ".part";
    plat::File out;
    if (!out.Create(part)) {
        SetupBox("インストールに失敗しました。", plat::MsgButtons::Ok, plat::MsgIcon::Error);
        return false;
    }
    m_App.m_Run.FileCreated(part);
    uint32_t chunk = plat::SectorSize(source);
    if (chunk == 0) chunk = plat::SectorSize(folder);
    if (chunk == 0 || chunk > kBlock) chunk = 4096;
    int64_t left = size;
    int blocks = 0;
    while (left > 0) {
        size_t block = static_cast<size_t>(std::min<int64_t>(left, kBlock));
        size_t got = 0;
        while (got < block) {
            int64_t r = in.Read(m_Buffer.data() + got, std::min<size_t>(chunk, block - got));
            if (r <= 0) break;
            got += static_cast<size_t>(r);
        }
        if (got != block || !out.Write(m_Buffer.data(), block)) {
            SetupBox("インストールに失敗しました。", plat::MsgButtons::Ok, plat::MsgIcon::Error);
            return false;
        }
        left -= static_cast<int64_t>(block);
        done += block;
        if (blocks++ % 3 == 0) {
            m_Loop.PumpOne();
            if (!IsOpen()) return false;
            last = Progress(done, last, false);
        }
    }
    bool executable = plat::IsExecutable(source);
    out.Close();
    bool existed = plat::FileExists(target);
    std::string kept = target + ".old";
    if (existed && plat::RenameFile(target, kept)) m_App.m_Run.FileReplaced(target, kept);
    else existed = false;
    if (!plat::MakeWritable(part, executable) || !plat::RenameFile(part, target)) {
        SetupBox("インストールに失敗しました。", plat::MsgButtons::Ok, plat::MsgIcon::Error);
        return false;
    }
    if (!existed) m_App.m_Run.FileCreated(target);
    return true;
}

bool CCopyDlg::CopyAll() {
    m_Buffer.resize(kBlock);
    m_Loop.Drain(16);
    if (!IsOpen()) return false;
    uint64_t done = 0;
    int last = 0;
    for (const CopyItem& item : m_List) {
        if (!CopyOne(item, done, last) || !IsOpen()) return false;
        last = Progress(done, last, false);
    }
    Progress(done, last, true);
    return true;
}

void CCopyDlg::Idle() {
    if (!IsOpen() || !m_bPending) return;
    if (!CopyAll()) {
        // Cancelled or failed: nothing of this run stays behind.
        m_App.m_Run.RollBack();
        if (!IsOpen()) return;  // cancel has shown its message and the launcher
        m_App.Failed();
        Finish();
        return;
    }
    if (!Register()) {
        m_App.m_Run.Commit();  // the copied files stay, as before the record failed
        Finish();
        return;
    }
    bool shortcuts = MakeShortcuts();
    m_App.m_Run.Commit();
    if (shortcuts) {
        SetupBox("インストールは終了しました", plat::MsgButtons::Ok, plat::MsgIcon::Information);
    }
    Finish();
}

void CCopyDlg::Finish() {
    m_List.clear();
    m_bPending = false;
    m_App.m_Init.Refresh();
    m_App.m_Init.Show(true);
    m_App.m_Init.TakeFocus();
    CloseDialog(1);
}

void CCopyDlg::OnCancel() {
    if (SetupBox("インストールを中止しますか？", plat::MsgButtons::YesNo, plat::MsgIcon::Question) != plat::kMsgYes)
        return;
    SetupBox("インストールは中止されました", plat::MsgButtons::Ok, plat::MsgIcon::Information);
    m_List.clear();
    m_bPending = false;
    m_App.m_Init.Show(true);
    CloseDialog(0);
}
