/*
 * Shows message boxes through a replaceable backend: ShowMessageBox runs the before-box hook, then
 * calls the installed backend, or the stderr printer when none is set. The backend pointer is only
 * borrowed, so its owner must keep it alive while it is installed.
 */
#include "platform/msgbox.h"

#include <atomic>
#include <cstdio>

namespace plat {
namespace {

class StderrBoxes final : public IMessageBoxes {
public:
    int Show(std::string_view title, std::string_view text, MsgButtons buttons, MsgIcon) override {
        // The views need not end in a zero byte, so their lengths go in as precisions.
        std::fprintf(stderr, "msgbox [%.*s] %.*s\n", static_cast<int>(title.size()), title.data(),
                     static_cast<int>(text.size()), text.data());
        return buttons == MsgButtons::YesNo ? kMsgYes : kMsgOk;
    }
};

StderrBoxes g_fallback;
std::atomic<IMessageBoxes*> g_boxes{nullptr};
std::function<void()> g_beforeBox;

}  // namespace

void SetMessageBoxes(IMessageBoxes* boxes) { g_boxes.store(boxes); }

IMessageBoxes* CurrentMessageBoxes() {
    IMessageBoxes* b = g_boxes.load();
    return b ? b : &g_fallback;
}

int ShowMessageBox(std::string_view title, std::string_view text, MsgButtons buttons, MsgIcon icon) {
    if (g_beforeBox) g_beforeBox();
    return CurrentMessageBoxes()->Show(title, text, buttons, icon);
}

void SetBeforeMessageBox(std::function<void()> hook) { g_beforeBox = std::move(hook); }

std::vector<MsgButton> MessageBoxButtons(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::Ok: return {{"OK", kMsgOk}};
    case MsgButtons::OkCancel: return {{"OK", kMsgOk}, {"キャンセル", kMsgCancel}};
    case MsgButtons::YesNo: return {{"はい", kMsgYes}, {"いいえ", kMsgNo}};
    }
    // Reached only by a value outside the enumerators; the box still gets one button.
    return {{"OK", kMsgOk}};
}

}  // namespace plat
