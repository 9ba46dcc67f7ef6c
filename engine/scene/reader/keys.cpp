// The reader's key actions: cancel, moving over choices and script buttons,
// skip, the wheel steps of Page Up and Page Down, and Home and End in the
// text log.
#include "engine/core/inputmask.h"
#include "engine/scene/sceneruntime.h"
#include "engine/scene/sceneshell.h"
#include "engine/script/scriptmessage.h"

namespace {

// One notch of a wheel, as the window reports it.
constexpr int kWheelStep = 120;

}  // namespace

void CSceneRuntime::Key(uint32_t input) {
    switch (input) {
    case kInputCancel:
        Cancel();
        break;
    case kInputUp:
    case kInputDown:
        MoveByKey(input == kInputUp);
        break;
    case kInputSkip:
        if (m_Words.displayMode == kDisplayNoSkip) break;
        m_Words.displayMode = kDisplaySkipHeld;
        SkipStep();
        break;
    case kInputPageUp:
    case kInputPageDown:
        // Through the window, as the wheel itself comes: the next frame
        // hands it to the wheel action.
        if (ISceneShell* shell = m_Context.shell) shell->PostWheel(input == kInputPageUp ? kWheelStep : -kWheelStep);
        break;
    case kInputHome:
    case kInputEnd:
        ShowLogEnd(input == kInputHome);
        break;
    default:
        break;
    }
}

void CSceneRuntime::MoveByKey(bool up) {
    const uint32_t wait = m_Words.wait;
    if (wait != kWaitSelection && wait != kWaitButton) return;
    const MessageWindow* w = m_Messages.CurrentWindow();
    if (!w) {
        ScriptMessage(kTitleDebug, "PND_SLCT がアクティブなウィンドウのない状態で発行されました。");
        return;
    }
    if (w->m_cShow == kWindowHiddenByReader) return;
    int x = -1, y = -1;
    Pointer(x, y);
    m_Choices.Key(up, x, y);
}

void CSceneRuntime::ShowLogEnd(bool oldest) {
    const uint32_t wait = m_Words.wait;
    if (wait != kWaitLinePrompt && wait != kWaitPagePrompt && wait != kWaitSelection && wait != kWaitTextLog) return;
    const MessageWindow* w = m_Messages.CurrentWindow();
    if (!w || !w->Shown()) return;
    if (oldest) m_Log.Oldest();
    else m_Log.Newest();
}
