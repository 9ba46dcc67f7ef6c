/*
 * Describes the setup program's dialogs as constant tables: the launcher menu, two forms of the
 * install dialog and the copy progress. Each table lists controls with id, position, size and
 * text, and Make joins it with a dialog number, caption and size. Controls that need no id of
 * their own carry -1.
 */
#include "resources/setup/dialogs.h"

namespace res {
namespace {

using plat::ControlKind;
using plat::DialogControl;

// Takes the control count from the array type, so it cannot drift from the table. The unnamed
// namespace keeps this copy apart from the same helper in the uninstaller's resources.
template <size_t N>
constexpr plat::DialogTemplate Make(int id, const char* caption, int w, int h, const DialogControl (&c)[N]) {
    return plat::DialogTemplate{id, caption, w, h, c, N};
}

// The DirectX and demo-movie buttons share the uninstall button's place:
// they stay hidden here (no DirectX on this system, no demo movie).
const DialogControl kLauncher[] = {
    {ControlKind::Picture, -1, 24, 18, 48, 48, "system-software-install"},
    {ControlKind::Label, -1, 88, 22, 220, 40, "ご希望の操作を選んでください。"},
    {ControlKind::DefaultButton, kIdInstall, 40, 80, 260, 38, "インストール(&I)"},
    {ControlKind::Button, kIdStartGame, 40, 126, 260, 38, "ゲーム開始(&G)"},
    {ControlKind::Button, kIdDirectX, 40, 172, 260, 38, "DirectX 9.0cのインストール(&D)"},
    {ControlKind::Button, kIdDemoMovie, 40, 172, 260, 38, "デモムービー(&M)"},
    {ControlKind::Button, kIdUninstall, 40, 172, 260, 38, "アンインストール(&U)"},
    {ControlKind::Button, 2, 40, 232, 260, 38, "メニューを終了する(&X)"},
};

// The path box ends at 20 + 320 = 340, which leaves a gap of 10 before the browse button at 350.
const DialogControl kInstall[] = {
    {ControlKind::Label, -1, 20, 16, 400, 22, "インストール先フォルダ"},
    {ControlKind::Edit, kIdPath, 20, 40, 320, 30, ""},
    {ControlKind::Button, kIdBrowse, 350, 40, 90, 30, "参照(&B)"},
    {ControlKind::CheckBox, kIdMakeFolder, 20, 80, 420, 26, "フォルダの作成(&F)"},
    {ControlKind::Label, -1, 20, 118, 200, 22, "必要なディスク容量（MB）"},
    {ControlKind::Label, kIdRequired, 230, 118, 200, 22, ""},
    {ControlKind::DefaultButton, 1, 190, 164, 150, 34, "インストール開始(C)"},
    {ControlKind::Button, 2, 350, 164, 90, 34, "中止(&X)"},
};

// Repeats the ids of the plain install dialog and adds the two kinds. The group box spans 114 to
// 198 and encloses both radio buttons, the lower one ending at 190. To make room, the button row
// moves from 164 to 250, and the dialog grows by the same 86, from 214 to 300.
const DialogControl kInstallKind[] = {
    {ControlKind::Label, -1, 20, 16, 400, 22, "インストール先フォルダ"},
    {ControlKind::Edit, kIdPath, 20, 40, 320, 30, ""},
    {ControlKind::Button, kIdBrowse, 350, 40, 90, 30, "参照(&B)"},
    {ControlKind::CheckBox, kIdMakeFolder, 20, 80, 420, 26, "フォルダの作成(&F)"},
    {ControlKind::Group, -1, 20, 114, 420, 84, "インストールの種類"},
    {ControlKind::Radio, kIdFullInstall, 36, 136, 380, 26, "フルインストール（推奨）(&F)"},
    {ControlKind::Radio, kIdMiniInstall, 36, 164, 380, 26, "最小インストール(&M)"},
    {ControlKind::Label, -1, 20, 210, 200, 22, "必要なディスク容量（MB）"},
    {ControlKind::Label, kIdRequired, 230, 210, 200, 22, ""},
    {ControlKind::DefaultButton, 1, 190, 250, 150, 34, "インストール開始(C)"},
    {ControlKind::Button, 2, 350, 250, 90, 34, "中止(&X)"},
};

// The percent label sits right of the bar, which ends at 340, and already reads 0% before any
// update; the status label starts empty.
const DialogControl kCopy[] = {
    {ControlKind::Picture, -1, 20, 20, 48, 48, "COPY"},
    {ControlKind::Label, -1, 84, 20, 340, 22, "ファイルをコピーしています"},
    {ControlKind::Label, kIdCopyStatus, 84, 48, 340, 22, ""},
    {ControlKind::Progress, kIdProgress, 20, 88, 320, 24, nullptr},
    {ControlKind::Label, kIdPercent, 350, 88, 90, 24, "0%　完了"},
    {ControlKind::Button, 2, 170, 130, 110, 34, "中止(&X)"},
};

}  // namespace

const plat::DialogTemplate kLauncherDialog = Make(118, "インストール", 340, 290, kLauncher);
// The uninstaller's confirmation also has number 113, so a number alone does not identify a
// template across both programs.
const plat::DialogTemplate kInstallDialog = Make(113, "インストール先の指定", 460, 214, kInstall);
const plat::DialogTemplate kInstallKindDialog = Make(119, "インストール先の指定", 460, 300, kInstallKind);
const plat::DialogTemplate kCopyDialog = Make(111, "ファイルコピー", 460, 184, kCopy);

}  // namespace res
