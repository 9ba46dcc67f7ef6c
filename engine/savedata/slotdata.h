// The contents of one save slot, field by field, between the scene and the
// file: SaveSlot captures the scene into it and encodes it; LoadSlot
// decodes and checks a file into it before anything of the scene changes.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/savedata/varrecord.h"

// The sound side of a slot; empty until a sound manager fills it.
struct SoundSnapshot {
    int32_t musicState = 0;   // 0 none, 1 started with a play flag, 2 without
    int32_t musicHold = 0;    // carried unchanged
    std::string music;
    int32_t effectState = 0;  // of the last effect started: 1, 2 or 3
    std::string effect;
    int32_t ambientState = 0;
    std::string ambient;
};

struct SlotHeader {
    std::string memo;      // the script's caption sub-title
    std::string comment;   // typed on the save screen, at most 31 bytes
    std::string voice;     // of the newest log entry
    std::string file, section, subLabel;
    int32_t line = 0;
    int32_t readOffset = 0;
    std::string message;    // the text of the message now shown
    std::string statement;  // the statement being executed
};

struct SlotStackFrame {
    std::string name;  // "top", "jsb", "gsb", "wh" or another
    std::string file, section, subLabel;
    int32_t line = 0;
};

struct SlotChoice {
    int32_t x = 0, y = 0, width = 0, height = 0;
    std::string text;
};

struct SlotPicture {
    bool present = false;  // the sub-block is in the file
    std::string name;
    int32_t x = 0, y = 0;
    int32_t cells = 0;     // cells minus one
    int32_t follow = 0;    // page prompt only
};

struct SlotWindowButton {
    std::string picture, action;
    int32_t x = 0, y = 0;
    std::string caption;
    int32_t captionX = 0, captionY = 0;
};

struct SlotWindow {
    std::array<int32_t, 18> words{};
    SlotPicture frame, pagePrompt, linePrompt;
    bool hasButtons = false;
    std::vector<SlotWindowButton> buttons;
};

struct SlotSprite {
    std::string name;
    std::array<int32_t, 8> words{};  // words 8-15 of the record
};

struct SlotScriptButton {
    std::string name;
    int32_t x = 0, y = 0;
    std::string caption;
    int32_t captionX = 0, captionY = 0;
};

struct SlotData {
    SlotHeader header;
    SoundSnapshot sound;
    int32_t colourFilter = 0;
    int32_t window = 0;
    int32_t textMode = 0;
    int32_t displayState = 0;
    int32_t messageWait = 0;
    int32_t pendingPrompt = 0;
    std::vector<SlotStackFrame> stack;
    std::vector<VarRecord> variables, constants;
    std::vector<SlotChoice> choices;
    std::vector<SlotWindow> windows;
    std::vector<SlotSprite> sprites;
    std::array<int32_t, 19> buf{};  // word 0 unused, words 1-18 of "BUF"
    std::string overlay;            // words 9-16 of "BUF"
    std::vector<SlotScriptButton> buttons;
    std::vector<std::array<int32_t, 10>> gauges;
};

// The two fields the save/load screen shows from the header.
struct SlotSummary {
    std::string memo;
    std::string comment;
    int64_t writeTime = 0;  // seconds since the epoch, of the file
};
