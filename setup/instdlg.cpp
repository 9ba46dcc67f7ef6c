// The install dialog: destination, full or minimum install, and the checks
// before anything is copied.
#include <string>

#include "framework/profile.h"
#include "platform/encoding.h"
#include "platform/file.h"
#include "platform/media.h"
#include "platform/path.h"
#include "resources/setup/dialogs.h"
#include "setup/setupapp.h"

namespace {

// The nearest folder of `path` that exists (free space is asked there).
std::string ExistingPart(std::string path) {
    // Climbs one folder at a time. The size test ends the loop once DirName no longer shortens the
    // path, and an empty result becomes the root, so the caller has a folder to ask about.
    while (!path.empty() && !plat::DirectoryExists(path)) {
        std::string_view dir = plat::DirName(path);
        if (dir.size() >= path.size()) break;
        path = std::string(dir);
    }
    return path.empty() ? std::string("/") : path;
}

// The last folder name of a path ending in a separator.
std::string_view LastFolder(std::string_view path) {
    if (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.remove_suffix(1);
    return plat::BaseName(path);
}

// Checks one path part, without its slashes; '/' is missing from the list because the caller has
// already split there.
bool HasBadCharacter(std::string_view part) {
    for (size_t i = 0; i < part.size(); ++i) {
        char c = part[i];
        if (plat::IsCp932Lead(static_cast<uint8_t>(c))) {
            ++i;  // its second byte may be 0x5C and is no backslash
            continue;
        }
        if (c == ':' || c == ';' || c == '<' || c == '>' || c == '?' || c == '|' || c == '*' || c == '"' ||
            c == '\\')
            return true;
    }
    return false;
}

}  // namespace

CInstDlg::CInstDlg(CSetupApp& app, const plat::DialogTemplate& tmpl) : CDialog(app.m_Loop, tmpl), m_App(app) {}

CInstDlg::~CInstDlg() = default;

void CInstDlg::OnInit() {
    const CInitDlg& l = m_App.m_Init;
    SetProfilePath(l.m_strIni);
    std::string label = plat::Cp932("フォルダ （") + l.m_strFolder + plat::Cp932("） の作成(&D)");
    SetItemText(res::kIdMakeFolder, label);
    m_bMakeFolder = true;
    Window()->SetChecked(res::kIdMakeFolder, true);
    m_strPath = l.m_strBase + l.m_strFolder + kSep;
    SetItemText(res::kIdPath, m_strPath);
    // The type picks the size key read below and later the item list of the copy dialog, so it
    // must be set before ShowRequired.
    m_nType = 0;
    if (l.m_bMiniOffered) Window()->SetChecked(res::kIdFullInstall, true);
    ShowRequired();
    CDialog::OnInit();
}

void CInstDlg::ShowRequired() {
    // Reads the path field afresh, so m_strPath follows what the user typed, not yet validated. A
    // missing size shows a warning and blanks the field; OnOK stops when m_nRequired is 0.
    m_strPath = ItemText(res::kIdPath);
    m_nFree = plat::FreeSpace(ExistingPart(m_strPath));
    std::string size = ReadProfile(ProfilePath(), "Init", m_nType == 0 ? "FullSize" : "MiniSize", "0");
    m_nRequired = ParseSize(size);
    if (!ProfileGiven(size) || m_nRequired == 0) {
        SetupBox("初期化ファイルのインストール容量指定がありません。", plat::MsgButtons::Ok, plat::MsgIcon::Warning);
        SetItemText(res::kIdRequired, "");
        return;
    }
    // Shown in millions of bytes, rounded down: 650,900,000 reads 650.
    SetItemText(res::kIdRequired, std::to_string(m_nRequired / 1000000));
}

void CInstDlg::Browse() {
    // The chooser works in UTF-8 while the path field holds CP932, so the text is converted on the
    // way in and back again. It starts at the nearest existing folder, since the destination
    // itself may not have been made yet.
    std::string folder = plat::Cp932ToUtf8(ExistingPart(ItemText(res::kIdPath)));
    if (!m_Loop.Backend().ChooseFolder("インストール先の選択", folder)) return;
    std::string chosen;
    if (!plat::Utf8ToCp932(folder, chosen)) chosen = plat::Cp932(folder);
    chosen = WithSeparator(chosen);
    // While the box is ticked, the product's folder is added below the chosen one, as OnInit does
    // with the base path.
    if (m_bMakeFolder) chosen += m_App.m_Init.m_strFolder + kSep;
    SetItemText(res::kIdPath, chosen);
    ShowRequired();
}

void CInstDlg::ToggleFolder() {
    std::string path = ItemText(res::kIdPath);
    const std::string& folder = m_App.m_Init.m_strFolder;
    m_bMakeFolder = Window()->Checked(res::kIdMakeFolder);
    if (!m_bMakeFolder) {
        std::string_view last = LastFolder(path);
        // The last folder is taken off only when it begins with the product's folder name; another
        // path typed by the user stays as it is.
        if (last.size() >= folder.size() && plat::SameName(last.substr(0, folder.size()), folder)) {
            std::string_view rest = path;
            if (!rest.empty() && (rest.back() == '/' || rest.back() == '\\')) rest.remove_suffix(1);
            path = WithSeparator(std::string(plat::DirName(rest)));
        }
    } else {
        path = WithSeparator(path) + folder + kSep;
    }
    SetItemText(res::kIdPath, path);
}

// Changes the caller's string as well as judging it: on success `path` is the cut and terminated
// form that the later steps use.
bool CInstDlg::ValidatePath(std::string& path) {
    if (path.size() > 260) path.resize(260);
    if (path.empty()) return false;
    // The loop below checks a part when it meets the slash after it, so without a closing
    // separator the last folder would go unchecked.
    path = WithSeparator(path);
    if (path[0] != '/') {
        SetupBox("インストール先ドライブのルートディレクトリが存在しません。", plat::MsgButtons::Ok,
                 plat::MsgIcon::Information);
        return false;
    }
    const char* kind = nullptr;
    // A fixed drive leaves `kind` null and passes; each other kind sets a message and ends the
    // check.
    switch (plat::DriveKindOf(path)) {
    case plat::DriveKind::Fixed: break;
    case plat::DriveKind::Unknown: kind = "インストール先ドライブの種類を判別できませんでした。"; break;
    case plat::DriveKind::NoRoot: kind = "インストール先ドライブのルートディレクトリが存在しません。"; break;
    case plat::DriveKind::Removable: kind = "インストール先ドライブはリムーバブルドライブです。"; break;
    case plat::DriveKind::Remote: kind = "インストール先ドライブはリモートドライブです。"; break;
    case plat::DriveKind::CdRom: kind = "インストール先ドライブはＲＯＭドライブです。"; break;
    case plat::DriveKind::RamDisk: kind = "インストール先ドライブはＲＡＭドライブです。"; break;
    }
    if (kind) {
        SetupBox(kind, plat::MsgButtons::Ok, plat::MsgIcon::Information);
        return false;
    }
    // Folders that exist already are the user's own; the names this
    // installer will create keep to the portable rules (no dot in them).
    bool bad = path.find("//") != std::string::npos || path.find(" /") != std::string::npos;
    std::string sofar;
    size_t start = 1;
    // With "/opt/My.App/", i = 4 yields the part "opt" and i = 11 yields "My.App" with `sofar`
    // "/opt/My.App". The dot in it is accepted only if that folder exists already, while "." and
    // ".." are refused even though they exist.
    for (size_t i = 1; i < path.size() && !bad; ++i) {
        if (path[i] != '/') continue;
        std::string_view part = std::string_view(path).substr(start, i - start);
        sofar = path.substr(0, i);
        bool exists = plat::DirectoryExists(sofar);
        bad = HasBadCharacter(part) || part == "." || part == ".." ||
              (!exists && part.find('.') != std::string_view::npos);
        start = i + 1;
    }
    if (bad) {
        SetupBoxWith("インストール先パス名 %s が無効です。不正な文字列が使用されています。", path,
                     plat::MsgButtons::Ok, plat::MsgIcon::Information);
        return false;
    }
    return true;
}

bool CInstDlg::CheckFreeSpace(const std::string& path) {
    m_nFree = plat::FreeSpace(ExistingPart(path));
    // The sign is tested before the cast, because a negative result would turn into a huge
    // unsigned number and pass as plenty of space.
    if (m_nFree >= 0 && static_cast<uint64_t>(m_nFree) >= m_nRequired) return true;
    SetupBox("ディスクの空き容量が足りません\n\rインストールを中止します", plat::MsgButtons::Ok, plat::MsgIcon::Warning);
    return false;
}

bool CInstDlg::EnsureFolder(const std::string& path) {
    if (plat::DirectoryExists(path) || path == "/") return true;
    if (SetupBoxWith("指定のインストール先フォルダ「%s」が存在しません、新規に作成しますか？", path,
                     plat::MsgButtons::YesNo, plat::MsgIcon::Question) != plat::kMsgYes)
        return false;
    // Made through the run record, so a later rollback also takes away the folders created here.
    if (m_App.m_Run.MakeFolders(path)) return true;
    SetupBoxWith("指定のインストール先フォルダ「%s」が作成できません。", path, plat::MsgButtons::Ok,
                 plat::MsgIcon::Warning);
    return false;
}

void CInstDlg::OnOK() {
    if (SetupBox("インストールしてよろしいですか？", plat::MsgButtons::OkCancel, plat::MsgIcon::Question) !=
        plat::kMsgOk)
        return;
    std::string path = ItemText(res::kIdPath);
    // Has to come before EnsureFolder, which records new folders; clearing later would lose them
    // for the rollback.
    m_App.m_Run.Clear();
    if (!ValidatePath(path)) return;
    // Reads the size again, because the copy dialog measures its percentage against m_nRequired.
    // It also overwrites m_strPath with the raw field text, which is why the validated path is
    // stored only after the checks.
    ShowRequired();
    if (m_nRequired == 0 || !CheckFreeSpace(path) || !EnsureFolder(path)) return;
    m_strPath = path;
    m_App.m_Init.Show(false);
    Show(false);
    if (!m_App.m_Copy.OpenModeless()) {
        SetupBox("コピーDialog Class の作成に失敗しました", plat::MsgButtons::Ok, plat::MsgIcon::Warning);
        // No copy dialog exists to clean up in this case, so the folders just made are removed
        // here and the launcher is brought back.
        m_App.m_Run.RollBack();
        m_App.m_Init.Show(true);
        m_App.Failed();
    }
    CloseDialog(1);
}

void CInstDlg::OnCancel() {
    SetupBox("インストールは中止されました", plat::MsgButtons::Ok, plat::MsgIcon::Information);
    CloseDialog(0);
}

intptr_t CInstDlg::DialogProc(const WinMessage& msg) {
    if (msg.id == kMsgCommand) {
        switch (msg.wparam) {
        case res::kIdBrowse: Browse(); return 1;
        case res::kIdFullInstall:
            // Set before ShowRequired, which chooses between FullSize and MiniSize by it.
            m_nType = 0;
            ShowRequired();
            return 1;
        case res::kIdMiniInstall:
            m_nType = 1;
            ShowRequired();
            return 1;
        case res::kIdMakeFolder: ToggleFolder(); return 1;
        default: break;
        }
    }
    return CDialog::DialogProc(msg);
}
