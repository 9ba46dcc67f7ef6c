// The player's settings: the record that system.dat stores, kept twice
// (the current settings and the defaults the configuration screen resets
// to). The core owns one CSettings; the text display, sound, transitions,
// screen mode, input and menu read the current record.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr size_t kFontFaceSize = 32;  // 31 bytes and the terminating zero
constexpr int kCharacterVoiceCount = 128;

struct SettingsRecord {
    int32_t displayMode;         // 0 window, 1 full screen scaled, 2 centred
    int32_t musicOn;
    int32_t voiceOn;
    int32_t effectsOn;           // sound effects and ambient sound
    int32_t transitionsOff;      // screen transitions and fades skipped
    int32_t musicLevel;          // attenuation 0-100, 0 loudest
    int32_t voiceLevel;
    int32_t effectLevel;
    int32_t messageSpeed;        // 0-3; 3 shows a page at once
    int32_t smoothText;          // glyphs by the anti-aliased renderer
    int32_t skipReadOnly;        // skipping stops at the first unread line
    char fontFace[kFontFaceSize];  // CP932
    int32_t fontSize;            // pixels; also the base line height of text
    int32_t soundFade;
    int32_t voiceDucking;
    int32_t stopVoiceOnAdvance;
    int32_t voiceGroups;         // bit 0 other characters, bit 1 main characters
    int32_t autoMode;
    int32_t autoDelayPerChar;    // ms per character, 0-200
    int32_t autoBaseWait;        // seconds, 0-4
    int32_t autoMinimumWait;     // seconds
    int32_t autoTimerArmed;
    int32_t windowOpacity;       // percent, 0-100
    int32_t cursorGlide;
    int32_t contentSwitch;
    int32_t characterVoiceLevel[kCharacterVoiceCount];
    int32_t characterVoiceOn[kCharacterVoiceCount];
};

// Fills `record` with the defaults. They are also what a first start (no
// system.dat yet) runs with: smooth text on, font size 20, auto mode and its
// timer off, content switch on.
void SetDefaultSettings(SettingsRecord& record);

class CSettings {
public:
    CSettings();

    SettingsRecord& Current() { return m_Current; }
    const SettingsRecord& Current() const { return m_Current; }
    const SettingsRecord& Defaults() const { return m_Defaults; }

private:
    SettingsRecord m_Current;
    SettingsRecord m_Defaults;
};
