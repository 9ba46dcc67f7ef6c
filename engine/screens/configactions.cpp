// What the configuration screen's controls do to the settings: radio
// groups, switches, sliders, the face, the reset and what applies on
// leaving. Changes reach the current settings at once, so the scene, the
// input and the sound act on them while the screen is still open.
#include <algorithm>
#include <cstring>

#include "engine/graphics/font/fontlist.h"
#include "engine/screens/configmode.h"
#include "engine/screens/msgmode.h"
#include "engine/sound/channelformat.h"
#include "platform/msgbox.h"

namespace {

// A group is a run of consecutive item numbers, so first and count describe it fully.
struct RadioRow {
    int first, count;
};
// A new group also needs its own cases in SelectedRadio and StoreRadio: their default branches
// belong to the main voice group and the message speed.
constexpr RadioRow kRadioGroups[] = {{kCfgDisplayWindow, 2}, {kCfgTransitionsOn, 2}, {kCfgGlideOn, 2},
                                     {kCfgSpeed0, 4},        {kCfgSkipReadOn, 2},    {kCfgStopVoiceOn, 2},
                                     {kCfgDuckingOn, 2},     {kCfgOthersOn, 2},      {kCfgMainOn, 2}};

// The item of a group that shows the settings record's value.
int SelectedRadio(const SettingsRecord& s, int first) {
    switch (first) {
    case kCfgDisplayWindow: return s.displayMode == 0 ? kCfgDisplayWindow : kCfgDisplayFull;
    case kCfgTransitionsOn: return s.transitionsOff ? kCfgTransitionsOff : kCfgTransitionsOn;
    case kCfgGlideOn: return s.cursorGlide ? kCfgGlideOn : kCfgGlideOff;
    // A speed outside 0 to 3 still selects an item: 7 shows the fourth one.
    case kCfgSpeed0: return kCfgSpeed0 + std::clamp(s.messageSpeed, 0, 3);
    case kCfgSkipReadOn: return s.skipReadOnly ? kCfgSkipReadOn : kCfgSkipReadOff;
    case kCfgStopVoiceOn: return s.stopVoiceOnAdvance ? kCfgStopVoiceOn : kCfgStopVoiceOff;
    case kCfgDuckingOn: return s.voiceDucking ? kCfgDuckingOn : kCfgDuckingOff;
    case kCfgOthersOn: return s.voiceGroups & 1 ? kCfgOthersOn : kCfgOthersOff;
    default: return s.voiceGroups & 2 ? kCfgMainOn : kCfgMainOff;
    }
}

// Writes the value a radio item stands for.
void StoreRadio(SettingsRecord& s, int item) {
    switch (item) {
    case kCfgDisplayWindow:
    case kCfgDisplayFull: s.displayMode = item - kCfgDisplayWindow; break;
    case kCfgTransitionsOn:
    // The "on" item comes first, so the difference gives 0 for transitions on and 1 for off, as
    // the inverted field expects.
    case kCfgTransitionsOff: s.transitionsOff = item - kCfgTransitionsOn; break;
    case kCfgGlideOn:
    case kCfgGlideOff: s.cursorGlide = item == kCfgGlideOn; break;
    case kCfgSkipReadOn:
    case kCfgSkipReadOff: s.skipReadOnly = item == kCfgSkipReadOn; break;
    case kCfgStopVoiceOn:
    case kCfgStopVoiceOff: s.stopVoiceOnAdvance = item == kCfgStopVoiceOn; break;
    case kCfgDuckingOn:
    case kCfgDuckingOff: s.voiceDucking = item == kCfgDuckingOn; break;
    case kCfgOthersOn:
    // Two radio groups share this field, one bit each, so the other bit must survive: turning this
    // one off in 3 leaves 2.
    case kCfgOthersOff: s.voiceGroups = (s.voiceGroups & ~1) | (item == kCfgOthersOn ? 1 : 0); break;
    case kCfgMainOn:
    case kCfgMainOff: s.voiceGroups = (s.voiceGroups & ~2) | (item == kCfgMainOn ? 2 : 0); break;
    default: s.messageSpeed = item - kCfgSpeed0; break;
    }
}

// The settings a slider or switch stands for (character items excepted).
int32_t* LevelOf(SettingsRecord& s, int slider) {
    // The auto slider is absent because it sets two fields at once; StoreAutoTiming handles it.
    switch (slider) {
    case kCfgMusicSlider: return &s.musicLevel;
    case kCfgVoiceSlider: return &s.voiceLevel;
    case kCfgEffectSlider: return &s.effectLevel;
    case kCfgOpacitySlider: return &s.windowOpacity;
    default: return nullptr;
    }
}
int32_t* SwitchOf(SettingsRecord& s, int item) {
    // Null tells Toggle that the item is a character's switch.
    switch (item) {
    case kCfgMusicSwitch: return &s.musicOn;
    case kCfgVoiceSwitch: return &s.voiceOn;
    case kCfgEffectSwitch: return &s.effectsOn;
    default: return nullptr;
    }
}

// The auto-mode timing the slider's value stands for.
void StoreAutoTiming(SettingsRecord& s, int v) {
    // The slider's 0 to 100 becomes a delay of 0 to 200 and a base wait of 0 to 4. At 60 they are
    // 120 and 2; the wait changes only at multiples of 25.
    s.autoDelayPerChar = std::min(v * 200 / 100, 200);
    s.autoBaseWait = std::min(v / 25, 4);
}

}  // namespace

