// The auto-mode deadline.
#include <gtest/gtest.h>

#include "engine/core/settings.h"
#include "engine/scene/reader/automode.h"

namespace {

// Checks when auto mode moves on, using made-up clock values passed to Arm and Due, so no real
// time passes. Arm fixes a deadline from the character count and settings; Due compares a given
// time with it while the mode is on.
TEST(AutoMode, DeadlineIsPerCharacterPlusBaseButNeverBelowTheMinimum) {
    SettingsRecord s{};
    s.autoDelayPerChar = 50;
    s.autoBaseWait = 1;
    s.autoMinimumWait = 3;
    struct Case {
        int characters;
        uint32_t delay;
    };
    // The per-character delay is in milliseconds, the other two settings in seconds: 60 x 50 +
    // 1000 = 4000, while 20 characters give 2000 and are raised to 3000.
    const Case cases[] = {{20, 3000}, {40, 3000}, {60, 4000}, {0, 3000}};
    CAutoMode a;
    a.SetOn(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.characters);
        a.Arm(1000, c.characters, s);
        EXPECT_EQ(a.Deadline(), 1000 + c.delay);
        EXPECT_FALSE(a.Due(1000 + c.delay - 1));
        EXPECT_TRUE(a.Due(1000 + c.delay));
    }
    // Negative settings from a damaged settings file count as 0.
    s.autoDelayPerChar = -50;
    s.autoBaseWait = -1;
    s.autoMinimumWait = -3;
    a.Arm(10, 60, s);
    EXPECT_EQ(a.Deadline(), 10u);
}

TEST(AutoMode, OnlyDueWhenOnAndArmedAcrossTheClockWrap) {
    SettingsRecord s{};
    s.autoDelayPerChar = 50;
    s.autoBaseWait = 1;
    CAutoMode a;
    a.SetOn(true);
    EXPECT_FALSE(a.Due(100000));  // never armed
    a.Arm(0xFFFFFF00u, 0, s);     // 1000 ms later the clock has wrapped
    // The deadline is 0xFFFFFF00 + 1000 = 0x2E8 modulo 2^32, so a plain "now >= deadline" would
    // wrongly be true here.
    EXPECT_FALSE(a.Due(0xFFFFFFF0u));
    EXPECT_FALSE(a.Due(0x2E0u - 1));
    EXPECT_TRUE(a.Due(0x2E8u));
    a.Toggle();
    EXPECT_FALSE(a.On());
    EXPECT_FALSE(a.Due(0x2E8u));
}

}  // namespace
