/*
 * Fills a settings record with the defaults; a new CSettings starts with its current record equal
 * to them.
 */
#include "engine/core/settings.h"

#include <cstring>

#include "platform/encoding.h"

void SetDefaultSettings(SettingsRecord& r) {
    std::memset(&r, 0, sizeof r);
    r.displayMode = 0;
    r.musicOn = 1;
    r.voiceOn = 1;
    r.effectsOn = 1;
    r.transitionsOff = 0;
    // The three levels are attenuation, so voices at 0 play loudest and music at 60 is the
    // quietest.
    r.musicLevel = 60;
    r.voiceLevel = 0;
    r.effectLevel = 48;
    r.messageSpeed = 3;
    r.smoothText = 1;
    r.skipReadOnly = 1;
    const std::string face = plat::Cp932("ＭＳ ゴシック");
    // At most 31 bytes are copied, so the zero that ends the name is the one left by the memset.
    // This name takes 13 bytes: six double-byte characters and a space.
    std::memcpy(r.fontFace, face.data(), face.size() < kFontFaceSize ? face.size() : kFontFaceSize - 1);
    r.fontSize = 20;
    r.soundFade = 1;
    r.voiceDucking = 0;
    r.stopVoiceOnAdvance = 0;
    r.voiceGroups = 3;
    r.autoMode = 0;
    r.autoDelayPerChar = 50;
    r.autoBaseWait = 1;
    r.autoMinimumWait = 0;
    r.autoTimerArmed = 0;
    r.windowOpacity = 70;
    r.cursorGlide = 0;
    r.contentSwitch = 1;
    // The louder level 20 belongs to the main characters (0, 1), the first
    // ten others (6-15) and slot 47; everyone else starts at 28.
    for (int i = 0; i < kCharacterVoiceCount; ++i) {
        const bool loud = i == 0 || i == 1 || (i >= 6 && i <= 15) || i == 47;
        r.characterVoiceLevel[i] = loud ? 20 : 28;
        r.characterVoiceOn[i] = 1;
    }
}

CSettings::CSettings() {
    SetDefaultSettings(m_Defaults);
    m_Current = m_Defaults;
}