// first and count are left untouched when the item belongs to no group.
bool CConfigMode::RadioGroup(int item, int& first, int& count) {
    for (const RadioRow& g : kRadioGroups) {
        if (item >= g.first && item < g.first + g.count) {
            first = g.first;
            count = g.count;
            return true;
        }
    }
    return false;
}

// Derives the state of the controls from m_Working alone, so it has to run after that record is
// filled. Nothing is drawn here.
void CConfigMode::ReadStates() {
    const SettingsRecord& s = m_Working;
    for (const RadioRow& g : kRadioGroups) {
        const int selected = SelectedRadio(s, g.first);
        for (int i = g.first; i < g.first + g.count; ++i) m_Items[i].state = i == selected;
    }
    // A switch's state is inverted: 1 means the setting is 0.
    for (int item : {kCfgMusicSwitch, kCfgVoiceSwitch, kCfgEffectSwitch})
        m_Items[item].state = *SwitchOf(m_Working, item) == 0;
    for (int slider : {kCfgMusicSlider, kCfgVoiceSlider, kCfgEffectSlider, kCfgOpacitySlider})
        m_Items[slider].state = SliderOffset(m_Items[slider], *LevelOf(m_Working, slider));
    // Halving undoes the doubling in StoreAutoTiming: a delay of 120 puts the slider at 60. The
    // base wait is not needed to recover the position.
    m_Items[kCfgAutoSlider].state = SliderOffset(m_Items[kCfgAutoSlider], std::clamp(s.autoDelayPerChar, 0, 200) / 2);
    // Character items come in pairs, the slider followed by its switch, hence the step of 2. Where
    // characters share a slider, the first one's values are shown.
    for (int slider = kCfgCharFirst; slider < kCfgCharLast; slider += 2) {
        const int c = FirstCharacterOf(slider);
        m_Items[slider].state = SliderOffset(m_Items[slider], s.characterVoiceLevel[c]);
        m_Items[slider + 1].state = s.characterVoiceOn[c] == 0;
    }
}

void CConfigMode::Select(int item) {
    int first = 0, count = 0;
    if (!RadioGroup(item, first, count)) return;
    StoreRadio(m_Working, item);
    StoreRadio(m_pHost->Settings(), item);
    // The display mode and the cursor glide also have to be passed to the host; the other groups
    // are only stored.
    if (first == kCfgDisplayWindow) m_pHost->SetScreenMode(m_Working.displayMode);
    if (first == kCfgGlideOn) m_pHost->SetCursorGlide(m_Working.cursorGlide);
    // Every item of the group is redrawn, as the one selected before must lose its mark.
    for (int i = first; i < first + count; ++i) {
        m_Items[i].state = i == item;
        DrawControl(i);
    }
}

