#include "engine/shell/slotshell_core.h"

#include <cstring>

#include "engine/graphics/screen/virtualscreen.h"
#include "engine/shell/tavbase.h"
#include "framework/window.h"
#include "platform/encoding.h"

// The prompt screen comes with the game screens; until then the message
// box asks.
int CCoreSlotShell::AskLoad() {
    const int answer = m_Core.RunPrompt(kPromptQuickLoad);
    return answer == -1 ? -1 : answer == 1 ? 1 : 0;
}

void CCoreSlotShell::CaptureSound(SoundSnapshot& sound) { sound = m_Sound; }

void CCoreSlotShell::StopAllSound() { m_Sound = SoundSnapshot{}; }

void CCoreSlotShell::ResumeSound(const SoundSnapshot& sound) {
    m_Sound = SoundSnapshot{};
    if (!sound.music.empty()) {
        m_Sound.musicState = sound.musicState == 2 ? 2 : 1;
        m_Sound.music = sound.music;
    }
    if (!sound.ambient.empty() && sound.ambientState == 2) {
        m_Sound.ambientState = 2;
        m_Sound.ambient = sound.ambient;
    }
    m_Sound.musicHold = sound.musicHold;
}

void CCoreSlotShell::SceneLoaded(bool quickSlot) {
    CScriptEngine* script = m_Core.Script();
    if (script && m_Core.Window()) {
        std::string caption(script->GameTitle());
        if (!script->SubTitle().empty()) caption += " \x81\x7C " + std::string(script->SubTitle());  // "%s － %s"
        m_Core.Window()->Platform()->SetCaption(plat::Cp932ToUtf8(caption));
    }
    // The quick load shows the whole picture at once: the base screen gets
    // the loaded frame too, so nothing older shows through.
    if (quickSlot) {
        VirtualScreen* display = m_Core.Screen(kScreenIndexDisplay);
        VirtualScreen* base = m_Core.Screen(kScreenIndexBase);
        if (display && base) std::memcpy(base->m_pBits, display->m_pBits, size_t(kScreenWidth) * kScreenHeight * 4);
    }
    m_Core.SetStepProcedure(CTavBase::kStepExecute);
    if (m_Core.Scene()->TextMode() == 0) {
        m_Core.m_Flags.m_SaveEnabled = 1;
        m_Core.m_Flags.m_LoadEnabled = 1;
    }
}
