/*
 * Converts the persistent globals to and from a word-aligned byte stream. Both directions must
 * agree on the name shift, the end byte and the padding formula, since the reader finds each next
 * field only by repeating the writer's arithmetic.
 */
#include "engine/savedata/globalfile.h"

#include <cstring>

#include "engine/savedata/words.h"

namespace {

// A zero byte after the name shift: 0 - 0x4D wraps to 0xB3.
constexpr uint8_t kNameEnd = static_cast<uint8_t>(0 - kNameScramble);

}  // namespace

std::vector<uint8_t> EncodeGlobalFile(const std::vector<VarRecord>& globals) {
    CWordWriter w;
    for (const VarRecord& g : globals) {
        if (g.type != kTypeInt && g.type != kTypeReal && g.type != kTypeString) continue;
        std::string name;
        for (unsigned char c : g.name) name.push_back(static_cast<char>(uint8_t(c - kNameScramble)));
        // A scrambled byte may be zero: the end byte alone ends the name.
        name.push_back(static_cast<char>(kNameEnd));
        // Counts the words for name and end byte, with a whole extra word when they fill the last
        // one exactly: 2 characters take 1 word, 3 take 2.
        w.PaddedBytes(name, (g.name.size() + 5) / 4);
        w.Word(static_cast<uint8_t>(g.type));
        if (g.type == kTypeString) w.Padded(g.text);
        else w.Word(g.word);
    }
    w.Tag("RF");
    return std::move(w.Bytes());
}

bool DecodeGlobalFile(const uint8_t* bytes, size_t size, std::vector<VarRecord>& globals) {
    CWordReader r(bytes, size);
    std::vector<VarRecord> out;
    while (r.Ok() && !r.TakeTag("RF")) {
        const uint8_t* start = bytes + r.Position();
        const void* end = std::memchr(start, kNameEnd, r.Remaining());
        if (!end) return false;
        size_t len = static_cast<const uint8_t*>(end) - start;
        VarRecord g;
        for (size_t i = 0; i < len; ++i) g.name.push_back(static_cast<char>(uint8_t(start[i] + kNameScramble)));
        // Same formula as in the encoder; a different count would read the type from the wrong
        // word.
        r.Skip((len + 5) / 4);
        g.type = static_cast<char>(r.Word() & 0xFF);
        if (g.type == kTypeString) g.text = r.Padded();
        else if (g.type == kTypeInt || g.type == kTypeReal) g.word = r.Word();
        else continue;  // a type this engine does not keep: no value follows
        out.push_back(std::move(g));
    }
    if (!r.Ok()) return false;
    // The caller's list is replaced only after the end tag was found, so a refused file leaves it
    // unchanged.
    globals = std::move(out);
    return true;
}
