// Face resolution and the list of installed Japanese fixed-pitch families,
// through fontconfig.
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>

#include "platform/fonts.h"
#include "platform/fonts/fontmatch.h"
#include "platform/thread.h"

namespace plat {
namespace fontmatch {
namespace {

// Windows faces the game may name, and the installed faces drawn with the
// same advance widths in their place.
struct Alias {
    const char* windows;
    const char* installed;
};
// Both the Japanese and the Latin spelling need a row, because the comparison folds ASCII letters
// only. Fixed and proportional faces map to their own kind, which keeps the advance widths.
constexpr Alias kAliases[] = {
    {"ＭＳ ゴシック", "IPAGothic"},    {"MS Gothic", "IPAGothic"},   {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"MS PGothic", "IPAPGothic"},      {"ＭＳ 明朝", "IPAMincho"},   {"MS Mincho", "IPAMincho"},
    {"ＭＳ Ｐ明朝", "IPAPMincho"},     {"MS PMincho", "IPAPMincho"},
};

// Bytes of multi-byte UTF-8 characters lie outside A-Z and must match exactly, so "ms gothic"
// equals "MS Gothic" while Japanese names need the same bytes.
bool AsciiEqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

const FcChar8* U8(const char* s) { return reinterpret_cast<const FcChar8*>(s); }

// One pattern may carry several names for a family, such as a Latin and a Japanese one. The loop
// tries each until fontconfig reports no further value.
bool HasFamily(FcPattern* p, std::string_view name) {
    FcChar8* s = nullptr;
    for (int i = 0; FcPatternGetString(p, FC_FAMILY, i, &s) == FcResultMatch; ++i)
        if (AsciiEqualNoCase(reinterpret_cast<const char*>(s), name)) return true;
    return false;
}

// Scalable and able to draw Japanese text.
bool Usable(FcPattern* p) {
    // A missing property counts as unusable. A language set that differs from "ja" only by
    // territory still passes.
    FcBool outline = FcFalse;
    FcLangSet* langs = nullptr;
    return FcPatternGetBool(p, FC_OUTLINE, 0, &outline) == FcResultMatch && outline &&
           FcPatternGetLangSet(p, FC_LANG, 0, &langs) == FcResultMatch &&
           FcLangSetHasLang(langs, U8("ja")) != FcLangDifferentLang;
}

bool Fill(FcPattern* p, Match& out) {
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    if (FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch) return false;
    int index = 0;
    FcPatternGetInteger(p, FC_INDEX, 0, &index);
    FcPatternGetString(p, FC_FAMILY, 0, &family);
    // The strings belong to the pattern, so they are copied here and stay valid once the caller
    // destroys it.
    out.file = reinterpret_cast<const char*>(file);
    out.index = index;
    out.family = family ? reinterpret_cast<const char*>(family) : "";
    return true;
}

// fontconfig's best face for a family; it marks the synthesised boldness.
bool MatchFamily(const char* family, bool bold, bool japanese, bool anyFamily, Match& out) {
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, U8(family));
    if (japanese) FcPatternAddString(pat, FC_LANG, U8("ja"));
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    // FcFontMatch expects both substitutions to have run on the pattern first: the configuration's
    // rules, then the defaults for whatever is still unset.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (!match) return false;
    // FcFontMatch returns the closest face even when the family is not installed, so the name has
    // to be checked. `anyFamily` drops that check for generic names such as "monospace", which
    // stand for whichever face the configuration picks.
    bool ok = Usable(match) && (anyFamily || HasFamily(match, family)) && Fill(match, out);
    FcBool embolden = FcFalse;
    FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
    // This is written even when the match is refused; a later successful attempt in Resolve sets
    // it again.
    out.embolden = bold && embolden;
    FcPatternDestroy(match);
    return ok;
}

// The last resort: the first installed Japanese scalable face by file name.
bool FirstJapaneseFace(bool bold, Match& out) {
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_LANG, U8("ja"));
    FcPatternAddBool(pat, FC_OUTLINE, FcTrue);
    // The listed patterns hold only the properties named here. Usable needs FC_OUTLINE and
    // FC_LANG, and Fill needs FC_FILE; leaving one out would reject all faces.
    FcObjectSet* os = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FAMILY, FC_WEIGHT, FC_OUTLINE, FC_LANG, nullptr);
    FcFontSet* set = FcFontList(nullptr, pat, os);
    FcObjectSetDestroy(os);
    FcPatternDestroy(pat);
    if (!set) return false;
    FcPattern* best = nullptr;
    std::string bestFile;
    for (int i = 0; i < set->nfont; ++i) {
        Match m;
        if (!Usable(set->fonts[i]) || !Fill(set->fonts[i], m)) continue;
        // Taking the smallest path makes the choice independent of the order in which fontconfig
        // lists the files.
        if (!best || m.file < bestFile) {
            best = set->fonts[i];
            bestFile = m.file;
        }
    }
    // `best` points into the set, so Fill must copy from it before the set is destroyed.
    bool ok = best && Fill(best, out);
    if (ok) {
        int weight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(best, FC_WEIGHT, 0, &weight);
        // FC_EMBOLDEN is not among the listed properties, so the need for synthesised bold is
        // worked out from the face's own weight.
        out.embolden = bold && weight < FC_WEIGHT_DEMIBOLD;
    }
    FcFontSetDestroy(set);
    return ok;
}

}  // namespace

