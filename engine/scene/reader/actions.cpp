// The reader's pointer actions on the scene: the press feedback of decide,
// the click on its release, the right click and the wheel.
#include "engine/core/settings.h"
#include "engine/scene/clipplayer.h"
#include "engine/scene/sceneruntime.h"
#include "engine/scene/soundcue.h"
#include "engine/script/scriptmessage.h"

namespace {

constexpr const char* kNoPromptWindow = "PND_FPROMPT がアクティブなウィンドウのない状態で発行されました。";
constexpr const char* kNoSelectionWindow = "PND_SLCT がアクティブなウィンドウのない状態で発行されました。";

bool Skipping(int32_t dm) { return dm == kDisplaySkipHeld || dm == kDisplaySkipToggled; }

}  // namespace

bool CSceneRuntime::CurrentWindowHidden() const {
    const MessageWindow* w = m_Messages.CurrentWindow();
    return w && w->m_cShow == kWindowHiddenByReader;
}

// The press of decide: what is under the pointer is drawn pressed; the
// click on release acts.
void CSceneRuntime::Advance() {
    const uint32_t wait = m_Words.wait;
    if (Skipping(m_Words.displayMode) && wait != kWaitSelection && wait != kWaitButton) return;
    int x = -1, y = -1;
    const bool pointer = Pointer(x, y);
    switch (wait) {
    case kWaitLinePrompt:
    case kWaitPagePrompt:
    case kWaitSelection:
        if (!m_Messages.CurrentWindow()) {
            ScriptMessage(kTitleDebug, wait == kWaitSelection ? kNoSelectionWindow : kNoPromptWindow);
            return;
        }
        if (pointer) PressWindowButton(x, y);
        break;
    case kWaitButton:
        if (pointer) m_Choices.Press(x, y);
        break;
    case kWaitTextLog:
        if (pointer) m_Log.Press(x, y);
        break;
    default:
        break;
    }
}

void CSceneRuntime::ClickPrompt(bool windowButtons) {
    if (!m_Messages.CurrentWindow()) {
        ScriptMessage(kTitleDebug, kNoPromptWindow);
        m_Words.wait = kWaitRunning;
        return;
    }
    int x, y;
    if (windowButtons && Pointer(x, y) && ClickWindowButton(x, y)) return;
    if (m_Context.sound && m_Context.settings && m_Context.settings->Current().stopVoiceOnAdvance)
        m_Context.sound->StopVoice();
    if (m_Words.wait == kWaitLinePrompt) m_Messages.ClearLinePrompt();
    else m_Messages.ClearPagePrompt();
}

void CSceneRuntime::Click() {
    int x, y;
    switch (m_Words.wait) {
    case kWaitEffect:
    case kWaitEffectPending2:
        m_Messages.FinishFade();
        break;
    case kWaitClickPause:
        m_Words.wait = kWaitRunning;
        break;
    case kWaitClip:
        if (m_Context.clip) m_Context.clip->StopClip();
        m_Words.wait = kWaitRunning;
        break;
    case kWaitLinePrompt:
    case kWaitPagePrompt:
        ClickPrompt(true);
        break;
    case kWaitTyping:
        m_Messages.ClickWhileTyping();
        break;
    case kWaitSelection:
        // The window's buttons work over a selection too (a save from
        // there puts the pointer back on the choices).
        if (Pointer(x, y) && !ClickWindowButton(x, y)) m_Choices.Click(x, y);
        break;
    case kWaitButton:
        if (Pointer(x, y)) m_Choices.Click(x, y);
        break;
    case kWaitTextLog:
        if (Pointer(x, y)) m_Log.Click(x, y);
        break;
    default:
        break;
    }
    // A button pressed at a prompt that ended while decide was held (auto
    // mode) must not stay held.
    ReleaseWindowButtons();
}

// The right click (also the cancel input and key action 2).
void CSceneRuntime::Cancel() {
    if (m_Log.IsOpen()) {
        m_Log.Close();
        return;
    }
    if (m_Words.displayMode == kDisplaySkipToggled) {
        m_Words.displayMode = kDisplayTyping;
        return;
    }
    switch (m_Words.wait) {
    case kWaitLinePrompt:
    case kWaitPagePrompt:
    case kWaitSelection:
        ToggleWindowsHidden();
        break;
    case kWaitButton:
        m_Choices.RightClick();
        break;
    default:
        break;
    }
}

void CSceneRuntime::Wheel(uintptr_t wheelParam) {
    const auto delta = static_cast<int16_t>(static_cast<uint16_t>(wheelParam >> 16));
    if (delta > 0) {
        if (m_Log.IsOpen()) {
            m_Log.PageBack();
            return;
        }
        // The log opens where the reader is waited for at a prompt or a
        // selection, as the C key, Home and End open it: an effect ending
        // under the open log would leave its wait word behind, to be
        // restored when the log closes.
        const uint32_t wait = m_Words.wait;
        if (wait == kWaitLinePrompt || wait == kWaitPagePrompt || wait == kWaitSelection) m_Log.Open();
    } else if (delta < 0) {
        m_Log.PageForward();
    }
}
