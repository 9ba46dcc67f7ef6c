/*
 * Holds the fixed layout of the settings screen's 60 items and the functions that sort item
 * numbers into kinds, pages and voice rows. The table is indexed by the ConfigItem numbers, and
 * kind and page follow from the number alone, so the table order, the enum and the range checks
 * here have to change together. CharacterSlider maps a character to its slider, and
 * FirstCharacterOf searches that mapping the other way.
 */
#include "engine/screens/configitems.h"

namespace {

// A radio is not drawn with the fourth look, so its last source pair just repeats the normal one.
constexpr ButtonItem Radio(int x, int y) { return {x, y, 26, 26, 258, 312, 284, 312, 310, 312, 258, 312, 0, 0}; }
// A slider has no fourth look: that x field carries the knob's travel in pixels, not counting the
// knob's own 12. With falling at 1 the left end stands for 100.
constexpr ButtonItem Slider(int x, int y, int travel, int falling) {
    return {x, y, 12, 31, 336, 252, 348, 252, 360, 252, travel, 0, 0, falling};
}
constexpr ButtonItem Switch(int x, int y) { return {x, y, 44, 18, 372, 252, 416, 252, 460, 252, 460, 252, 0, 0}; }
constexpr ButtonItem kReset{267, 623, 266, 84, 0, 0, 0, 84, 0, 168, 0, 0, 0, 0};
constexpr ButtonItem kClose{758, 623, 266, 84, 266, 0, 266, 84, 266, 168, 0, 0, 0, 0};
constexpr int kCharY[] = {175, 250, 325, 400, 476, 551};

}  // namespace

const ButtonItem kConfigItems[kConfigItemCount] = {
    {535, 50, 138, 35, 0, 252, 0, 287, 0, 322, 0, 322, 0, 0},
    {744, 50, 120, 35, 138, 252, 138, 287, 138, 322, 138, 322, 0, 0},
    Radio(302, 159), Radio(447, 159),
    Radio(307, 235), Radio(457, 235),
    Radio(939, 235), Radio(1090, 235),
    Radio(255, 311), Radio(347, 311), Radio(441, 311), Radio(534, 311),
    Slider(298, 458, 251, 1),
    {276, 536, 308, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {243, 534, 26, 30, 258, 252, 284, 252, 310, 252, 0, 0, 0, 0},
    {592, 535, 26, 30, 258, 282, 284, 282, 310, 282, 0, 0, 0, 0},
    Radio(924, 311), Radio(1094, 311),
    Radio(911, 159), Radio(1075, 159),
    {688, 406, 546, 110, 247, 93, 0, 0, 0, 0, 0, 0, 0, 0},
    Slider(930, 533, 251, 0),
    kReset, kClose,
    Slider(298, 156, 256, 1), Switch(209, 161),
    Slider(298, 233, 256, 1), Switch(209, 238),
    Slider(298, 309, 256, 1), Switch(209, 314),
    Radio(278, 385), Radio(439, 385),
    Radio(307, 461), Radio(457, 461),
    Radio(307, 537), Radio(457, 537),
    Slider(785, kCharY[0], 132, 1), Switch(727, kCharY[0] + 4),
    Slider(785, kCharY[1], 132, 1), Switch(727, kCharY[1] + 4),
    Slider(785, kCharY[2], 132, 1), Switch(727, kCharY[2] + 4),
    Slider(785, kCharY[3], 132, 1), Switch(727, kCharY[3] + 4),
    Slider(785, kCharY[4], 132, 1), Switch(727, kCharY[4] + 4),
    Slider(1096, kCharY[0], 132, 1), Switch(1038, kCharY[0] + 4),
    Slider(1096, kCharY[1], 132, 1), Switch(1038, kCharY[1] + 4),
    Slider(1096, kCharY[2], 132, 1), Switch(1038, kCharY[2] + 4),
    Slider(1096, kCharY[3], 132, 1), Switch(1038, kCharY[3] + 4),
    Slider(1096, kCharY[4], 132, 1), Switch(1038, kCharY[4] + 4),
    Slider(1096, kCharY[5], 132, 1), Switch(1038, kCharY[5] + 4),
    kReset, kClose,
};

ConfigKind ConfigItemKind(int item) {
    switch (item) {
    case kCfgTab0:
    case kCfgTab1: return ConfigKind::Tab;
    case kCfgAutoSlider:
    case kCfgOpacitySlider:
    case kCfgMusicSlider:
    case kCfgVoiceSlider:
    case kCfgEffectSlider: return ConfigKind::Slider;
    case kCfgFontSample: return ConfigKind::Sample;
    case kCfgPreview: return ConfigKind::Preview;
    case kCfgFontPrev:
    case kCfgFontNext:
    case kCfgReset0:
    case kCfgClose0:
    case kCfgReset1:
    case kCfgClose1: return ConfigKind::Button;
    case kCfgMusicSwitch:
    case kCfgVoiceSwitch:
    case kCfgEffectSwitch: return ConfigKind::Switch;
    default: break;
    }
    // Has to agree with the table, where each character row puts its slider first: 36 is a slider,
    // 37 its switch.
    if (item >= kCfgCharFirst && item <= kCfgCharLast) return item % 2 == 0 ? ConfigKind::Slider : ConfigKind::Switch;
    // A number outside the table would end here too, so DrawControl checks the range first.
    return ConfigKind::Radio;
}

int ConfigItemPage(int item) {
    if (item <= kCfgTab1) return -1;
    return item <= kCfgClose0 ? 0 : 1;
}

// Characters 0-5 are the main ones ("aa", "ab", "da"-"dd"), 6-15 the named
// others ("ga", "ga", "gb", "gb", "gc"-"gh"), 16-46 everyone beginning
// with h or i.
int CharacterSlider(int character) {
    static constexpr int kNamed[16] = {36, 38, 56, 56, 56, 56, 40, 40, 42, 42, 44, 46, 48, 50, 52, 54};
    if (character < 0) return -1;
    // Characters 16-46 share slider 56 with 2-5; from 47 on there is no row and the result is -1.
    return character < 16 ? kNamed[character] : character < kCharacterRows ? 56 : -1;
}

int FirstCharacterOf(int slider) {
    // Several characters can share a slider, so the lowest number wins: 56 gives 2 and 40 gives 6.
    // A switch's odd number matches none and gives -1.
    for (int c = 0; c < kCharacterRows; ++c)
        if (CharacterSlider(c) == slider) return c;
    return -1;
}
