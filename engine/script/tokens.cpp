/*
 * Splits command lines into names, quoted strings, numbers and operators, and turns number and
 * operator text into values. Each reader takes the cursor by reference and leaves it behind what
 * it consumed, so calls can follow one another along a line. ReadName rests on ScanName, and both
 * number functions end in the same arithmetic rules. Names and strings that are too long are
 * reported through ScriptMessage and returned cut short.
 */
#include "engine/script/tokens.h"

#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/script/scriptmessage.h"

namespace {

// What a byte is to a name: 1 a name character, 2 the lead of a
// double-byte character, 0 neither.
struct NameBytes {
    uint8_t kind[256] = {};
    constexpr NameBytes() {
        for (int b = 0; b < 256; ++b) {
            const auto c = static_cast<uint8_t>(b);
            kind[b] = IsScriptLead(c) ? 2 : (IsAsciiAlnum(c) || c == '_') ? 1 : 0;
        }
    }
};
constexpr NameBytes kNameBytes;

}  // namespace

std::string_view ScanName(const char*& p) {
    const char* start = p;
    size_t n = 0;
    for (;;) {
        size_t w = kNameBytes.kind[static_cast<uint8_t>(p[0])];
        // The NUL has kind 0 and ends the scan. A lead byte right before the NUL ends it too,
        // since taking two bytes would carry the cursor past the terminator.
        if (w == 0 || (w == 2 && !p[1])) break;
        // The width is tested before the character is taken, so a pair is never split: at n = 254
        // a double-byte character is refused (256 > 255), while a single byte still fits.
        if (n + w > kTokenSize - 1) {
            ScriptMessage(kTitleToken, FromScript(std::string_view(start, n)));
            break;
        }
        n += w;
        p += w;
    }
    return {start, n};
}

size_t ReadName(const char*& p, char* out) {
    const std::string_view name = ScanName(p);
    // The view points into the line and has no NUL of its own; ScanName's limit of 255 bytes
    // leaves room for the one added here.
    std::memcpy(out, name.data(), name.size());
    out[name.size()] = 0;
    return name.size();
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
            // The backslash is stepped over and the next character copied unseen by the loop test,
            // so an escaped quote does not end the string.
            src = p + 1;
            skip = 1;
        }
        // Measured at src, so a double-byte character is copied whole and a second byte of 0x5C is
        // not taken for a backslash.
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
    // A line that ends without a closing quote is accepted; the string is what was read so far.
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
    // Above both bases, so the caller's comparison with the base rejects the character.
    return 99;
}

}  // namespace

namespace {

// The value of the number text from s up to `end` (or its first character
// that is no digit of the base).
int32_t ValueOf(const char* s, const char* end) {
    char sign = 0;
    if (s < end && (*s == '-' || *s == '~')) sign = *s++;
    uint32_t base = 10;
    if (end - s >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s += 2;
    }
    // Unsigned, so overflow wraps: 4294967295 comes out as -1.
    uint32_t v = 0;
    if (base == 10) {
        for (; s < end && IsDigit(static_cast<uint8_t>(*s)); ++s) v = v * 10 + static_cast<uint32_t>(*s - '0');
    }
    for (; s < end; ++s) {
        int d = DigitValue(static_cast<uint8_t>(*s));
        if (d >= static_cast<int>(base)) break;
        v = v * base + static_cast<uint32_t>(d);
    }
    // The sign is applied after all digits are read: "-5" gives -5 and "~5" gives -6.
    if (sign == '-') v = 0u - v;
    else if (sign == '~') v = ~v;
    return static_cast<int32_t>(v);
}

}  // namespace

int32_t NumberValue(const char* text) { return ValueOf(text, text + std::strlen(text)); }

int32_t ReadNumberValue(const char*& p) {
    constexpr ptrdiff_t kMax = kNumberSize - 1;
    // Most numbers are plain decimals: read them in one pass.
    if (IsDigit(static_cast<uint8_t>(p[0])) && !(p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))) {
        const char* q = p;
        uint32_t v = 0;
        while (q - p < kMax && IsDigit(static_cast<uint8_t>(*q))) v = v * 10 + static_cast<uint32_t>(*q++ - '0');
        // A hex letter after the digits rejects the short way: "12AB" is read again below, where
        // the cursor passes all four characters although the value stays 12. At the length limit
        // the next character no longer matters.
        if (q - p == kMax || !IsHexDigit(static_cast<uint8_t>(*q))) {
            p = q;
            return static_cast<int32_t>(v);
        }
    }
    // The number's reach (sign, "0x", at most 31 characters), read in place.
    const char* start = p;
    // start stays before the sign, so sign and "0x" count towards the 31 characters.
    if (*p == '-' || *p == '~') ++p;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) p += 2;
    while (p - start < kMax && IsHexDigit(static_cast<uint8_t>(*p))) ++p;
    return ValueOf(start, p);
}

namespace {

bool IsOperatorChar(char c) {
    switch (c) {
    case '!': case '%': case '&': case '*': case '+': case '-': case '/':
    case '<': case '=': case '>': case '^': case '|': case '~': case '`': return true;
    default: return false;
    }
}

}  // namespace

size_t ReadOperator(const char*& p, char* out) {
    if (!IsOperatorChar(*p)) {
        out[0] = 0;
        return 0;
    }
    size_t n = 0;
    out[n++] = *p++;
    // Only '=' can extend an operator: "+-" is read as '+', with '-' left for the next call.
    if (*p == '=') out[n++] = *p++;
    out[n] = 0;
    return n;
}

int OperatorIndex(const char* op) {
    // The table order: the compound forms, the single characters, then the
    // comparisons, as one lookup on the two characters.
    const bool eq = op[0] && op[1] == '=';
    // Refuses a second character other than '=' and any third one; an empty string passes and
    // reaches the default.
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
    // Written as a negated range so that NaN, which fails every comparison, is caught too. The
    // lower bound is exclusive and one below the minimum because -2147483648.5 still truncates to
    // a value that fits.
    if (!(v > -2147483649.0L && v < 2147483648.0L)) return INT32_MIN;
    return static_cast<int32_t>(v);
}
