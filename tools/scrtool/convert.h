// UTF-8 script source -> CP932 script text with CR LF line ends.
#pragma once
#include <string>
#include <string_view>

struct ConvertError {
    size_t line = 0;    // 1-based
    size_t column = 0;  // 1-based, in characters
    std::string what;
};

// The engine reads at most this many bytes of one line.
constexpr size_t kMaxLineBytes = 65535;

// Lines end with LF (a CR before it is dropped); a leading byte-order mark
// is dropped. False, with the first failing character in `error`, when the
// source is not UTF-8, a character has no CP932 form or a line is longer in
// CP932 than kMaxLineBytes.
bool ConvertScript(std::string_view source, std::string& out, ConvertError& error);
