/*
 * Gives the game screens their access to the engine. A screen runs its own loop: it calls Pump for
 * messages, reads input through Held, Pointer and TakeWheel, and calls AfterPass so that frame
 * counting and sound go on. Settings are edited in place through the record from Settings, and the
 * matching change method then brings the sound or the text into line. CCoreExtraHost adds script
 * access and the reading of small game files.
 */
#include "engine/shell/screenhost_core.h"
#include "engine/shell/extrahost_core.h"

#include "engine/archive/arc.h"
#include "engine/core/clock.h"
#include "engine/sound/channelformat.h"
#include "engine/shell/keymanager.h"
#include "engine/shell/process.h"
#include "engine/shell/screenmode.h"
#include "engine/shell/tavbase.h"
#include "platform/file.h"
#include "platform/path.h"

namespace {
// Indexed by the screen input number, so the entries must keep that order. The click has no entry
// here; Held maps it to decide itself.
constexpr uint32_t kInputOf[kScreenInputCount] = {kInputDecide, kInputCancel, kInputUp,   kInputDown,
                                                  kInputLeft,   kInputRight,  kInputSkip};
}

// The leading :: reaches the free function, which this member's name would otherwise hide. False
// tells the screen's loop to end, as the game is quitting.
bool CCoreScreenHost::Pump() { return ::Pump(m_Process); }

bool CCoreScreenHost::Quitting() { return m_Core.m_Loop.m_QuitFlag == 1; }

void CCoreScreenHost::AfterPass() {
    // A pass of a screen's loop stands for a frame: the runner's dumps and
    // limits see it.
    ++m_Core.m_Loop.m_FrameCount;
    // The channels' fades and refills go on under a screen.
    m_Core.Sound().UpdateSound();
    if (m_Core.m_AfterFrame) m_Core.m_AfterFrame();
}

// Once the input is accepted, x and y receive the picture position even when the result is false;
// an unknown input leaves them alone.
bool CCoreScreenHost::Held(int input, int& x, int& y) {
    CKeyManager* keys = m_Core.Keys();
    if (!keys || input < 0 || input > kScreenInputClick) return false;
    plat::Point client;
    const int mask = input == kScreenInputClick ? kInputDecide : kInputOf[input];
    bool held = keys->IsHeld(mask, &client) != 0;
    // Decide also answers to the Enter keys, so a click counts only while neither of them is down.
    if (held && input == kScreenInputClick) held = !keys->KeyDown(plat::kKeyEnter) && !keys->KeyDown(plat::kKeyPadEnter);
    LogicalPoint p = keys->ClientToLogical(client.x, client.y);
    x = p.x;
    y = p.y;
    return held;
}

void CCoreScreenHost::Pointer(int& x, int& y) {
    CKeyManager* keys = m_Core.Keys();
    const LogicalPoint p = keys ? keys->CursorLogical() : LogicalPoint{0, 0};
    x = p.x;
    y = p.y;
}

void CCoreScreenHost::MovePointer(int x, int y) {
    if (CKeyManager* keys = m_Core.Keys()) keys->SetCursorLogical(x, y);
}

bool CCoreScreenHost::WindowActive() { return m_Process.m_pPlatformWindow->ProcessActive(); }
uint32_t CCoreScreenHost::Now() { return CurrentTime(); }
int CCoreScreenHost::DisplayMode() { return m_Process.m_Display.screenMode; }

// Reading clears the pending wheel, so each turn is handed out once. The high word is signed:
// 0xFF880000 gives 0xFF88, which is -120.
int CCoreScreenHost::TakeWheel() {
    CKeyManager* keys = m_Core.Keys();
    if (!keys) return 0;
    const uintptr_t wheel = keys->PendingWheel();
    keys->ClearPendingWheel();
    return static_cast<int16_t>(static_cast<uint16_t>(wheel >> 16));
}
CPictureLoader* CCoreScreenHost::Pictures() { return m_Core.Pictures(); }
SettingsRecord& CCoreScreenHost::Settings() { return m_Core.Settings().Current(); }
const SettingsRecord& CCoreScreenHost::DefaultSettings() { return m_Core.Settings().Defaults(); }
const CFontList& CCoreScreenHost::Fonts() { return m_Core.FontList(); }

