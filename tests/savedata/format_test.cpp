// The slot file's words: the layout of a small scene word by word, every
// part through encoding and decoding, and damaged files refused.
#include <gtest/gtest.h>

// The records below name their leading fields and leave the rest at their
// defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include <cstring>
#include <string>
#include <vector>

#include "engine/savedata/slotformat.h"
#include "engine/savedata/words.h"

namespace {

int32_t WordAt(const std::vector<uint8_t>& b, size_t index) {
    int32_t v;
    std::memcpy(&v, b.data() + index * 4, 4);
    return v;
}
std::string TextAt(const std::vector<uint8_t>& b, size_t offset) {
    return std::string(reinterpret_cast<const char*>(b.data() + offset));
}

// A scene with one of everything; the texts' lengths hit both sides of the
// padding rule.
SlotData BusyScene() {
    SlotData s;
    s.header = {"memo", "comment", "v001", "CH01", "START", "loop", 42, 7, "abcd", "abc"};
    s.sound = {1, 0, "bgm01", 2, "se_door", 2, "env_rain"};
    s.colourFilter = 3;
    s.window = 0;
    s.textMode = 2;
    s.displayState = 1;
    s.messageWait = 8;
    s.pendingPrompt = 8;
    s.stack = {{"top"}, {"gsb", "START", "MAIN", "", 12}, {"jsb", "", "HARBOR", "", 30}, {"wh", "", "", "", 35}};
    VarRecord reg{"reg", '%', -1};
    VarRecord real{"r", '!', 0x3FC00000};
    VarRecord empty{"s", '$', 0, ""};
    VarRecord que{"q", '*'};
    que.elements = {{"que", '%', 5}, {"que", '$', 0, "x"}};
    s.variables = {reg, real, empty, que, {"after", '%', 9}};
    s.constants = {{"LEFT", '%', 65520}};
    s.choices = {{10, 20, 300, 24, "はい"}, {10, 50, 300, 24, "いいえ"}};
    SlotWindow w;
    for (int i = 0; i < 18; ++i) w.words[size_t(i)] = 100 + i;
    w.frame = {true, "frame", 1, 2};
    w.pagePrompt = {true, "fp", 3, 4, 5, -1};
    w.linePrompt = {true, "pp", 6, 7, 8};
    w.hasButtons = true;
    w.buttons = {{"b_save", "save", 11, 12, "cap", 13, 14}, {"b_auto", "automode", 15, 16}};
    SlotWindow plain;
    s.windows = {w, plain};
    SlotSprite bg{"bg_harbor", {0, 0, 0, 0, 0, 0, 0, 0}};
    SlotSprite empty_sprite{"", {0, 0, 0, 0, 1, 2, 1, 3}};
    s.sprites = {bg, empty_sprite};
    // Words 9-16 are the overlay's name.
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 17, 18}) s.buf[size_t(i)] = i;
    s.overlay = "fog";
    s.buttons = {{"btn1", 300, 100, "ok", 5, 6}, {"", 0, 0, "caption kept", 0, 0}};
    s.gauges = {{int32_t(0xFF000000), 1, 2, 3, 4, 5, 1, 0, 100, 50}};
    return s;
}

TEST(SlotLayout, ASmallSceneHasEveryWordInItsPlace) {
    SlotData s;
    s.header.memo = "m";
    s.header.file = "START";
    s.header.section = "START";
    s.header.line = 3;
    s.header.message = "abcd";  // four bytes: a whole zero word follows
    s.header.statement = "";
    s.stack = {{"top"}};
    s.variables = {{"reg", '$', 0, ""}};
    const std::vector<uint8_t> b = EncodeSlot(s);
    EXPECT_EQ(WordAt(b, 0), 1);
    EXPECT_EQ(TextAt(b, 0x10), "m");
    EXPECT_EQ(TextAt(b, 0x90), "START");
    EXPECT_EQ(TextAt(b, 0xB0), "START");
    EXPECT_EQ(WordAt(b, 0xF0 / 4), 3);
    struct Expect {
        size_t word;
        int32_t value;
    };
    // From 0xF8: "abcd" + zero word, the empty statement, 34 scene words,
    // then the tags with their contents.
    const size_t m = 0xF8 / 4;
    const size_t tags = m + 3 + 34;
    const Expect table[] = {
        {m, 0x64636261},     {m + 1, 0},          {m + 2, 0},
        {tags, TagWord("STK")}, {tags + 1, 0x00706F74} /* "top" */, {tags + 2, TagWord("VAR")},
        {tags + 3, 0x00676572} /* "reg" */, {tags + 4, '$'}, {tags + 5, 0} /* the empty text: one zero word */,
        {tags + 6, TagWord("DEF")}, {tags + 7, TagWord("SEL")}, {tags + 8, 0},
        {tags + 9, TagWord("WND")}, {tags + 10, TagWord("SPR")}, {tags + 11, TagWord("BUF")},
        {tags + 12 + 18, TagWord("BTN")}, {tags + 13 + 18, TagWord("ANM")}, {tags + 14 + 18, TagWord("GG")},
    };
    for (const Expect& e : table) EXPECT_EQ(WordAt(b, e.word), e.value) << "word " << e.word;
    // Nothing follows the "GG" of a scene without gauges.
    EXPECT_EQ(b.size(), (tags + 15 + 18) * 4);
}

