/*
 * Checks and splits the names, patterns and numbers found in settings texts, without touching the
 * file system. Paths are CP932 bytes, so the path walkers step over a lead byte together with its
 * second byte, which may have the code of '\'. BuildItemList() passes a value through
 * IsContainedPath(), splits a pattern with SplitPattern(), then tests the listed names with
 * MatchPattern() and IsPlainName().
 */
#include "framework/setupini.h"

#include "platform/encoding.h"

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Calls `part` for each component; false stops.
template <typename F>
bool ForEachPart(std::string_view path, F&& part) {
    size_t start = 0;
    // Runs up to and including size(), so that the part after the last separator is reported too,
    // even when it is empty.
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i < path.size() && plat::IsCp932Lead(static_cast<uint8_t>(path[i])) && i + 1 < path.size()) {
            ++i;
            continue;
        }
        if (i == path.size() || path[i] == '\\' || path[i] == '/') {
            if (!part(path.substr(start, i - start))) return false;
            start = i + 1;
        }
    }
    return true;
}

}  // namespace

bool IsContainedPath(std::string_view path) {
    if (path.empty() || path[0] == '\\' || path[0] == '/' || path.find('\0') != std::string_view::npos) return false;
    // Just a whole part equal to ".." is refused, so "a..b" passes.
    return ForEachPart(path, [](std::string_view p) { return p != ".."; });
}

bool IsPlainName(std::string_view name) {
    if (!IsContainedPath(name) || name == ".") return false;
    int parts = 0;
    // The callback returns true to keep the walk going to the end. "a/" counts as two parts, the
    // second one empty, and so is not a plain name.
    ForEachPart(name, [&](std::string_view) { return ++parts, true; });
    return parts == 1;
}

std::string JoinInstallPath(std::string_view dir, std::string_view name) {
    std::string out(dir);
    // An empty dir gets no separator, which keeps the result relative.
    if (!out.empty() && out.back() != '/' && out.back() != '\\') out += '/';
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (plat::IsCp932Lead(static_cast<uint8_t>(c)) && i + 1 < name.size()) {
            out += c;
            out += name[++i];
            continue;
        }
        out += c == '\\' ? '/' : c;
    }
    return out;
}

bool MatchPattern(std::string_view pattern, std::string_view name) {
    // Iterative match with one backtrack point: no blow-up on hostile stars.
    size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            // Lets the last star take one more byte and retries from there. With "*ab" on "aab",
            // the 'b' fails at index 1, mark moves from 0 to 1, and "ab" then matches to the end.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

Shortcut ParseShortcut(std::string_view value) {
    size_t comma = value.find(',');
    if (comma != std::string_view::npos)
        return Shortcut{std::string(value.substr(0, comma)), std::string(value.substr(comma + 1))};
    // The empty case is tested because substr(1) on an empty view throws.
    return Shortcut{std::string(value), value.empty() ? std::string() : std::string(value.substr(1))};
}

std::vector<int> DiskNumbers(std::string_view text) {
    std::vector<int> numbers;
    bool afterNum = false;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '=' && text[i] != '\n') continue;
        std::string_view token = text.substr(start, i - start);
        start = i + 1;
        if (!token.empty() && token.back() == '\r') token.remove_suffix(1);
        // Once "num" has been seen the flag stays set. "Num=1\nNum=2" therefore gives 1 and 2, the
        // second "Num" being dropped as a token without digits.
        if (afterNum) {
            int v = 0, digits = 0;
            for (char c : token) {
                if (c == ' ' || c == '\t') continue;
                // Nine digits at most, so v stays within int; a longer number keeps its first
                // nine.
                if (c < '0' || c > '9' || digits == 9) break;
                v = v * 10 + (c - '0');
                ++digits;
            }
            if (digits > 0) numbers.push_back(v);
        } else {
            std::string t;
            for (char c : token)
                if (c != ' ' && c != '\t') t += Lower(c);
            afterNum = t == "num";
        }
    }
    return numbers;
}

uint64_t ParseSize(std::string_view text) {
    uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        // The largest v that may take another digit is 1844674407370955160; with a 9 it becomes
        // 18446744073709551609, which still fits.
        if (v > (UINT64_MAX - 9) / 10) return UINT64_MAX;  // saturate: too big never fits
        v = v * 10 + static_cast<uint64_t>(c - '0');
    }
    return v;
}

namespace setupini_detail {

void SplitPattern(std::string_view value, std::string& folder, std::string& pattern) {
    size_t after = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        if (plat::IsCp932Lead(static_cast<uint8_t>(value[i])) && i + 1 < value.size()) {
            ++i;
            continue;
        }
        // Ends up just past the last separator: "cg\*.bmp" splits into "cg\" and "*.bmp", so the
        // caller can append a name directly.
        if (value[i] == '\\' || value[i] == '/') after = i + 1;
    }
    folder = std::string(value.substr(0, after));
    pattern = std::string(value.substr(after));
}

int DiscOfKey(std::string_view key) {
    int v = 0;
    for (char c : key) {
        // Reads the leading digits, so "2a" gives 2 and a key without any gives 0. The bound stops
        // the result at six significant digits, which cannot overflow.
        if (c < '0' || c > '9' || v > 99999) break;
        v = v * 10 + (c - '0');
    }
    return v;
}

}  // namespace setupini_detail
