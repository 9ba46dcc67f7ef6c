// Token readers of command lines: names, quoted strings, numbers and
// operators. Lines are NUL-terminated and hold no spaces (ReadLine removed
// them). Every reader stops at the NUL and at its buffer's limit.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// Buffer sizes of the readers' outputs (the limit plus the NUL).
constexpr size_t kTokenSize = 256;   // names and quoted strings: 255 bytes
constexpr size_t kNumberSize = 32;   // numbers: 31 characters
constexpr size_t kOperatorSize = 3;  // one character and '='

// A byte that starts a double-byte character in script text.
constexpr bool IsScriptLead(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEF); }
constexpr bool IsAsciiAlnum(uint8_t b) {
    return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}
constexpr bool IsDigit(uint8_t b) { return b >= '0' && b <= '9'; }
// Width of the character at p: 2 for a lead byte followed by a second byte,
// else 1 (0 at the NUL).
inline size_t CharWidth(const char* p) {
    if (!*p) return 0;
    return IsScriptLead(static_cast<uint8_t>(*p)) && p[1] ? 2 : 1;
}

// Copies double-byte characters, digits, letters and '_' into `out`
// (kTokenSize bytes); stops before any other character. A name that would
// pass 255 bytes stops there with the message "トークン取得エラー".
// Returns the length.
size_t ReadName(const char*& p, char* out);
// ReadName without the copy: the name as it stands in the line.
std::string_view ScanName(const char*& p);

// The cursor stands after an opening quote. Copies up to the next '"'
// (consumed, not copied); a backslash copies the character after it
// unchanged. Stops at 255 bytes with the message "文字列取得エラー".
size_t ReadQuoted(const char*& p, char* out);

// Value of a number's text: base 16 after "0x", else base 10, up to the
// first character that is no digit of the base; '-' negates, '~'
// complements. Arithmetic wraps modulo 2^32.
int32_t NumberValue(const char* text);
// Reads a number in place: optional '-' or '~', optional "0x"/"0X", then
// 0-9 A-F a-f, at most 31 characters in all; its value as NumberValue
// gives it for those characters.
int32_t ReadNumberValue(const char*& p);

// One operator character, followed by '=' when the next character is '='.
// Empty (nothing consumed) when the character is no operator character.
size_t ReadOperator(const char*& p, char* out);

enum OperatorIndexValue {
    kOpAddAssign = 0, kOpSubAssign, kOpMulAssign, kOpDivAssign, kOpModAssign, kOpPowAssign,
    kOpAdd, kOpSub, kOpMul, kOpDiv, kOpMod, kOpPow,
    kOpAndAssign, kOpOrAssign, kOpXorAssign, kOpNotAssign,
    kOpAnd, kOpOr, kOpXor, kOpNot,
    kOpEqual, kOpNotEqual, kOpLessEqual, kOpGreaterEqual, kOpLess, kOpGreater,
    kOpAssign,
};
// Index in the operator table, or -1.
int OperatorIndex(const char* op);

// Float to 32-bit integer, truncated toward zero; values that do not fit
// (and NaN) give 0x80000000, as the processor's conversion does.
int32_t TruncateToInt(long double v);