TEST(SlotLayout, WindowSubBlocksAndButtonsHaveTheirSizes) {
    SlotData s = BusyScene();
    s.windows.resize(1);
    SlotData noButtons = s;
    noButtons.windows[0].hasButtons = false;
    noButtons.windows[0].buttons.clear();
    SlotData noPictures = noButtons;
    noPictures.windows[0].frame.present = noPictures.windows[0].pagePrompt.present =
        noPictures.windows[0].linePrompt.present = false;
    const size_t all = EncodeSlot(s).size(), pictures = EncodeSlot(noButtons).size(),
                 bare = EncodeSlot(noPictures).size();
    EXPECT_EQ(pictures - bare, (11 + 13 + 12) * 4u);
    // The tag, two 28-word records (one without a caption) and the end word.
    EXPECT_EQ(all - pictures, (1 + 28 + 28 + 1) * 4u);
}

TEST(SlotLayout, EveryPartComesBack) {
    const SlotData s = BusyScene();
    const std::vector<uint8_t> b = EncodeSlot(s);
    SlotData r;
    ASSERT_EQ(DecodeSlot(b.data(), b.size(), r), SlotDecode::Ok);
    EXPECT_EQ(r.header.memo, "memo");
    EXPECT_EQ(r.header.comment, "comment");
    EXPECT_EQ(r.header.voice, "v001");
    EXPECT_EQ(r.header.subLabel, "loop");
    EXPECT_EQ(r.header.line, 42);
    EXPECT_EQ(r.header.readOffset, 7);
    EXPECT_EQ(r.header.message, "abcd");
    EXPECT_EQ(r.header.statement, "abc");
    EXPECT_EQ(r.sound.music, "bgm01");
    EXPECT_EQ(r.sound.effect, "se_door");
    EXPECT_EQ(r.sound.ambientState, 2);
    EXPECT_EQ(r.colourFilter, 3);
    EXPECT_EQ(r.textMode, 2);
    EXPECT_EQ(r.pendingPrompt, 8);
    ASSERT_EQ(r.stack.size(), 4u);
    EXPECT_EQ(r.stack[1].file, "START");
    EXPECT_EQ(r.stack[1].section, "MAIN");
    EXPECT_EQ(r.stack[1].line, 12);
    EXPECT_EQ(r.stack[2].section, "HARBOR");
    EXPECT_EQ(r.stack[3].line, 35);
    ASSERT_EQ(r.variables.size(), 5u);
    EXPECT_EQ(r.variables[1].word, 0x3FC00000);
    EXPECT_EQ(r.variables[2].text, "");
    ASSERT_EQ(r.variables[3].elements.size(), 2u);
    EXPECT_EQ(r.variables[3].elements[1].text, "x");
    // The record after the container is not taken for one of its elements.
    EXPECT_EQ(r.variables[4].name, "after");
    EXPECT_EQ(r.constants[0].word, 65520);
    ASSERT_EQ(r.choices.size(), 2u);
    EXPECT_EQ(r.choices[1].text, "いいえ");
    EXPECT_EQ(r.choices[1].y, 50);
    ASSERT_EQ(r.windows.size(), 2u);
    EXPECT_EQ(r.windows[0].words, s.windows[0].words);
    EXPECT_EQ(r.windows[0].pagePrompt.follow, -1);
    EXPECT_EQ(r.windows[0].linePrompt.cells, 8);
    // Each window keeps its own buttons, the first window's as well.
    ASSERT_EQ(r.windows[0].buttons.size(), 2u);
    EXPECT_EQ(r.windows[0].buttons[0].caption, "cap");
    EXPECT_EQ(r.windows[0].buttons[1].action, "automode");
    EXPECT_FALSE(r.windows[1].hasButtons);
    ASSERT_EQ(r.sprites.size(), 2u);
    EXPECT_EQ(r.sprites[0].name, "bg_harbor");
    EXPECT_EQ(r.sprites[1].words, s.sprites[1].words);
    EXPECT_EQ(r.buf, s.buf);
    EXPECT_EQ(r.overlay, "fog");
    ASSERT_EQ(r.buttons.size(), 2u);
    EXPECT_EQ(r.buttons[1].caption, "caption kept");
    EXPECT_EQ(r.gauges, s.gauges);
}

