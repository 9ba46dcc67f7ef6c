// Modal message boxes. Text and title are UTF-8. The answer codes are the
// classic ones (1 OK, 2 Cancel, 6 Yes, 7 No) because callers compare them.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class MsgButtons { Ok, OkCancel, YesNo };
enum class MsgIcon { None, Warning, Question, Information, Error };

enum MsgAnswer { kMsgOk = 1, kMsgCancel = 2, kMsgYes = 6, kMsgNo = 7 };

// Where message boxes go: a real dialog in the window backends, a record and
// an answer queue in the headless one.
class IMessageBoxes {
public:
    virtual ~IMessageBoxes() = default;
    virtual int Show(std::string_view title, std::string_view text, MsgButtons buttons, MsgIcon icon) = 0;
};

// Installs the backend used by ShowMessageBox (null restores the fallback,
// which prints to standard error and answers OK / Yes).
void SetMessageBoxes(IMessageBoxes* boxes);
IMessageBoxes* CurrentMessageBoxes();

int ShowMessageBox(std::string_view title, std::string_view text,
                   MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None);

// Run before every box opens; the game window sets it so that a menu it has
// open is closed, and no longer drawn, behind the modal box. Empty: none.
void SetBeforeMessageBox(std::function<void()> hook);

// The buttons of a box in their order, with the game's own texts (OK,
// キャンセル, はい, いいえ) whatever the desktop's language; the first is
// the default, the last answers Escape and the close box.
struct MsgButton {
    const char* label;
    int answer;
};
std::vector<MsgButton> MessageBoxButtons(MsgButtons buttons);

}  // namespace plat
