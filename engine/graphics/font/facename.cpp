/*
 * Compares and stores face names as CP932 bytes, stepping over double-byte characters as units.
 * Names passed in must not be null.
 */
#include "engine/graphics/font/facename.h"

#include <cstring>

#include "platform/encoding.h"

std::string FoldFaceName(const char* name) {
    std::string out;
    for (size_t i = 0; i < kFaceNameSize && name[i]; ++i) {
        const auto b = static_cast<unsigned char>(name[i]);
        // A trail byte can have the value of a capital letter, so folding it would turn the
        // character into another.
        if (plat::IsCp932Lead(b) && i + 1 < kFaceNameSize && name[i + 1]) {
            out += name[i];
            out += name[++i];
        } else {
            out += static_cast<char>(b >= 'A' && b <= 'Z' ? b + 32 : b);
        }
    }
    return out;
}

bool SameFaceName(const char* a, const char* b) { return FoldFaceName(a) == FoldFaceName(b); }

void CopyFaceName(char* field, const char* name) {
    std::memset(field, 0, kFaceNameSize);
    size_t i = 0;
    while (name[i]) {
        const size_t n = plat::IsCp932Lead(static_cast<unsigned char>(name[i])) && name[i + 1] ? 2 : 1;
        // After 30 single bytes a double-byte character would need 32, so copying stops at 30 and
        // a zero always remains.
        if (i + n > kFaceNameSize - 1) break;
        std::memcpy(field + i, name + i, n);
        i += n;
    }
}
