// The hive file's text form, in the spirit of a .reg export:
//   [Software\Morvi\demo]
//   "Path"="/home/me/Morvi/demo/"
//   "InstType"=dword:00000000
// Quoted texts escape '\', '"' and every byte outside printable ASCII as
// \xHH; key paths, whose '\' is their separator, escape '%', ']' and the
// same bytes as %HH. Any byte string (CP932 paths, newlines) survives the
// round trip.
#include <cstdio>

#include "platform/path.h"
#include "platform/registry.h"

namespace plat {
namespace {

// Takes capital and small letters, though Escape writes capitals only; -1 marks a byte that is no
// hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A newline becomes \x0A in a text and %0A in a key path, so a key or value always stays on one
// line of the file.
void Escape(std::string_view in, std::string& out, bool keyPath = false) {
    static const char kHex[] = "0123456789ABCDEF";
    for (char ch : in) {
        // Bytes from 0x80 up may be negative as plain char, which would break the comparisons and
        // the table index below.
        auto c = static_cast<unsigned char>(ch);
        bool special = keyPath ? (c == '%' || c == ']') : (c == '\\' || c == '"');
        if (c < 0x20 || c >= 0x7F || special) {
            out += keyPath ? "%" : "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
}

// Reads an escaped text from `pos` up to the byte `end`; false when the text
// is not closed or an escape is broken.
bool Unescape(std::string_view line, size_t& pos, char end, std::string& out) {
    bool keyPath = end == ']';
    while (pos < line.size()) {
        char c = line[pos];
        // Escape never writes the end byte bare inside a text, so the first one found closes it.
        // `pos` is left just behind it.
        if (c == end) {
            ++pos;
            return true;
        }
        if (keyPath && c == '%') {
            // Both digits must lie within the line. "%5D" gives 5 * 16 + 13 = 93, which is ']'.
            if (pos + 2 >= line.size()) return false;
            int hi = HexDigit(line[pos + 1]), lo = HexDigit(line[pos + 2]);
            if (hi < 0 || lo < 0) return false;
            out += static_cast<char>(hi * 16 + lo);
            pos += 3;
            continue;
        }
        if (!keyPath && c == '\\') {
            // Only the \x form is known; a backslash before anything else makes the text invalid.
            if (pos + 3 >= line.size() || line[pos + 1] != 'x') return false;
            int hi = HexDigit(line[pos + 2]), lo = HexDigit(line[pos + 3]);
            if (hi < 0 || lo < 0) return false;
            out += static_cast<char>(hi * 16 + lo);
            pos += 4;
            continue;
        }
        out += c;
        ++pos;
    }
    return false;
}

bool ParseNumber(std::string_view text, uint32_t& out) {
    // Eight digits are exactly 32 bits, so the sum cannot overflow. "0000001F" gives 1 * 16 + 15 =
    // 31, while "1F" is refused.
    if (text.size() != 8) return false;
    uint32_t v = 0;
    for (char c : text) {
        int d = HexDigit(c);
        if (d < 0) return false;
        v = v * 16 + static_cast<uint32_t>(d);
    }
    out = v;
    return true;
}

bool ParseValue(std::string_view line, RegistryValue& value) {
    // Starts behind the opening quote, which the caller has already checked.
    size_t pos = 1;
    if (!Unescape(line, pos, '"', value.name) || value.name.empty()) return false;
    if (pos >= line.size() || line[pos] != '=') return false;
    std::string_view rest = line.substr(pos + 1);
    if (rest.starts_with("dword:")) {
        value.isNumber = true;
        return ParseNumber(rest.substr(6), value.number);
    }
    if (rest.empty() || rest[0] != '"') return false;
    size_t p = 1;
    // The closing quote must be the last character; anything after it makes the line invalid.
    return Unescape(rest, p, '"', value.text) && p == rest.size();
}

// A name given twice within a key keeps its first place in the list but takes the last value.
void SetValue(RegistryKey& key, RegistryValue&& value) {
    for (auto& v : key.values) {
        if (SameName(v.name, value.name)) {
            v = std::move(value);
            return;
        }
    }
    key.values.push_back(std::move(value));
}

}  // namespace

// Turns "/Software//Demo/" into "Software\Demo": the loop drops leading and doubled separators,
// and the trailing one goes at the end. Letter case is kept. Separators alone give an empty
// string, which callers treat as no key.
std::string NormaliseRegistryPath(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '/') c = '\\';
        if (c == '\\' && (out.empty() || out.back() == '\\')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == '\\') out.pop_back();
    return out;
}

std::vector<RegistryKey> ParseHive(std::string_view text) {
    std::vector<RegistryKey> keys;
    RegistryKey* current = nullptr;
    while (!text.empty()) {
        size_t eol = text.find('\n');
        // Without a newline `eol` is npos and substr takes all that is left, so an unfinished last
        // line still counts.
        std::string_view line = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            std::string path;
            size_t pos = 1;
            // Cleared before the header is read, so values below a broken header are dropped
            // instead of landing in the previous key.
            current = nullptr;
            if (!Unescape(line, pos, ']', path) || pos != line.size()) continue;
            path = NormaliseRegistryPath(path);
            if (path.empty()) continue;
            // A header that appears twice, in whatever ASCII case, goes on filling the first key.
            for (auto& k : keys)
                if (SameName(k.path, path)) current = &k;
            if (!current) {
                keys.push_back(RegistryKey{path, {}});
                // push_back may move the keys, so the pointer is taken after it; no key is added
                // until the next header resets it.
                current = &keys.back();
            }
            continue;
        }
        RegistryValue value;
        // Values before the first header have no key and are ignored. A half-read value is thrown
        // away with the local record.
        if (current && line[0] == '"' && ParseValue(line, value)) SetValue(*current, std::move(value));
    }
    return keys;
}

std::string FormatHive(const std::vector<RegistryKey>& keys) {
    // The leading ';' makes ParseHive skip this line, so it never turns into data.
    std::string out = "; LanternTide registry hive: edit only while no game or installer runs\n";
    for (const auto& key : keys) {
        out += "\n[";
        Escape(key.path, out, true);
        out += "]\n";
        for (const auto& v : key.values) {
            out += '"';
            Escape(v.name, out);
            out += "\"=";
            if (v.isNumber) {
                char buf[16];
                // Always eight digits, as ParseNumber demands. With "dword:" and the closing zero
                // that is 6 + 8 + 1 = 15 of the 16 bytes.
                std::snprintf(buf, sizeof buf, "dword:%08X", v.number);
                out += buf;
            } else {
                out += '"';
                Escape(v.text, out);
                out += '"';
            }
            out += '\n';
        }
    }
    return out;
}

}  // namespace plat
