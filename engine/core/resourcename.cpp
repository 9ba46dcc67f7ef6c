#include "engine/core/resourcename.h"

#include <cstdint>

#include "platform/encoding.h"

bool IsResourceName(std::string_view name) {
    for (size_t i = 0; i < name.size(); ++i) {
        auto c = static_cast<uint8_t>(name[i]);
        // The second byte of a double-byte character may be 0x5C ('\'), as
        // in many kana and kanji; it separates nothing.
        if (plat::IsCp932Lead(c) && i + 1 < name.size() && name[i + 1] != '/' && name[i + 1] != 0) {
            ++i;
            continue;
        }
        if (c == '/' || c == '\\' || c == ':' || c == 0) return false;
        if (c == '.' && i + 1 < name.size() && name[i + 1] == '.') return false;
    }
    return true;
}
