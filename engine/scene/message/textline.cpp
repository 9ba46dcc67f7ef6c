/*
 * Decides where message text wraps, working on NUL-terminated CP932 text. BreakAfterChar combines
 * the characters already on the line with the class of the one that follows; the class tests work
 * on codes from CharCodeAt, and nothing here keeps state.
 */
#include "engine/scene/message/textline.h"

#include "platform/encoding.h"

namespace {

bool IsIntroducer(char c) { return c == '\\' || c == '@'; }

bool IsNewline(const char* p) { return IsIntroducer(p[0]) && (p[1] == 'n' || p[1] == 'N'); }

}  // namespace

uint16_t CharCodeAt(const char* p) {
    const auto lead = static_cast<uint8_t>(p[0]);
    if (plat::IsCp932Lead(lead)) {
        const auto trail = static_cast<uint8_t>(p[1]);
        // The 0 for a cut-off lead byte falls in none of the character classes below.
        return trail ? static_cast<uint16_t>(lead << 8 | trail) : 0;
    }
    return lead;
}

// A cut-off lead byte counts as 1, so stepping by this result does not jump over the terminator.
int CharBytesAt(const char* p) {
    if (!p[0]) return 0;
    return plat::IsCp932Lead(static_cast<uint8_t>(p[0])) && p[1] ? 2 : 1;
}

// Within this range brackets come in pairs, opening odd and closing even: 0x8175 opens, 0x8176
// closes.
bool IsOpeningBracket(uint16_t c) { return c >= 0x8165 && c <= 0x817B && (c & 1); }

bool IsHangingClose(uint16_t c) {
    return (c >= 0x8101 && c <= 0x814F) || (c >= 0x8150 && c <= 0x817A && !(c & 1));
}

bool IsHangingSmall(uint16_t c) {
    switch (c) {
    case 0x8158: case 0x815B: case 0x8163:                          // 々 ー …
    case 0x829F: case 0x82A1: case 0x82A3: case 0x82A5: case 0x82A7:  // ぁぃぅぇぉ
    case 0x82E1: case 0x82E3:                                       // ゃゅ
    case 0x82C1: case 0x82E5: case 0x82EC:                          // っょゎ
    case 0x8340: case 0x8342: case 0x8344: case 0x8346: case 0x8348:  // ァィゥェォ
    case 0x8383: case 0x8385: case 0x8387:                          // ャュョ
    case 0x8362: case 0x838E: case 0x8395: case 0x8396:             // ッヮヵヶ
        return true;
    default:
        return false;
    }
}

bool IsQuoteOpen(uint16_t c) { return c == 0x8169 || c == 0x8175 || c == 0x8177; }
bool IsQuoteClose(uint16_t c) { return c == 0x816A || c == 0x8176 || c == 0x8178; }

// With maxChars 20, 18 characters never break, 19 break only before an opening bracket, and 20
// break unless the next character may hang. From 21 on, only the end of the text or a newline
// escape prevents the break.
bool BreakAfterChar(int count, int maxChars, const char* next) {
    if (count < maxChars - 1) return false;
    const uint16_t code = CharCodeAt(next);
    // One place left: an opening bracket would end the line, so it starts
    // the next one instead.
    if (count == maxChars - 1) return IsOpeningBracket(code);
    if (!next[0] || IsNewline(next)) return false;
    if (count == maxChars) {
        if (next[0] == '@') return false;
        if (IsHangingClose(code)) return false;
        if (IsHangingSmall(code)) {
            const char* after = next + CharBytesAt(next);
            // A closing mark after the small one would start the next line;
            // both move down together instead.
            if (IsNewline(after)) return false;
            // At the end of the text the code is 0, so a final small character hangs.
            return IsHangingClose(CharCodeAt(after));
        }
    }
    return true;
}