// Null when sound is not available, so callers must test the result.
CSoundManager* CCoreScreenHost::Sound() {
    CSoundManager& sound = m_Core.Sound();
    return sound.Available() ? &sound : nullptr;
}

void CCoreScreenHost::SetScreenMode(int mode) { ::SetScreenMode(m_Process, mode); }

void CCoreScreenHost::SetCursorGlide(int on) {
    if (CKeyManager* keys = m_Core.Keys()) keys->SetGlideEnabled(on);
}

void CCoreScreenHost::SoundUpkeep() { m_Core.Sound().UpdateSound(); }

// A level reaches the channel at once, so it is heard while the knob moves;
// a kind switched off stops what plays of it.
void CCoreScreenHost::ChannelSettingsChanged(int channel) {
    CSoundManager& sound = m_Core.Sound();
    const SettingsRecord& s = Settings();
    // Channel 0 follows the music switch, channel 2 the voice switch, and any other the effects
    // switch. The new value must already be in the settings record, which is read here.
    const int32_t on = channel == 0 ? s.musicOn : channel == 2 ? s.voiceOn : s.effectsOn;
    if (!on) {
        if (channel >= 3) sound.StopEffect(channel);
        else sound.StopChannel(channel);
        return;
    }
    sound.SetChannelLevel(sound.BaseLevel(channel), channel);
}

// Call this after the switch in the settings has changed. For music switched off, the script
// variable is updated first, while the piece is still current; the channel is stopped only at the
// end.
void CCoreScreenHost::SoundSwitched(int channel) {
    CSoundManager& sound = m_Core.Sound();
    const SettingsRecord& s = Settings();
    if (channel == kMusicChannel && !s.musicOn) KeepMusicInScript();
    // Only what was asked to loop comes back; a piece played once is over.
    if (channel == kMusicChannel && s.musicOn && sound.MusicMode() == kModeLoop)
        sound.PlaySound(0, std::string(sound.CurrentMusic()), "bgm", 0);
    if (channel == kAmbientChannel && s.effectsOn && sound.AmbientMode() == kModeLoop)
        sound.PlaySound(0, std::string(sound.CurrentAmbient()), "env", 0);
    // Comes last so that a piece restarted above also gets its level.
    ChannelSettingsChanged(channel);
}

// The type of the script's bgm variable decides what is stored: a string takes the name of the
// current piece, an integer the value of MusicHold. Without the variable, or with another type,
// nothing changes.
void CCoreScreenHost::KeepMusicInScript() {
    CScriptEngine* script = m_Core.Script();
    NamedItem* bgm = script ? script->FindVariable("bgm") : nullptr;
    if (!bgm) return;
    const CSoundManager& sound = m_Core.Sound();
    if (bgm->type == kTypeString) NamedList::SetString(bgm, sound.CurrentMusic());
    else if (bgm->type == kTypeInt) NamedList::SetInt(bgm, sound.MusicHold());
}

void CCoreScreenHost::TextFontChanged() {
    // The font is rebuilt before the redraw, so that the scene is drawn with the new one.
    m_Core.Scene()->Messages().RebuildFont();
    m_Core.Scene()->RedrawScene();
}

int CCoreScreenHost::RunPrompt(int kind) { return m_Core.RunPrompt(kind); }

CScriptEngine* CCoreExtraHost::Script() { return m_Core.Script(); }

bool CCoreExtraHost::ReadGameFile(std::string_view name, std::vector<uint8_t>& out) {
    // Lists are small; anything larger is not one.
    constexpr size_t kLimit = 1 << 20;
    // A loose file in the program folder wins over the entry of the same name in the script
    // archive, which is tried only when this read fails.
    if (plat::ReadWholeFile(plat::JoinPath(m_Core.ProgramFolder(), name), out, kLimit)) return true;
    CArc& arc = m_Core.Archive(CTavBase::kArcScripts);
    const int64_t size = arc.SizeOf(name);
    // Zero or a negative size counts as no file. The sign is tested before the cast, which would
    // turn a negative size into a huge one.
    if (size <= 0 || size_t(size) > kLimit) return false;
    out.resize(size_t(size));
    // A short read returns false although out has already been resized, so its contents count only
    // on true.
    return arc.Read(name, out.data(), out.size()) == size;
}
