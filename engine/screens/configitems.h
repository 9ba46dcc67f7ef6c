// The configuration screen's item table and the voice rows of its second
// page: which characters of the sound manager's table each slider and
// switch stands for.
#pragma once
#include "engine/screens/buttonitem.h"

constexpr int kConfigItemCount = 60;

enum ConfigItem {
    kCfgTab0 = 0,
    kCfgTab1 = 1,
    kCfgDisplayWindow = 2,
    kCfgDisplayFull = 3,
    kCfgTransitionsOn = 4,
    kCfgTransitionsOff = 5,
    kCfgGlideOn = 6,
    kCfgGlideOff = 7,
    kCfgSpeed0 = 8,
    kCfgSpeed3 = 11,
    kCfgAutoSlider = 12,
    kCfgFontSample = 13,
    kCfgFontPrev = 14,
    kCfgFontNext = 15,
    kCfgSkipReadOn = 16,
    kCfgSkipReadOff = 17,
    kCfgStopVoiceOn = 18,
    kCfgStopVoiceOff = 19,
    kCfgPreview = 20,
    kCfgOpacitySlider = 21,
    kCfgReset0 = 22,
    kCfgClose0 = 23,
    kCfgMusicSlider = 24,
    kCfgMusicSwitch = 25,
    kCfgVoiceSlider = 26,
    kCfgVoiceSwitch = 27,
    kCfgEffectSlider = 28,
    kCfgEffectSwitch = 29,
    kCfgDuckingOn = 30,
    kCfgDuckingOff = 31,
    kCfgOthersOn = 32,
    kCfgOthersOff = 33,
    kCfgMainOn = 34,
    kCfgMainOff = 35,
    kCfgCharFirst = 36,  // sliders on even, switches on odd numbers
    kCfgCharLast = 57,
    kCfgReset1 = 58,
    kCfgClose1 = 59,
};

enum class ConfigKind { Tab, Radio, Switch, Slider, Button, Sample, Preview };

// The table's starting form (the state words are filled on each opening).
extern const ButtonItem kConfigItems[kConfigItemCount];
ConfigKind ConfigItemKind(int item);
// The page an item belongs to; -1 for the tabs, which are on both.
int ConfigItemPage(int item);

constexpr int kCharacterRows = 47;
// The character slider (36-56, even) a character of the sound manager's
// table belongs to.
int CharacterSlider(int character);
// The first character in table order whose row names the slider.
int FirstCharacterOf(int slider);
