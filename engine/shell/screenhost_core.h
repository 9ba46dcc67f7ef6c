// The engine core as the surroundings of the game screens (IScreenHost):
// loop turns, the input manager, the window, pictures, settings, fonts and
// the prompt, the sound manager.
#pragma once
#include "engine/screens/screenhost.h"

class CTavBase;
class CProcess;

class CCoreScreenHost final : public IScreenHost {
public:
    CCoreScreenHost(CTavBase& core, CProcess& process) : m_Core(core), m_Process(process) {}

    bool Pump() override;
    bool Quitting() override;
    void SoundUpkeep() override;
    void AfterPass() override;
    bool Held(int input, int& x, int& y) override;
    void Pointer(int& x, int& y) override;
    void MovePointer(int x, int y) override;
    bool WindowActive() override;
    uint32_t Now() override;
    int DisplayMode() override;
    int TakeWheel() override;
    CPictureLoader* Pictures() override;
    SettingsRecord& Settings() override;
    const SettingsRecord& DefaultSettings() override;
    const CFontList& Fonts() override;
    CSoundManager* Sound() override;
    void SetScreenMode(int mode) override;
    void SetCursorGlide(int on) override;
    void ChannelSettingsChanged(int channel) override;
    void SoundSwitched(int channel) override;
    void TextFontChanged() override;
    int RunPrompt(int kind) override;

private:
    // The music in the script's "bgm": its name, or the hold word when the
    // variable is an integer.
    void KeepMusicInScript();

    CTavBase& m_Core;
    CProcess& m_Process;
};
