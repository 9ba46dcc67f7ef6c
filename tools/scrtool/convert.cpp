/*
 * Converts script text one line at a time and stops at the first line that fails. The normal path
 * converts and measures whole lines; only after a failure is the line walked again character by
 * character, to turn the failure into a column. Line and column both count from 1, and the column
 * counts characters, not bytes.
 */
#include "convert.h"

#include <cstdio>
#include <string>

#include "platform/encoding.h"

namespace {

// Length of the UTF-8 sequence at s[i], or 0 when it is malformed.
size_t SequenceLength(std::string_view s, size_t i) {
    auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0 is one byte, 110 two, 1110 three, 11110 four. A
    // continuation byte in this place matches none and gives 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    return n;
}

// Needs a sequence that SequenceLength accepted. The mask strips the length bits from the lead
// byte, then each further byte adds six bits: E3 81 82 gives 3, then 0xC1, then U+3042.
uint32_t CodePoint(std::string_view seq) {
    auto c = static_cast<unsigned char>(seq[0]);
    if (seq.size() == 1) return c;
    uint32_t v = c & (0x7F >> seq.size());
    for (size_t k = 1; k < seq.size(); ++k) v = v << 6 | (static_cast<unsigned char>(seq[k]) & 0x3F);
    return v;
}

// Finds the first character of a line that does not convert.
ConvertError Locate(std::string_view line, size_t lineNo) {
    size_t column = 1;
    for (size_t i = 0; i < line.size(); ++column) {
        size_t n = SequenceLength(line, i);
        if (n == 0) return {lineNo, column, "the text is not UTF-8"};
        std::string one;
        if (!plat::Utf8ToCp932(line.substr(i, n), one)) {
            char what[64];
            std::snprintf(what, sizeof what, "U+%04X has no CP932 form",
                          static_cast<unsigned>(CodePoint(line.substr(i, n))));
            return {lineNo, column, what};
        }
        i += n;
    }
    // Reached when each character converts alone although the line as a whole did not; the column
    // is then one past the last character.
    return {lineNo, column, "the line does not convert"};
}

// The column (in characters) at which a line's CP932 form passes the
// engine's line length.
ConvertError TooLong(std::string_view line, size_t lineNo) {
    size_t column = 1, bytes = 0;
    for (size_t i = 0; i < line.size(); ++column) {
        size_t n = SequenceLength(line, i);
        std::string one;
        plat::Utf8ToCp932(line.substr(i, n), one);
        bytes += one.size();
        // Leaving before the loop header advances the column makes it name the character whose
        // bytes cross the limit.
        if (bytes > kMaxLineBytes) break;
        i += n;
    }
    return {lineNo, column, "the line is longer than the " + std::to_string(kMaxLineBytes) +
                                " bytes the engine reads of a line"};
}

}  // namespace

bool ConvertScript(std::string_view source, std::string& out, ConvertError& error) {
    if (source.substr(0, 3) == "\xEF\xBB\xBF") source.remove_prefix(3);
    out.clear();
    size_t lineNo = 0;
    while (!source.empty()) {
        ++lineNo;
        size_t end = source.find('\n');
        bool hasEnd = end != std::string_view::npos;
        std::string_view line = source.substr(0, hasEnd ? end : source.size());
        source.remove_prefix(hasEnd ? end + 1 : source.size());
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::string converted;
        if (!plat::Utf8ToCp932(line, converted)) {
            error = Locate(line, lineNo);
            return false;
        }
        // Measured without the line end, so exactly kMaxLineBytes of text still passes.
        if (converted.size() > kMaxLineBytes) {
            error = TooLong(line, lineNo);
            return false;
        }
        out += converted;
        // A last line without LF gets no line end either: "a\nb" becomes "a\r\nb".
        if (hasEnd) out += "\r\n";
    }
    return true;
}
