#include "engine/check/commandforms.h"

#include <climits>

namespace {

struct Form {
    const char* keyword;
    const char* form;
};

// Forms of the commands that do something; the ones the engine accepts and
// ignores take anything. A command with selector forms below keeps here the
// form that holds whatever the selector is (a variable selector).
constexpr Form kForms[] = {
    {"title", "s"},         {"memo", "s"},          {"mode", "n"},         {"exit", ""},
    {"pause", ""},          {"wait", "n"},          {"backtitle", ""},     {"float", "n[x"},
    {"saveenable", ""},     {"savedisable", ""},    {"loadenable", ""},    {"loaddisable", ""},
    {"skipenable", ""},     {"skipdisable", ""},    {"max", "n*"},         {"min", "n*"},
    {"num", "s"},           {"str", "n"},           {"rand", "n"},         {"clrbacklog", ""},
    {"spr", "n"},           {"ch", "nn*"},          {"bg", "_n*"},         {"chon", "np[nnnn"},
    {"choff", "n"},         {"bgon", "p[nn"},       {"bgoff", ""},         {"cgon", "p[nn"},
    {"cgoff", ""},          {"fill", "nnn"},        {"mono", "n"},         {"anmnum", "nn"},
    {"bmp", "p"},           {"btn", "nn*"},         {"btnset", "npnn[snn"}, {"btnreset", "n"},
    {"btnon", "n"},         {"btnoff", "n"},        {"btnenable", "n"},    {"btndisable", ""},
    {"rbtn", "n"},          {"gg", "nn*"},          {"ggon", "nn"},        {"ggoff", "n"},
    {"ud", "n*"},           {"bout", "n"},          {"bin", "n"},          {"wout", "n"},
    {"win", "n"},           {"raster", "n"},        {"fall", "n"},         {"filter", "n*"},
    {"bgmon", "b[n"},       {"bgmoff", "[nn"},      {"envon", "e[n"},      {"envoff", "[nn"},
    {"seon", "f[nn"},       {"seoff", "n"},         {"cv", "s"},           {"cvon", "v"},
    {"cvoff", ""},          {"avi", "a"},           {"movie", "m[nn"},     {"wnd", "nn*"},
    {"wbl", "n*"},          {"fnt", "nn[nn"},       {"readal", "n"},       {"wndon", "[n"},
    {"wndoff", "[n"},       {"cls", "n"},           {"ef", "nn*"},         {"efex", "nn*"},
};

struct Selected {
    const char* keyword;
    int argument;  // which argument selects
    int low, high;  // the values it selects with
    const char* form;
};

// The whole argument list for each selector value. Trailing durations
// whose 0 means the default, and positions where 0 is a place, may be left
// out.
constexpr Selected kSelected[] = {
    // Message windows: index, selector (NUM SIZE POS TXT ADD FRM FP PP BTN), values.
    {"wnd", 1, 0, 0, "nn"},
    {"wnd", 1, 1, 2, "nnnn"},
    {"wnd", 1, 4, 4, "nnnnnnnn"},
    {"wnd", 1, 5, 5, "nnnnnnn"},
    {"wnd", 1, 6, 7, "nnp[nn"},
    {"wnd", 1, 8, 8, "nnp"},
    {"wnd", 1, 9, 9, "nnp[snnonn"},
    // The text log page: selector first.
    {"wbl", 0, 0, 0, "n"},
    {"wbl", 0, 1, 2, "nnn"},
    {"wbl", 0, 4, 4, "nnnnn_n"},
    {"wbl", 0, 5, 5, "nnnnnnn"},
    {"wbl", 0, 6, 6, "np[nn"},
    {"wbl", 0, 9, 9, "npnnn"},
    {"wbl", 0, 10, 10, "nn"},
    // Sprite effects: index, kind, a2 ... a7.
    {"ef", 1, 1, 4, "nnnnn[n"},
    {"ef", 1, 5, 5, "nnnn[_n"},
    {"ef", 1, 6, 6, "nnnnpnnn"},
    {"ef", 1, 7, 7, "nnnn[_n"},
    {"ef", 1, 8, 8, "nnnnpnn"},
    {"ef", 1, 9, 9, "nn___nn"},
    {"ef", 1, 11, 12, "nn"},
    {"ef", 1, 16, 17, "nn"},
    {"ef", 1, 18, 19, "nnnnn"},
    {"ef", 1, 20, 28, "nn"},
    {"ef", 1, 29, 30, "nnnnnn"},
    {"efex", 1, 1, 3, "nnn"},
    {"efex", 1, 11, 11, "nnnn"},
    {"efex", 1, 12, 12, "nnnnpnn"},
    {"efex", 1, 13, 13, "nnnn"},
    // Transitions: kind, then a duration or step count (0 the default).
    {"ud", 0, 0, 0, "n"},
    {"ud", 0, 1, 1, "n[n"},
    {"ud", 0, 2, 2, "nk[n"},
    {"ud", 0, 10, 13, "n[n"},
    {"ud", 0, 15, 39, "n[n"},
    {"ud", 0, INT_MIN, INT_MAX, "n"},  // any other kind cuts
    // Sprites and the background: index, selector, values.
    {"ch", 1, 1, 2, "nnnn"},
    {"ch", 1, 4, 6, "nnn"},
    {"bg", 1, 1, 2, "_nnn"},
    // Buttons and gauges: count and 0, or index, selector, values.
    {"btn", 1, 0, 0, "nn"},
    {"btn", 1, 1, 2, "nnnn"},
    {"gg", 1, 0, 0, "nn"},
    {"gg", 1, 1, 2, "nnnn"},
    {"gg", 1, 3, 8, "nnn"},
    // Game screens: 10 the status page, 12 a file or address to open.
    {"float", 0, 10, 10, "n[n"},
    {"float", 0, 12, 12, "ns"},
    {"float", 0, INT_MIN, INT_MAX, "n"},
    {"filter", 0, 0, 0, "n"},
    {"filter", 0, 1, 1, "npnn"},
};

}  // namespace

const char* CommandForm(std::string_view keyword) {
    for (const Form& f : kForms)
        if (keyword == f.keyword) return f.form;
    return nullptr;
}

int SelectorArgument(std::string_view keyword) {
    for (const Selected& s : kSelected)
        if (keyword == s.keyword) return s.argument;
    return -1;
}

const char* SelectedForm(std::string_view keyword, int value) {
    for (const Selected& s : kSelected)
        if (keyword == s.keyword && value >= s.low && value <= s.high) return s.form;
    return nullptr;
}
