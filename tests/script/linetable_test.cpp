// The block scanner over numbered lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/script/linetable.h"

TEST(BlockScanner, SkipsNestedBlocksOfEveryKind) {
    const std::vector<std::string> lines = {
        "^case(1)",      // 1
        "%r=1",          // 2
        "^for",          // 3  for/endf, do/untl and macro/endm nest like the others
        "^ends",         // 4  inside the for block: not the switch's end
        "^endf",         // 5
        "^do",           // 6
        "^if(%a==1)",    // 7
        "^else",         // 8
        "^endi",         // 9
        "^untl",         // 10
        "^macro(\"m\")", // 11
        "^endw",         // 12
        "^endm",         // 13
        "^case(2)",      // 14
        "^ends",         // 15
        "^else",         // 16
        "^elif(%a==2)",  // 17
        "^endi",         // 18
        "^endsx",        // 19 a longer keyword is no keyword
    };
    CLineTable t;
    for (const std::string& l : lines) t.Append(l.c_str());
    EXPECT_EQ(t.Keyword(19), kCtlNone);
    EXPECT_EQ(t.Keyword(3), kCtlFor);

    struct Case {
        int start, opening;
        bool branches;
        int end;
    } cases[] = {
        {1, kCtlSw, false, 15},   // a case's block ends at its switch's ^ends
        {6, kCtlIf, true, 16},    // from inside the do block: the next branch
        {6, kCtlIf, false, 18},
        {7, kCtlIf, true, 8},
        {7, kCtlIf, false, 9},
        {10, kCtlWh, false, 19},  // the ^endw inside the macro block is skipped; never closes
        {15, kCtlIf, true, 16},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(t.SkipBlock(c.start, c.opening, c.branches), c.end) << c.start << " " << c.opening;
        EXPECT_EQ(t.SkipBlock(c.start, c.opening, c.branches), c.end) << "cached";
    }
}
