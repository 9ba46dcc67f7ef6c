// The reader's click on the scene: what ends typing, prompts, click pauses
// and window fades. The window buttons, the text log, selections, script
// buttons, clips, the right click, keys, skipping and auto mode join these
// actions as they are built.
#include "engine/scene/sceneruntime.h"
#include "engine/script/scriptmessage.h"

// The press of decide: its feedback (a pressed window button) comes with
// the window buttons' actions.
void CSceneRuntime::Advance() {}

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
    default:
        break;
    }
}
