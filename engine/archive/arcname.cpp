#include "engine/archive/arcname.h"

#include <cstdint>

namespace {

bool IsLead(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

}  // namespace

bool ArcNameEqual(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    for (size_t i = 0; i < n; ++i) {
        auto x = static_cast<uint8_t>(a[i]);
        auto y = static_cast<uint8_t>(b[i]);
        if (x == y) {
            // A trail byte is never folded, whatever it looks like.
            if (IsLead(x) && ++i < n && a[i] != b[i]) return false;
            continue;
        }
        // Unequal bytes match only as the two cases of one ASCII letter.
        uint8_t lower = x | 0x20;
        if ((x ^ y) != 0x20 || lower < 'a' || lower > 'z') return false;
    }
    return true;
}
