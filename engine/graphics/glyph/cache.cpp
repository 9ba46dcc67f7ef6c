/*
 * Keeps finished coverage bitmaps in a hash map and counts their bytes, so that Add can empty the
 * map once the limit is reached. Pointers from Find and Add last until their entry is replaced or
 * the map is cleared.
 */
#include "engine/graphics/glyph/cache.h"

#include "engine/graphics/font/facename.h"

size_t CGlyphCache::KeyHash::operator()(const Key& k) const {
    uint64_t h = k.code * 0x9E3779B97F4A7C15ull;
    h ^= (uint64_t(uint32_t(k.pointSize)) << 40) ^ (uint64_t(uint32_t(k.width)) << 24) ^ uint64_t(uint32_t(k.face));
    return size_t(h ^ (h >> 29));
}

int CGlyphCache::FaceId(const char* face) {
    const std::string folded = FoldFaceName(face);
    for (size_t i = 0; i < m_Faces.size(); ++i)
        if (m_Faces[i] == folded) return static_cast<int>(i);
    // The id is the position in this list. Clear leaves the list alone, so ids already handed out
    // stay valid.
    m_Faces.push_back(folded);
    return static_cast<int>(m_Faces.size() - 1);
}

const uint8_t* CGlyphCache::Find(uint32_t code, int pointSize, int width, int face) const {
    auto it = m_Glyphs.find(Key{code, pointSize, width, face});
    return it == m_Glyphs.end() ? nullptr : it->second.bits.get();
}

uint8_t* CGlyphCache::Add(uint32_t code, int pointSize, int width, int height, int face) {
    if (m_Bytes >= kLimitBytes) Clear();
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height);
    Glyph& slot = m_Glyphs[Key{code, pointSize, width, face}];
    // A new slot has size 0; for a key already present this takes the replaced bitmap out of the
    // count.
    m_Bytes -= slot.size;
    slot.bits = std::make_unique<uint8_t[]>(size);  // value-initialised: zero
    slot.size = size;
    m_Bytes += size;
    return slot.bits.get();
}

void CGlyphCache::Clear() {
    m_Glyphs.clear();
    m_Bytes = 0;
}
