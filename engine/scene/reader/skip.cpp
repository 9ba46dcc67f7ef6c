// Skipping (held and toggled), the prompts the script step ends in the skip
// modes, and auto mode.
#include "engine/core/settings.h"
#include "engine/scene/sceneruntime.h"
#include "engine/scene/soundcue.h"
#include "engine/core/clock.h"

namespace {

bool Skipping(int32_t dm) { return dm == kDisplaySkipHeld || dm == kDisplaySkipToggled; }

}  // namespace

void CSceneRuntime::SkipStep() {
    // The frame cycle runs the step in every turn the skip input is held;
    // once skipping stopped (unread text, skipping not allowed) the held
    // input must not go on ending prompts.
    if (!Skipping(m_Words.displayMode)) return;
    if (ISoundCue* sound = m_Context.sound) sound->StopForSkip();
    ReleaseForSkip();
}

void CSceneRuntime::ReleaseForSkip() {
    const uint32_t wait = m_Words.wait;
    if (wait != kWaitClickPause && wait != kWaitLinePrompt && wait != kWaitPagePrompt) return;
    if (CurrentWindowHidden()) {
        // The reader hid the window to look at the picture: skipping ends.
        m_Words.displayMode = kDisplayTyping;
        return;
    }
    MessageWindow* w = m_Messages.CurrentWindow();
    if (wait == kWaitClickPause || !w) {
        m_Words.wait = kWaitRunning;
    } else if (wait == kWaitLinePrompt) {
        m_Messages.ClearLinePrompt();
    } else {
        CSceneComposer* c = m_pComposer.get();
        if (c && c->Queue().RunningKind() == kEffectTextClear) return;
        // The window is emptied now, so that the next page is not typed over
        // this one, and without its page prompt (the redraw puts back the
        // prompt being waited at); the queued clear ends the wait at the
        // next tick.
        m_Words.wait = kWaitRunning;
        m_Messages.ClearWindowText(*w);
        if (!c) return;
        c->Queue().Add(kEffectTextClear, {});
        m_Words.wait = kWaitPagePrompt;
    }
}

void CSceneRuntime::ToggleSkip() {
    int32_t& dm = m_Words.displayMode;
    if (dm == kDisplayNoSkip) return;
    if (dm == kDisplaySkipToggled) {
        dm = kDisplayTyping;
        return;
    }
    const uint32_t wait = m_Words.wait;
    if ((wait == kWaitLinePrompt || wait == kWaitPagePrompt) && CurrentWindowHidden()) return;
    dm = kDisplaySkipToggled;
    SkipStep();
}

void CSceneRuntime::SettleBeforeLine() {
    const uint32_t wait = m_Words.wait;
    if (Skipping(m_Words.displayMode) && (wait == kWaitLinePrompt || wait == kWaitPagePrompt)) ReleaseForSkip();
    AutoModeStep();
    // A statement stopped at a "\p" prompt types on before the script does.
    m_Messages.ResumeTyping();
}

void CSceneRuntime::AutoModeStep() {
    const uint32_t wait = m_Words.wait;
    const ISoundCue* sound = m_Context.sound;
    const bool voice = sound && sound->VoicePlaying();
    if (!m_Auto.On() || !m_Context.settings || (wait != kWaitLinePrompt && wait != kWaitPagePrompt) || voice) {
        // The wait is counted from the prompt, after typing and the voice;
        // a loaded game's from the load.
        if (!m_bAutoFromLoad) m_bAutoRearm = true;
        return;
    }
    const uint32_t now = CurrentTime();
    if (m_bAutoRearm) {
        m_Auto.Arm(now, m_Messages.Statement().charCount, m_Context.settings->Current());
        m_bAutoRearm = false;
    }
    if (!m_Auto.Due(now)) return;
    m_bAutoRearm = true;
    m_bAutoFromLoad = false;
    // Not the reader's click: a window button under a resting pointer
    // (the "automode" button just used) must not be run by it.
    ClickPrompt(false);
}
