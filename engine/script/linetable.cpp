/*
 * Keeps the lines of a script or macro body with the control keyword of each, and finds where
 * blocks end. Append classifies a line once through ControlKeywordOf, and SkipBlock then walks the
 * stored keywords without reading the text again. Its results stay in m_SkipCache until Clear, so
 * all lines must be appended before the first SkipBlock: a later line would not change a stored
 * result.
 */
#include "engine/script/linetable.h"

#include <string_view>

#include "engine/script/tokens.h"

namespace {

// The index is the ControlKeyword value, so this order must match the enum.
constexpr std::string_view kKeywords[kCtlCount] = {
    "jp", "go", "jsb", "gsb", "ret", "if", "elif", "else", "endi", "sw", "case", "df",
    "ends", "wh", "cont", "brk", "endw", "for", "endf", "do", "untl", "macro", "endm",
};

// The closing keyword of a block kind, or kCtlNone for a keyword that opens none.
int ClosingOf(int opening) {
    switch (opening) {
    case kCtlIf: return kCtlEndi;
    case kCtlSw: return kCtlEnds;
    case kCtlWh: return kCtlEndw;
    case kCtlFor: return kCtlEndf;
    case kCtlDo: return kCtlUntl;
    case kCtlMacro: return kCtlEndm;
    default: return kCtlNone;
    }
}

}  // namespace

int ControlKeywordOf(const char* line, const char** end) {
    if (line[0] != '^') return kCtlNone;
    // Read as ReadName would, silently: no keyword is longer than 5 bytes.
    const char* p = line + 1;
    size_t n = 0;
    // The whole name is measured before comparing, so "^ifx" yields "ifx" and doesn't match "if".
    // The bound ends the scan early on long names, already past any keyword's length.
    while (n <= 8) {
        size_t w = 0;
        auto c = static_cast<uint8_t>(p[n]);
        if (IsScriptLead(c) && p[n + 1]) w = 2;
        else if (IsAsciiAlnum(c) || c == '_') w = 1;
        else break;
        n += w;
    }
    const std::string_view word(p, n);
    for (int k = 0; k < kCtlCount; ++k) {
        if (kKeywords[k] == word) {
            if (end) *end = p + n;
            return k;
        }
    }
    return kCtlNone;
}

size_t ControlKeywordLength(int keyword) {
    return keyword >= 0 && keyword < kCtlCount ? kKeywords[keyword].size() : 0;
}

void CLineTable::Clear() {
    m_Text.clear();
    m_Keyword.clear();
    m_SkipCache.clear();
}

void CLineTable::Append(const char* text) {
    m_Text.push_back(text);
    m_Keyword.push_back(static_cast<int8_t>(ControlKeywordOf(text)));
}

int CLineTable::SkipBlock(int start, int opening, bool branches) const {
    uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(start)) << 8) |
                   (static_cast<uint64_t>(opening) << 1) | (branches ? 1 : 0);
    auto hit = m_SkipCache.find(key);
    if (hit != m_SkipCache.end()) return hit->second;

    int want = ClosingOf(opening);
    int result = Count();
    // Closing keywords expected by the nested blocks now open, innermost last.
    std::vector<int> nested;
    for (int n = start + 1; n <= Count(); ++n) {
        int k = m_Keyword[n - 1];
        if (k == kCtlNone) continue;
        if (int close = ClosingOf(k); close != kCtlNone) {
            nested.push_back(close);
            continue;
        }
        if (!nested.empty()) {
            if (k == nested.back()) nested.pop_back();
            continue;
        }
        if (k == want || (branches && opening == kCtlIf && (k == kCtlElse || k == kCtlElif))) {
            result = n;
            break;
        }
    }
    m_SkipCache.emplace(key, result);
    return result;
}
