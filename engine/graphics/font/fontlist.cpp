/*
 * Holds face names converted from UTF-8 to CP932 when the list is built, and answers lookups by
 * name or index from them. Each build empties the list first, so earlier indexes may then mean
 * other faces.
 */
#include "engine/graphics/font/fontlist.h"

#include <cstring>

#include "engine/graphics/font/facename.h"
#include "platform/encoding.h"
#include "platform/fonts.h"

int CFontList::BuildFontList() {
    m_Names.clear();
    for (const std::string& utf8 : plat::ListJapaneseFixedFonts()) {
        std::string name;
        if (!plat::Utf8ToCp932(utf8, name) || name.empty() || name.size() >= kFaceNameSize || name[0] == '@')
            continue;
        // Tested after the filter, so rejected names do not use up places.
        if (Count() == kMaxFaces) break;
        m_Names.push_back(std::move(name));
    }
    return Count();
}

int CFontList::FindFont(const char* face) const {
    if (!face) return -1;
    for (int i = 0; i < Count(); ++i)
        if (m_Names[static_cast<size_t>(i)] == face) return i;
    return -1;
}

int CFontList::FontName(int index, char* dest, size_t size) const {
    if (index < 0 || index >= Count() || !dest || size == 0) return 0;
    const std::string& name = m_Names[static_cast<size_t>(index)];
    // Cut at a character boundary when the destination is short.
    size_t n = 0;
    while (n < name.size()) {
        const size_t len = plat::IsCp932Lead(static_cast<unsigned char>(name[n])) ? 2 : 1;
        // One byte is reserved for the terminator: with size 4, two double-byte characters are cut
        // to the first.
        if (n + len > size - 1) break;
        n += len;
    }
    std::memcpy(dest, name.data(), n);
    dest[n] = '\0';
    return 1;
}
