#include "engine/script/tokens.h"

#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/script/scriptmessage.h"

size_t ReadName(const char*& p, char* out) {
    size_t n = 0;
    for (;;) {
        auto c = static_cast<uint8_t>(*p);
        size_t w = 0;
        if (IsScriptLead(c) && p[1]) w = 2;
        else if (IsAsciiAlnum(c) || c == '_') w = 1;
        else break;
        if (n + w > kTokenSize - 1) {
            out[n] = 0;
            ScriptMessage(kTitleToken, FromScript(out));
            return n;
        }
        std::memcpy(out + n, p, w);
        n += w;
        p += w;
    }
    out[n] = 0;
    return n;
}

size_t ReadQuoted(const char*& p, char* out) {
    size_t n = 0;
    while (*p && *p != '"') {
        const char* src = p;
        size_t skip = 0;
        if (*p == '\\') {
            if (!p[1]) {  // a backslash at the end of the line has nothing to copy
                ++p;
                break;
            }
            src = p + 1;
            skip = 1;
        }
        size_t w = CharWidth(src);
        if (n + w > kTokenSize - 1) {
            out[n] = 0;
            ScriptMessage(kTitleString, FromScript(out));
            return n;
        }
        std::memcpy(out + n, src, w);
        n += w;
        p += skip + w;
    }
    if (*p == '"') ++p;
    out[n] = 0;
    return n;
}

namespace {

bool IsHexDigit(uint8_t c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

int DigitValue(uint8_t c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 99;
}

}  // namespace

size_t ReadNumber(const char*& p, char* out) {
    constexpr size_t kMax = kNumberSize - 1;
    size_t n = 0;
    if (*p == '-' || *p == '~') out[n++] = *p++;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        out[n++] = *p++;
        out[n++] = *p++;
    }
    while (n < kMax && IsHexDigit(static_cast<uint8_t>(*p))) out[n++] = *p++;
    out[n] = 0;
    return n;
}

int32_t NumberValue(const char* text) {
    const char* s = text;
    char sign = 0;
    if (*s == '-' || *s == '~') sign = *s++;
    uint32_t base = 10;
    if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s += 2;
    }
    uint32_t v = 0;
    for (;; ++s) {
        int d = DigitValue(static_cast<uint8_t>(*s));
        if (d >= static_cast<int>(base)) break;
        v = v * base + static_cast<uint32_t>(d);
    }
    if (sign == '-') v = 0u - v;
    else if (sign == '~') v = ~v;
    return static_cast<int32_t>(v);
}

int32_t ReadNumberValue(const char*& p) {
    char text[kNumberSize];
    ReadNumber(p, text);
    return NumberValue(text);
}

size_t ReadOperator(const char*& p, char* out) {
    static constexpr std::string_view kChars = "!%&*+-/<=>^|~`";
    if (!*p || kChars.find(*p) == std::string_view::npos) {
        out[0] = 0;
        return 0;
    }
    size_t n = 0;
    out[n++] = *p++;
    if (*p == '=') out[n++] = *p++;
    out[n] = 0;
    return n;
}

int OperatorIndex(const char* op) {
    // The table order: the compound forms, the single characters, then the
    // comparisons, as one lookup on the two characters.
    const bool eq = op[0] && op[1] == '=';
    if (op[0] && op[1] && (!eq || op[2])) return -1;
    switch (op[0]) {
    case '+': return eq ? kOpAddAssign : kOpAdd;
    case '-': return eq ? kOpSubAssign : kOpSub;
    case '*': return eq ? kOpMulAssign : kOpMul;
    case '/': return eq ? kOpDivAssign : kOpDiv;
    case '%': return eq ? kOpModAssign : kOpMod;
    case '`': return eq ? kOpPowAssign : kOpPow;
    case '&': return eq ? kOpAndAssign : kOpAnd;
    case '|': return eq ? kOpOrAssign : kOpOr;
    case '^': return eq ? kOpXorAssign : kOpXor;
    case '~': return eq ? kOpNotAssign : kOpNot;
    case '=': return eq ? kOpEqual : kOpAssign;
    case '!': return eq ? kOpNotEqual : -1;
    case '<': return eq ? kOpLessEqual : kOpLess;
    case '>': return eq ? kOpGreaterEqual : kOpGreater;
    default: return -1;
    }
}

int32_t TruncateToInt(long double v) {
    if (!(v > -2147483649.0L && v < 2147483648.0L)) return INT32_MIN;
    return static_cast<int32_t>(v);
}
