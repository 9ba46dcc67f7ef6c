// CFontList: the installed faces the configuration screen steps through:
// scalable fixed-pitch faces with Japanese glyphs, by their CP932 names.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

class CFontList {
public:
    static constexpr int kMaxFaces = 1023;

    // Collects the faces (at most kMaxFaces, later ones dropped). Names that
    // have no CP932 form, do not fit a 32-byte face field or begin with "@"
    // (vertical-writing variants) are left out. Returns the count.
    int BuildFontList();
    // Index of the face equal to `face` byte for byte, or -1.
    int FindFont(const char* face) const;
    // Copies the face name (NUL-terminated, cut to `size` at a character
    // boundary); 1 when the index
    // is in the list, else 0.
    int FontName(int index, char* dest, size_t size) const;
    int Count() const { return static_cast<int>(m_Names.size()); }

private:
    std::vector<std::string> m_Names;
};
