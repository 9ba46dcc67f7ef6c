// Reading CP932 script text the way the engine's token readers do.
#pragma once
#include <cctype>
#include <string>

inline bool LeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xEF); }

// The end of the name (double-byte characters, letters, digits, _) at `i`.
inline size_t NameEnd(const std::string& t, size_t i) {
    while (i < t.size()) {
        unsigned char c = static_cast<unsigned char>(t[i]);
        if (LeadByte(c) && i + 1 < t.size()) i += 2;
        else if (std::isalnum(c) || c == '_') ++i;
        else break;
    }
    return i;
}

inline std::string NameAt(const std::string& t, size_t i) { return t.substr(i, NameEnd(t, i) - i); }

// The text between the parentheses that open at `from`, or empty.
inline std::string Inside(const std::string& text, size_t from) {
    if (from >= text.size() || text[from] != '(') return {};
    size_t close = text.rfind(')');
    return close == std::string::npos || close <= from ? text.substr(from + 1) : text.substr(from + 1, close - from - 1);
}
