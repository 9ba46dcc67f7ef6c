// The reader's click on the scene: what ends typing, prompts, click pauses
// and window fades. The window buttons, the text log, selections, script
// buttons, clips, the right click, keys, skipping and auto mode join these
// actions as they are built.
#include "engine/scene/sceneruntime.h"
#include "engine/script/scriptmessage.h"

bool CSceneRuntime::Pointer(int& x, int& y) const {
    if (!m_Context.cursorX || !m_Context.cursorY) return false;
    x = *m_Context.cursorX;
    y = *m_Context.cursorY;
    return true;
}

// The press of decide: the script button under the pointer drawn pressed.
void CSceneRuntime::Advance() {
    int x, y;
    if (m_Words.wait == kWaitButton && Pointer(x, y)) m_Choices.Press(x, y);
}

void CSceneRuntime::Click() {
    switch (m_Words.wait) {
    case kWaitEffect:
    case kWaitEffectPending2:
        m_Messages.FinishFade();
        break;
    case kWaitClickPause:
        m_Words.wait = kWaitRunning;
        break;
    case kWaitLinePrompt:
    case kWaitPagePrompt:
        if (!m_Messages.CurrentWindow()) {
            ScriptMessage(kTitleDebug, "PND_FPROMPT がアクティブなウィンドウのない状態で発行されました。");
            m_Words.wait = kWaitRunning;
        } else if (m_Words.wait == kWaitLinePrompt) {
            m_Messages.ClearLinePrompt();
        } else {
            m_Messages.ClearPagePrompt();
        }
        break;
    case kWaitTyping:
        m_Messages.ClickWhileTyping();
        break;
    case kWaitSelection:
    case kWaitButton: {
        int x, y;
        if (Pointer(x, y)) m_Choices.Click(x, y);
        break;
    }
    default:
        break;
    }
}
