// Text conversion at the engine's edges. Inside the engine all text is
// CP932 bytes; the outside world (file names, captions, message boxes,
// glyph lookup) speaks UTF-8 or code points.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

// CP932 -> UTF-8. Bytes that do not form a CP932 character become U+FFFD.
std::string Cp932ToUtf8(std::string_view cp932);

// UTF-8 -> CP932. Returns false (and leaves `out` partial) when some
// character has no CP932 form or the input is not valid UTF-8.
bool Utf8ToCp932(std::string_view utf8, std::string& out);

// UTF-8 -> CP932 for text known to be representable (the engine's own
// literals); characters without a form become '?'.
std::string Cp932(std::string_view utf8);

// The Unicode code point of one CP932 character (one or two bytes, the lead
// byte first); 0 when the pair has no mapping.
uint32_t Cp932CodePoint(uint16_t code);

// True when `b` starts a double-byte CP932 character (0x81-0x9F, 0xE0-0xFC).
inline bool IsCp932Lead(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

}  // namespace plat
