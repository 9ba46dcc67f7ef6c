#include "engine/shell/slotshell_core.h"

#include "engine/shell/tavbase.h"
#include "framework/window.h"
#include "platform/encoding.h"

// The prompt screen comes with the game screens; until then the message
// box asks.
int CCoreSlotShell::AskLoad() {
    const int answer = m_Core.RunPrompt(kPromptQuickLoad);
    return answer == -1 ? -1 : answer == 1 ? 1 : 0;
}

// The manager's remembered modes are the slot's state words: 1 started
// once, 2 looping (started with a zero play flag), 3 an effect waited for.
void CCoreSlotShell::CaptureSound(SoundSnapshot& sound) {
    const RememberedSounds r = m_Core.Sound().Remembered();
    sound.musicState = r.musicMode;
    sound.musicHold = r.musicHold;
    sound.music = r.music;
    sound.ambientState = r.ambientMode;
    sound.ambient = r.ambient;
    sound.effectState = r.effectMode;
    sound.effect = r.effect;
}

void CCoreSlotShell::StopAllSound() { m_Core.Sound().StopAll(); }

void CCoreSlotShell::ResumeSound(const SoundSnapshot& sound) {
    RememberedSounds r;
    r.music = sound.music;
    r.musicMode = sound.musicState;
    r.musicHold = sound.musicHold;
    r.ambient = sound.ambient;
    r.ambientMode = sound.ambientState;
    r.effect = sound.effect;
    r.effectMode = sound.effectState;
    m_Core.Sound().Restore(r);
}

void CCoreSlotShell::SceneLoaded() {
    CScriptEngine* script = m_Core.Script();
    if (script && m_Core.Window()) {
        std::string caption(script->GameTitle());
        if (!script->SubTitle().empty()) caption += " \x81\x7C " + std::string(script->SubTitle());  // "%s － %s"
        m_Core.Window()->Platform()->SetCaption(plat::Cp932ToUtf8(caption));
    }
    m_Core.SetStepProcedure(CTavBase::kStepExecute);
    if (m_Core.Scene()->TextMode() == 0) {
        m_Core.m_Flags.m_SaveEnabled = 1;
        m_Core.m_Flags.m_LoadEnabled = 1;
    }
}