void CConfigMode::Toggle(int item) {
    ButtonItem& it = m_Items[item];
    it.state = it.state ? 0 : 1;
    const int on = it.state == 0;
    SettingsRecord& current = m_pHost->Settings();
    if (int32_t* value = SwitchOf(m_Working, item)) {
        *value = on;
        *SwitchOf(current, item) = on;
        SwitchChannels(item, ChannelNews::Switched);
    } else {
        for (int c = 0; c < kCharacterRows; ++c) {
            if (CharacterSlider(c) != item - 1) continue;
            m_Working.characterVoiceOn[c] = on;
            current.characterVoiceOn[c] = on;
        }
        m_pHost->ChannelSettingsChanged(2);
    }
    DrawControl(item);
}

void CConfigMode::StepFont(int delta) {
    const CFontList& fonts = m_pHost->Fonts();
    const int count = fonts.Count();
    if (count == 0) return;
    int index = m_nFontIndex + delta;
    // Wraps at both ends: with five fonts, a step of 1 from index 4 gives 0 and a step of -1 from
    // 0 gives 4. Only m_Working takes the new face; ApplyOnLeaving hands it on.
    if (index < 0) index = count - 1;
    if (index >= count) index = 0;
    m_nFontIndex = index;
    fonts.FontName(index, m_Working.fontFace, kFontFaceSize);
    DrawSample();
}

void CConfigMode::SetSlider(int item, int value) {
    m_Items[item].state = SliderOffset(m_Items[item], value);
    const int v = SliderValue(m_Items[item], m_Items[item].state);
    SettingsRecord& current = m_pHost->Settings();
    switch (item) {
    case kCfgAutoSlider:
        StoreAutoTiming(m_Working, v);
        StoreAutoTiming(current, v);
        break;
    case kCfgOpacitySlider:
        // Shown in the preview now, given to the scene on leaving.
        m_Working.windowOpacity = v;
        DrawPreview();
        break;
    case kCfgMusicSlider:
    case kCfgVoiceSlider:
    case kCfgEffectSlider:
        *LevelOf(m_Working, item) = v;
        *LevelOf(current, item) = v;
        SwitchChannels(item == kCfgMusicSlider   ? kCfgMusicSwitch
                       : item == kCfgVoiceSlider ? kCfgVoiceSwitch
                                                 : kCfgEffectSwitch,
                       ChannelNews::LevelChanged);
        break;
    default:
        for (int c = 0; c < kCharacterRows; ++c) {
            if (CharacterSlider(c) != item) continue;
            m_Working.characterVoiceLevel[c] = v;
            current.characterVoiceLevel[c] = v;
        }
        m_pHost->ChannelSettingsChanged(2);
        break;
    }
    DrawControl(item);
}

// Follows the pointer until decide is released or the pass fails. The body runs before the first
// test, so a single click already moves the knob.
void CConfigMode::Drag(int item) {
    const ButtonItem& it = m_Items[item];
    m_nDragging = item;
    do {
        // The knob's centre follows the pointer (the held input keeps the
        // point where it went down).
        m_pHost->Pointer(m_nInputX, m_nInputY);
        // fourthX is the knob's travel, with at least 1 used to avoid dividing by zero. For x 100,
        // width 20 and travel 200, a pointer at 160 gives (160 - 100 - 10) * 100 / 200 = 25, or
        // the value 75 on a falling slider.
        const int position = std::clamp((m_nInputX - it.x - it.width / 2) * 100 / std::max(it.fourthX, 1), 0, 100);
        SetSlider(item, it.falling == 1 ? 100 - position : position);
        // Covers the whole travel plus one knob width, so the knob's old place is repainted too.
        Paint(it.x, it.y, it.fourthX + it.width, it.height, it.x, it.y);
        if (item == kCfgOpacitySlider) {
            const ButtonItem& p = m_Items[kCfgPreview];
            Paint(p.x, p.y, p.width, p.height, p.x, p.y);
        }
        if (m_nPresentEachFrame == 1) PresentCollected();
    } while (Held(kScreenInputDecide) && PumpPass());
    // Cleared before the last redraw, so the control is drawn as no longer dragged.
    m_nDragging = kNoItem;
    DrawControl(item);
    PaintAll();
}

