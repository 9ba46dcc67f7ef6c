// The glyph cache of the anti-aliased renderer: coverage bitmaps by
// character code, point size and face. It grows until its bitmaps hold
// about 1 MiB and is then emptied whole on the next miss, never evicted a
// glyph at a time.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CGlyphCache {
public:
    // A miss empties the cache first once the cached bitmaps reach this.
    static constexpr size_t kLimitBytes = 1048577;

    // A small number standing for a face name compared without regard to
    // case; the same name always gives the same number.
    int FaceId(const char* face);

    // The bitmap cached for a character (one byte, or lead byte x 256 +
    // trail byte; the heart codes alike) at a point size, in cells of
    // `width` columns, of a face. Null on a miss.
    const uint8_t* Find(uint32_t code, int pointSize, int width, int face) const;
    // For a miss: a zeroed width x height block kept under that key, after
    // emptying the cache when it has reached kLimitBytes.
    uint8_t* Add(uint32_t code, int pointSize, int width, int height, int face);
    void Clear();

    size_t Bytes() const { return m_Bytes; }
    size_t Count() const { return m_Glyphs.size(); }

private:
    struct Key {
        uint32_t code;
        int pointSize;
        int width;
        int face;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Glyph {
        std::unique_ptr<uint8_t[]> bits;
        size_t size = 0;
    };
    std::unordered_map<Key, Glyph, KeyHash> m_Glyphs;
    size_t m_Bytes = 0;
    std::vector<std::string> m_Faces;  // folded names by id
};
