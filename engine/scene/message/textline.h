// The line-break rule of message text, and the character classes it and the
// quote tracking use. Codes are CP932 values, lead byte first (0x8175 is
// "「"). The output, the text log layout and whole-string drawing all break
// lines by this one rule.
#pragma once
#include <cstdint>

// The code of the character at `p` (0 at the end of the text). A lead byte
// without its trail byte reads as 0.
uint16_t CharCodeAt(const char* p);
// Bytes of the character at `p`: 2 for a CP932 lead byte with a trail, 0 at
// the end, else 1.
int CharBytesAt(const char* p);

// Opening brackets, which never end a line: the odd codes 0x8165-0x817B.
bool IsOpeningBracket(uint16_t code);
// Closing marks that may hang past the margin: 0x8101-0x814F and the even
// codes 0x8150-0x817A (punctuation, iteration marks, closing brackets).
bool IsHangingClose(uint16_t code);
// Small kana and marks that hang unless a closing mark follows them.
bool IsHangingSmall(uint16_t code);

// Quotes that raise and lower the speaker's quote depth: （「『 and ）」』.
bool IsQuoteOpen(uint16_t code);
bool IsQuoteClose(uint16_t code);

// True when the line must break after the character just drawn: `count` is
// the number of characters on the line including it, `maxChars` the window's
// maximum per line and `next` the text that follows it.
bool BreakAfterChar(int count, int maxChars, const char* next);