TEST(SlotLayout, AnEmptyContainerLeavesTheNextVariableAlone) {
    SlotData s;
    s.variables = {{"q", '*'}, {"n", '%', 3}};
    const std::vector<uint8_t> b = EncodeSlot(s);
    SlotData r;
    ASSERT_EQ(DecodeSlot(b.data(), b.size(), r), SlotDecode::Ok);
    ASSERT_EQ(r.variables.size(), 2u);
    EXPECT_TRUE(r.variables[0].elements.empty());
    EXPECT_EQ(r.variables[1].word, 3);
}

TEST(SlotLayout, DamagedFilesAreRefused) {
    const std::vector<uint8_t> good = EncodeSlot(BusyScene());
    auto findTag = [&](const char* tag) {
        const int32_t w = TagWord(tag);
        for (size_t i = 0; i + 4 <= good.size(); i += 4)
            if (WordAt(good, i / 4) == w) return i;
        return size_t(0);
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    auto with = [&](const char* what, auto change) {
        std::vector<uint8_t> b = good;
        change(b);
        cases.push_back({what, b});
    };
    with("a wrong tag", [&](auto& b) { std::memcpy(b.data() + findTag("WND"), "WNX", 4); });
    with("a choice count larger than the file", [&](auto& b) {
        const int32_t n = 15;
        std::memcpy(b.data() + findTag("SEL") + 4, &n, 4);
    });
    with("a negative choice count", [&](auto& b) {
        const int32_t n = -1;
        std::memcpy(b.data() + findTag("SEL") + 4, &n, 4);
    });
    with("a text without its NUL", [&](auto& b) { b.resize(0xF8 + 2); });
    with("a memo filling its field", [&](auto& b) { std::memset(b.data() + 0x10, 'x', 64); });
    with("gauges cut in the middle", [&](auto& b) { b.resize(b.size() - 8); });
    with("no GG tag", [&](auto& b) { b.resize(findTag("GG")); });
    for (const Case& c : cases) {
        SlotData r;
        r.header.memo = "untouched";
        EXPECT_EQ(DecodeSlot(c.bytes.data(), c.bytes.size(), r), SlotDecode::Damaged) << c.what;
        EXPECT_EQ(r.header.memo, "untouched") << c.what;
    }
    // Cut anywhere before the gauges (which run to the end of the file, so
    // a file cut between two of them is whole), a file is refused.
    for (size_t n = 0; n <= findTag("GG"); n += 4) {
        SlotData r;
        EXPECT_NE(DecodeSlot(good.data(), n, r), SlotDecode::Ok) << n;
    }
}

TEST(SlotLayout, AFirstWordOtherThanOneIsAnEmptySlot) {
    std::vector<uint8_t> b = EncodeSlot(BusyScene());
    b[0] = 0;
    SlotData r;
    EXPECT_EQ(DecodeSlot(b.data(), b.size(), r), SlotDecode::Empty);
    SlotSummary summary;
    EXPECT_FALSE(DecodeSlotSummary(b.data(), b.size(), summary));
}

TEST(SlotLayout, TheSummaryCutsTheCommentAt31Bytes) {
    SlotData s;
    s.header.memo = "第一夜";
    s.header.comment = std::string(40, 'c');
    const std::vector<uint8_t> b = EncodeSlot(s);
    SlotSummary summary;
    ASSERT_TRUE(DecodeSlotSummary(b.data(), b.size(), summary));
    EXPECT_EQ(summary.memo, "第一夜");
    EXPECT_EQ(summary.comment, std::string(31, 'c'));
}

}  // namespace