void CConfigMode::Reset() {
    int answer = m_pHost->RunPrompt(kPromptReset);
    // An answer of -1 while quitting abandons the reset; otherwise it means the prompt gave no
    // answer, and the platform's message box asks instead.
    if (answer == -1 && m_pHost->Quitting()) return;
    if (answer == -1) {
        const int box = plat::ShowMessageBox("確認", CMsgMode::FallbackText(kPromptReset), plat::MsgButtons::OkCancel,
                                             plat::MsgIcon::Question);
        answer = box == plat::kMsgOk || box == plat::kMsgYes ? 1 : 2;
    }
    // Only 1 confirms. The screen may also have ended while the question was open.
    if (answer != 1 || !m_nRunning) return;
    // ApplyAll passes on everything but the face and the window opacity, which stay in m_Working
    // until ApplyOnLeaving.
    m_Working = m_pHost->DefaultSettings();
    ApplyAll();
    m_nHover = kNoItem;
    DrawPage();
}

void CConfigMode::SwitchChannels(int item, ChannelNews news) {
    auto tell = [this, news](int channel) {
        if (news == ChannelNews::Switched) {
            m_pHost->SoundSwitched(channel);
        } else {
            m_pHost->ChannelSettingsChanged(channel);
        }
    };
    // Ambient sound goes with the effects.
    if (item == kCfgMusicSwitch) tell(kMusicChannel);
    if (item == kCfgVoiceSwitch) tell(kVoiceChannel);
    if (item == kCfgEffectSwitch) {
        tell(kAmbientChannel);
        tell(kFirstEffectChannel);
    }
}

void CConfigMode::ApplyAll() {
    SettingsRecord& c = m_pHost->Settings();
    const SettingsRecord& w = m_Working;
    const bool switched[] = {c.musicOn != w.musicOn, c.voiceOn != w.voiceOn, c.effectsOn != w.effectsOn};
    if (c.displayMode != w.displayMode) m_pHost->SetScreenMode(w.displayMode);
    c.displayMode = w.displayMode;
    c.transitionsOff = w.transitionsOff;
    c.cursorGlide = w.cursorGlide;
    m_pHost->SetCursorGlide(w.cursorGlide);
    c.messageSpeed = w.messageSpeed;
    c.autoDelayPerChar = w.autoDelayPerChar;
    c.autoBaseWait = w.autoBaseWait;
    c.skipReadOnly = w.skipReadOnly;
    c.stopVoiceOnAdvance = w.stopVoiceOnAdvance;
    c.musicLevel = w.musicLevel;
    c.musicOn = w.musicOn;
    c.voiceLevel = w.voiceLevel;
    c.voiceOn = w.voiceOn;
    c.effectLevel = w.effectLevel;
    c.effectsOn = w.effectsOn;
    c.voiceDucking = w.voiceDucking;
    c.voiceGroups = w.voiceGroups;
    std::copy(std::begin(w.characterVoiceLevel), std::end(w.characterVoiceLevel), c.characterVoiceLevel);
    std::copy(std::begin(w.characterVoiceOn), std::end(w.characterVoiceOn), c.characterVoiceOn);
    int k = 0;
    for (int item : {kCfgMusicSwitch, kCfgVoiceSwitch, kCfgEffectSwitch})
        SwitchChannels(item, switched[k++] ? ChannelNews::Switched : ChannelNews::LevelChanged);
}

void CConfigMode::ApplyOnLeaving() {
    SettingsRecord& c = m_pHost->Settings();
    // The comparison stops at the terminator, so leftover bytes behind a shorter name do not count
    // as a change.
    const bool faceChanged = std::strncmp(c.fontFace, m_Working.fontFace, kFontFaceSize) != 0;
    if (!faceChanged && c.windowOpacity == m_Working.windowOpacity) return;
    std::memcpy(c.fontFace, m_Working.fontFace, kFontFaceSize);
    // Keeps the name terminated even if it fills the whole field.
    c.fontFace[kFontFaceSize - 1] = 0;
    c.windowOpacity = m_Working.windowOpacity;
    // Also sent when only the opacity changed; with both unchanged the early return skips it.
    m_pHost->TextFontChanged();
}
