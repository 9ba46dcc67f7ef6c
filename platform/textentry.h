// The text-entry messages of a window while text input is on, shared by the
// backends so both speak the same order: a composition starts, changes and
// ends; committed text ends a running composition first, then arrives as
// one character message per code point.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/input.h"

namespace plat {

class TextEntry {
public:
    using Post = std::function<void(uint32_t id, uintptr_t wparam, intptr_t lparam)>;

    // The composition is now `utf8` (empty: it was cancelled) with the
    // cursor at `cursor` characters.
    void Compose(std::string_view utf8, int cursor, InputState& state, const Post& post);
    void Commit(std::string_view utf8, InputState& state, const Post& post);
    // Text input went off: a running composition ends without result.
    void Stop(InputState& state, const Post& post);
    bool Composing() const { return m_Composing; }

private:
    bool m_Composing = false;
};

// Decodes one UTF-8 sequence at `text[pos]`, advancing `pos`; a malformed
// sequence yields 0 and skips one byte.
uint32_t NextCodePoint(std::string_view text, size_t& pos);

}  // namespace plat
