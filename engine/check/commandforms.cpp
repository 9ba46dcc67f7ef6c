#include "engine/check/commandforms.h"

#include <iterator>

namespace {

struct Form {
    const char* keyword;
    const char* form;
};

// Forms of the commands that do something; the ones the engine accepts and
// ignores take anything.
constexpr Form kForms[] = {
    {"title", "s"},         {"memo", "s"},          {"mode", "n"},         {"exit", ""},
    {"pause", ""},          {"wait", "n"},          {"backtitle", ""},     {"float", "n[x"},
    {"saveenable", ""},     {"savedisable", ""},    {"loadenable", ""},    {"loaddisable", ""},
    {"skipenable", ""},     {"skipdisable", ""},    {"max", "n*"},         {"min", "n*"},
    {"num", "x"},           {"str", "x"},           {"rand", "n"},         {"clrbacklog", ""},
    {"spr", "n"},           {"ch", "nn*"},          {"bg", "xn*"},         {"chon", "np[nnnn"},
    {"choff", "n"},         {"bgon", "p[nn"},       {"bgoff", ""},         {"cgon", "p[nn"},
    {"cgoff", ""},          {"fill", "nnn"},        {"mono", "n"},         {"anmnum", "nn"},
    {"bmp", "p"},           {"btn", "nn*"},         {"btnset", "npnn[snn"}, {"btnreset", "n"},
    {"btnon", "n"},         {"btnoff", "n"},        {"btnenable", "n"},    {"btndisable", ""},
    {"rbtn", "n"},          {"gg", "nn*"},          {"ggon", "nn"},        {"ggoff", "n"},
    {"ud", "n[xx"},         {"bout", "n"},          {"bin", "n"},          {"wout", "n"},
    {"win", "n"},           {"raster", "n"},        {"fall", "n"},         {"filter", "n[pnn"},
    {"bgmon", "b[n"},       {"bgmoff", "[nn"},      {"envon", "e[n"},      {"envoff", "[nn"},
    {"seon", "f[nn"},       {"seoff", "n"},         {"cv", "s"},           {"cvon", "v"},
    {"cvoff", ""},          {"avi", "a"},           {"movie", "m[nn"},     {"wnd", "nx*"},
    {"wbl", "x*"},          {"fnt", "n*"},          {"readal", "n"},       {"wndon", "[n*"},
    {"wndoff", "[n*"},      {"cls", "[n*"},         {"ef", "n*"},          {"efex", "nn*"},
};

// The constants FRM, FP, PP and BTN of the window and log-page commands.
constexpr SelectorPicture kSelectorPictures[] = {
    {"wnd", 1, {6, 7, 8, 9}, 2},
    {"wbl", 0, {6, 9, 6, 9}, 1},
};

}  // namespace

const char* CommandForm(std::string_view keyword) {
    for (const Form& f : kForms)
        if (keyword == f.keyword) return f.form;
    return nullptr;
}

const SelectorPicture* SelectorPictures(int& count) {
    count = static_cast<int>(std::size(kSelectorPictures));
    return kSelectorPictures;
}
