/*
 * Holds the layout of the uninstaller's two dialogs as constant tables, whose command and status
 * ids tie them to the dialog classes.
 */
#include "resources/remover/dialogs.h"

namespace res {
namespace {

using plat::ControlKind;
using plat::DialogControl;

const DialogControl kConfirm[] = {
    {ControlKind::Picture, -1, 20, 20, 48, 48, "system-software-install"},
    {ControlKind::Label, -1, 84, 20, 300, 48, "アンインストールを開始します。\nよろしいですか？"},
    {ControlKind::DefaultButton, kIdContinue, 110, 90, 120, 34, "続行(&C)"},
    {ControlKind::Button, 2, 240, 90, 120, 34, "中止(&X)"},
};

// The status label starts empty; CDelDlg writes the current file or step into it.
const DialogControl kDelete[] = {
    {ControlKind::Picture, -1, 20, 20, 48, 48, "system-software-install"},
    {ControlKind::Label, -1, 84, 20, 320, 22, "ファイルを削除しています"},
    {ControlKind::Label, kIdDeleteStatus, 84, 50, 320, 22, ""},
    {ControlKind::Button, 2, 150, 90, 120, 34, "中止(&X)"},
};

// N is deduced from the array, so the control count follows when a row is added or removed.
template <size_t N>
constexpr plat::DialogTemplate Make(int id, const char* caption, int w, int h, const DialogControl (&c)[N]) {
    return plat::DialogTemplate{id, caption, w, h, c, N};
}

}  // namespace

// The extern declarations in the header give these const objects external linkage; without them
// they would be local to this file.
const plat::DialogTemplate kConfirmDialog = Make(113, "アンインストール", 400, 140, kConfirm);
const plat::DialogTemplate kDeleteDialog = Make(122, "ファイルの削除", 420, 140, kDelete);

}  // namespace res
