/*
 * Parses section-and-key settings text by scanning it line by line, with nothing cached between
 * calls. The file readers load the whole file and hand its bytes to the text functions. Those find
 * the section header and go on with the same walker, so the lines they read next are that
 * section's.
 */
#include "framework/profile.h"

#include <cstdint>

#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/path.h"

namespace {

// Walks the logical lines of a settings text, blanks already removed.
class LineWalker {
public:
    explicit LineWalker(std::string_view text) : m_Text(text) {}

    bool Next(std::string& line) {
        if (m_Pos >= m_Text.size()) return false;
        size_t eol = m_Text.find('\n', m_Pos);
        if (eol == std::string_view::npos) eol = m_Text.size();
        line.clear();
        for (size_t i = m_Pos; i < eol; ++i) {
            char c = m_Text[i];
            if (c != ' ' && c != '\t') line += c;
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Steps past the LF. After a last line without one this is size() + 1, which is why the
        // end check uses >=.
        m_Pos = eol + 1;
        return true;
    }

private:
    std::string_view m_Text;
    size_t m_Pos = 0;
};

bool IsHeader(std::string_view line) { return line.size() >= 2 && line.front() == '[' && line.back() == ']'; }

// Positions the walker after the header of `section`; false when absent.
bool FindSection(LineWalker& walker, std::string_view section) {
    std::string line;
    // Stops at the first header that matches; a later section of the same name is not reached.
    while (walker.Next(line))
        if (IsHeader(line) && plat::SameName(std::string_view(line).substr(1, line.size() - 2), section))
            return true;
    return false;
}

// One byte of the limit is left for a terminator, so a result holds at most 16383 bytes; defaults
// are cut in the same way.
std::string Bounded(std::string_view text) { return std::string(text.substr(0, kProfileResultLimit - 1)); }

bool LoadText(std::string_view path, std::string& text) {
    std::vector<uint8_t> bytes;
    plat::File f;
    if (!f.OpenRead(path)) return false;
    // Tested apart from the read so that an oversized file brings up the box, while one that
    // cannot be opened fails silently.
    if (f.Size() > static_cast<int64_t>(kProfileFileLimit)) {
        plat::ShowMessageBox("メモリエラー", "メモリ確保に失敗しました。\nGetProfileString()", plat::MsgButtons::Ok,
                             plat::MsgIcon::Error);
        return false;
    }
    f.Close();
    if (!plat::ReadWholeFile(path, bytes, kProfileFileLimit)) return false;
    text.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return true;
}

}  // namespace

std::string ProfileValue(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view def) {
    LineWalker walker(text);
    if (FindSection(walker, section)) {
        std::string line;
        while (walker.Next(line)) {
            // A leading '[' is enough to end the section, even on a line without the ']' that a
            // header needs.
            if (!line.empty() && line[0] == '[') break;
            size_t eq = line.find('=');
            if (eq == std::string::npos || !plat::SameName(std::string_view(line).substr(0, eq), key)) continue;
            std::string_view value = std::string_view(line).substr(eq + 1);
            // For "a=b=c" the key is "a" and the value "b". Without a second '=' find() gives npos
            // and substr() keeps the rest. Of duplicate keys the first one answers.
            return Bounded(value.substr(0, value.find('=')));
        }
    }
    return Bounded(def);
}

std::vector<std::string> ProfileKeys(std::string_view text, std::string_view section) {
    std::vector<std::string> keys;
    LineWalker walker(text);
    if (!FindSection(walker, section)) return keys;
    size_t used = 1;  // the closing empty name
    std::string line;
    while (walker.Next(line)) {
        if (!line.empty() && line[0] == '[') break;
        size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0) continue;
        // Names are kept whole or not at all: "ab" and "c" take the count from 1 to 4 and then to
        // 6.
        if (used + eq + 1 > kProfileResultLimit) break;
        used += eq + 1;
        keys.push_back(line.substr(0, eq));
    }
    return keys;
}

std::string ReadProfile(std::string_view path, std::string_view section, std::string_view key,
                        std::string_view def) {
    std::string text;
    if (!LoadText(path, text)) return Bounded(def);
    return ProfileValue(text, section, key, def);
}

std::vector<std::string> ReadProfileKeys(std::string_view path, std::string_view section) {
    std::string text;
    if (!LoadText(path, text)) return {};
    return ProfileKeys(text, section);
}
