/*
 * Fills a list with the symbolic names from a fixed table, one integer item per row and in table
 * order. An item carries only its number, so TRANS and MEMBER both read as 3.
 */
#include "engine/script/constants.h"

#include <cstdint>

#include "engine/script/namedlist.h"

namespace {

struct Constant {
    const char* name;
    // Being 32 bits wide, the field keeps LEFT's 0xFFF0 positive: 65520, not -16.
    int32_t value;
};

// Several names share a value: each command reads the ones it knows.
constexpr Constant kConstants[] = {
    {"ALL", -1},      {"NUM", 0},       {"SIZE", 1},       {"POS", 2},       {"TRANS", 3},
    {"MEMBER", 3},    {"SYS", 4},       {"TXT", 4},        {"MAX", 4},       {"ADD", 5},
    {"CEL", 5},       {"DIR", 5},       {"PNT", 6},        {"FRM", 6},       {"COLOR", 6},
    {"FP", 7},        {"VALUE", 7},     {"PP", 8},         {"PER", 8},       {"BTN", 9},
    {"MOD", 10},      {"BL_BCK", 0},    {"BL_FWD", 1},     {"BL_TOP", 2},    {"BL_BTM", 3},
    {"BL_EXT", 4},    {"OL_CUTIN", 0},  {"OL_RGB", 1},     {"OL_MASK", 2},   {"OL_BL", 10},
    {"OL_BR", 11},    {"OL_BT", 12},    {"OL_BB", 13},     {"OL_WL", 15},    {"OL_WR", 16},
    {"OL_WT", 17},    {"OL_WB", 18},    {"EF_L2R", 1},     {"EF_R2L", 2},    {"EF_T2B", 3},
    {"EF_B2T", 4},    {"EF_SLR", 11},   {"EF_STB", 12},    {"EF_RLR", 16},   {"EF_RRL", 17},
    {"LEFT", 0xFFF0}, {"CENTER", 0xFFF1}, {"RIGHT", 0xFFF2}, {"NON", 0xFFF3},
};

}  // namespace

void DeclareNamedConstants(NamedList& constants) {
    // Names already in the list are not looked for, so this should run once per list.
    for (const Constant& c : kConstants) constants.AddInt(c.name, c.value);
}
