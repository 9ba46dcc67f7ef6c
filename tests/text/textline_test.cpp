// The line-break rule and its character classes, as a table: the count of
// characters on the line after the one just drawn, a maximum of 20, and the
// text that follows.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/message/textline.h"
#include "platform/encoding.h"

namespace {

struct BreakCase {
    int count;
    const char* next;  // UTF-8
    bool breaks;
};

TEST(LineBreak, FollowsTheRuleForEveryKindOfNextCharacter) {
    const BreakCase cases[] = {
        {10, "「", false},           // room enough
        {18, "「", false},
        {19, "「", true},            // an opening bracket would be the 20th: it starts the next line
        {19, "（", true},
        {19, "【", true},
        {19, "あ", false},
        {19, "」", false},           // closing brackets are even codes, not opening ones
        {20, "あ", true},
        {20, "。", false},           // hangs past the margin
        {20, "、", false},
        {20, "」", false},
        {21, "」", true},            // a second closing mark breaks
        {20, "ー。", true},          // the long mark hangs unless a closing mark follows
        {20, "ーあ", false},
        {20, "ー\\n", false},
        {20, "ー", false},
        {20, "ぁ」", true},
        {20, "ぁい", false},
        {20, "ッ、", true},
        {20, "…あ", false},
        {20, "々」", false},         // 々 is also a closing mark, so it always hangs
        {20, "\\n", false},          // a newline follows anyway
        {25, "\\N", false},
        {22, "@n", false},
        {20, "", false},             // the end of the text
        {20, "@cvoice", false},      // an '@' escape right at the margin
        {21, "@p", true},
        {20, "\\p", true},
        {20, "「", true},
        {0, "「", false},
    };
    for (const BreakCase& c : cases) {
        const std::string next = plat::Cp932(c.next);
        EXPECT_EQ(BreakAfterChar(c.count, 20, next.c_str()), c.breaks) << c.count << " then " << c.next;
    }
}

TEST(LineBreak, ClassifiesCodesByTheirRanges) {
    EXPECT_TRUE(IsOpeningBracket(0x8165));
    EXPECT_TRUE(IsOpeningBracket(0x817B));
    EXPECT_FALSE(IsOpeningBracket(0x8166));
    EXPECT_FALSE(IsOpeningBracket(0x817D));
    EXPECT_TRUE(IsHangingClose(0x8101));
    EXPECT_TRUE(IsHangingClose(0x814F));
    EXPECT_TRUE(IsHangingClose(0x817A));
    EXPECT_FALSE(IsHangingClose(0x8151));
    EXPECT_FALSE(IsHangingClose(0x817C));
    for (uint16_t small : {0x829F, 0x82A7, 0x82E1, 0x82E3, 0x82C1, 0x82E5, 0x82EC, 0x8340, 0x8348, 0x8383, 0x8387,
                           0x8362, 0x838E, 0x8395, 0x8396, 0x8158, 0x815B, 0x8163})
        EXPECT_TRUE(IsHangingSmall(small)) << std::hex << small;
    EXPECT_FALSE(IsHangingSmall(0x82A0));  // あ
    EXPECT_FALSE(IsHangingSmall(0x82E2));  // や
}

TEST(LineBreak, ReadsCharactersSafelyAtTheEnd) {
    EXPECT_EQ(CharCodeAt(""), 0);
    EXPECT_EQ(CharBytesAt(""), 0);
    EXPECT_EQ(CharCodeAt("\x82"), 0);  // a lead byte without its trail
    EXPECT_EQ(CharBytesAt("\x82"), 1);
    EXPECT_EQ(CharCodeAt("\x81\x75"), 0x8175);
    EXPECT_EQ(CharBytesAt("a"), 1);
}

}  // namespace
