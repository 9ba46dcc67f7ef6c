/*
 * Decodes UTF-8 strictly and turns composition and committed text into window messages, with
 * m_Composing pairing each start with one end.
 */
#include "platform/textentry.h"

namespace plat {

uint32_t NextCodePoint(std::string_view s, size_t& pos) {
    auto c = static_cast<uint8_t>(s[pos]);
    int n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (n == 0) {
        ++pos;
        return c;
    }
    // Covers a stray continuation byte, an invalid lead and a sequence cut off by the end of the
    // text.
    if (n < 0 || pos + n >= s.size()) {
        ++pos;
        return 0;
    }
    uint32_t cp = c & (0x3F >> n);
    for (int i = 1; i <= n; ++i) {
        auto t = static_cast<uint8_t>(s[pos + i]);
        if ((t & 0xC0) != 0x80) {
            // Skips the lead byte alone, so a valid character right after it is still read.
            ++pos;
            return 0;
        }
        cp = (cp << 6) | (t & 0x3F);
    }
    pos += n + 1;
    static constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, such as E0 80 80 giving 0 where three bytes need at least 0x800, and
    // surrogates.
    if (cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return cp;
}

void TextEntry::Compose(std::string_view utf8, int cursor, InputState& state, const Post& post) {
    if (utf8.empty()) {
        Stop(state, post);
        return;
    }
    if (!m_Composing) {
        m_Composing = true;
        post(kMsgImeStartComposition, 0, 0);
    }
    state.composing.assign(utf8);
    state.composingCursor = cursor;
    post(kMsgImeComposition, 0, 0);
}

void TextEntry::Commit(std::string_view utf8, InputState& state, const Post& post) {
    // The end message must precede the characters.
    Stop(state, post);
    size_t pos = 0;
    while (pos < utf8.size())
        if (uint32_t cp = NextCodePoint(utf8, pos)) post(kMsgChar, cp, 0);
}

void TextEntry::Stop(InputState& state, const Post& post) {
    state.composing.clear();
    state.composingCursor = 0;
    // Repeated stops post nothing more.
    if (!m_Composing) return;
    m_Composing = false;
    post(kMsgImeEndComposition, 0, 0);
}

}  // namespace plat