// Tries the alias, the name itself, the configured monospace face and finally any Japanese face,
// and stops at the first success. FcInit does nothing more once the configuration is loaded.
bool Resolve(std::string_view family, bool bold, Match& out) {
    if (!FcInit()) return false;
    const std::string name(family);
    // A matching alias whose replacement is not installed does not end the search; the name itself
    // is tried next.
    for (const Alias& a : kAliases)
        if (AsciiEqualNoCase(name, a.windows) && MatchFamily(a.installed, bold, false, false, out)) return true;
    if (!name.empty() && MatchFamily(name.c_str(), bold, false, false, out)) return true;
    if (MatchFamily("monospace", bold, true, true, out)) return true;
    return FirstJapaneseFace(bold, out);
}

}  // namespace fontmatch

std::string ResolveFontFamily(std::string_view family) {
    fontmatch::Match m;
    return fontmatch::Resolve(family, false, m) ? m.family : std::string();
}

std::vector<std::string> ListJapaneseFixedFonts() {
    std::vector<std::string> names;
    if (!FcInit()) return names;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddBool(pat, FC_OUTLINE, FcTrue);
    FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_SPACING, nullptr);
    FcFontSet* set = FcFontList(nullptr, pat, os);
    FcObjectSetDestroy(os);
    FcPatternDestroy(pat);
    if (!set) return names;
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* p = set->fonts[i];
        // A face that states no spacing is skipped. The constants rise from proportional through
        // dual to mono and character cell, so the test keeps dual-width faces, whose full-width
        // characters are twice as wide as the half-width ones.
        int spacing = FC_PROPORTIONAL;
        if (FcPatternGetInteger(p, FC_SPACING, 0, &spacing) != FcResultMatch || spacing < FC_DUAL) continue;
        // The Japanese name where the family has one, else its first name.
        FcChar8* first = nullptr;
        FcChar8* chosen = nullptr;
        FcChar8* s = nullptr;
        // Names and their languages are parallel lists, so index k addresses both. The first name
        // tagged "ja" wins.
        for (int k = 0; FcPatternGetString(p, FC_FAMILY, k, &s) == FcResultMatch; ++k) {
            if (!first) first = s;
            FcChar8* lang = nullptr;
            if (!chosen && FcPatternGetString(p, FC_FAMILYLANG, k, &lang) == FcResultMatch &&
                std::strncmp(reinterpret_cast<const char*>(lang), "ja", 2) == 0)
                chosen = s;
        }
        if (!chosen) chosen = first;
        if (chosen) names.emplace_back(reinterpret_cast<const char*>(chosen));
    }
    FcFontSetDestroy(set);
    std::sort(names.begin(), names.end());
    // std::unique drops only neighbouring duplicates, so the sort has to come first.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

FontConfigWarmup::FontConfigWarmup() {
    m_Thread = StartThread([](void*) { return FcInit() ? 0 : 1; }, nullptr, 1 << 20);
}

void FontConfigWarmup::Finish() {
    // Clearing the handle makes a second call harmless; the destructor calls Finish again after an
    // explicit one.
    if (m_Thread) JoinThread(m_Thread);
    m_Thread = 0;
}

}  // namespace plat
