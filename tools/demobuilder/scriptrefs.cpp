/*
 * Collects the file names that script commands and voice marks refer to, and later compares them
 * with what was built. ReadScriptReferences passes the .txt files in sorted order to a single
 * Reader, which tells commands from text lines and appends each name it finds to the caller's
 * lists. The voice prefix set by one command stays in the Reader for the lines and files after it,
 * so the reading order affects the names. CheckScriptReferences belongs after the building, since
 * it looks each name up in the finished folder.
 */
#include "tools/demobuilder/scriptrefs.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

// Also drops the carriage return of CRLF files. For a line of only "\r", a is 0 and b is npos, so
// b - a + 1 wraps to 0 and the result is still empty.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// The arguments of a command line: quoted strings keep their text, other
// arguments their spelling (named constants, numbers).
struct Arg {
    bool quoted = false;
    std::string text;
};

// open is the index of the opening parenthesis, and reading stops at the first closing one outside
// quotes. ("a,b", 3) gives a quoted a,b and a plain 3; () gives no arguments.
std::vector<Arg> Arguments(const std::string& line, size_t open) {
    std::vector<Arg> out;
    Arg cur;
    bool any = false;
    for (size_t i = open + 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            size_t end = line.find('"', i + 1);
            // An unclosed quote runs to the end of the line. No comma or parenthesis follows it,
            // so that argument is not added.
            if (end == std::string::npos) end = line.size();
            cur.quoted = true;
            cur.text = line.substr(i + 1, end - i - 1);
            any = true;
            i = end;
        } else if (c == ',' || c == ')') {
            // A comma adds even an empty argument, so the ones after it keep their positions; an
            // empty one before the closing parenthesis is not counted.
            if (any || c == ',') out.push_back(cur);
            cur = Arg();
            any = false;
            if (c == ')') break;
        } else if (c != ' ' && c != '\t') {
            cur.text += c;
            any = true;
        }
    }
    return out;
}

bool Is(const Arg& a, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (a.text == n) return true;
    return false;
}

// Characters of UTF-8 text outside escapes and name tags, roughly what is spoken.
int SpokenLength(const std::string& s) {
    int n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        // Bytes from 0xC0 up start a multi-byte character and those from 0x80 to 0xBF continue
        // one. So 灯, three bytes long, counts once, and ASCII letters do not count.
        if (b >= 0xC0) ++n;
    }
    return n;
}

class Reader {
public:
    Reader(ScriptReferences& out) : m_Out(out) {}

    void File(const std::filesystem::path& path) {
        std::ifstream f(path);
        std::string line;
        int number = 0;
        std::string pendingVoice;
        while (std::getline(f, line)) {
            ++number;
            const std::string where = path.filename().string() + ":" + std::to_string(number);
            const std::string t = Trim(line);
            if (t.empty()) {
                pendingVoice.clear();
                continue;
            }
            if (t[0] == '#') continue;
            if (IsAsciiLetter(t[0]) || (t[0] >= '0' && t[0] <= '9')) {
                // Cuts a trailing comment. Without a '#', find gives npos and substr keeps the
                // whole line.
                Command(t.substr(0, t.find('#')), where);
                continue;
            }
            // The cast matters because plain char may be signed, and then no byte would compare as
            // 0x80 or more.
            if (static_cast<unsigned char>(t[0]) >= 0x80 || t[0] == '[' || t[0] == '@' || t[0] == '\\')
                Text(t, where);
        }
    }

private:
    void Add(const char* folder, const std::string& name, const std::string& where) {
        // An empty name or "0" names no file, so it is not recorded.
        if (!name.empty() && name != "0") m_Out.files.push_back({folder, name, where});
    }

    void Command(const std::string& line, const std::string& where) {
        size_t k = 0;
        while (k < line.size() && (IsAsciiLetter(line[k]) || (line[k] >= '0' && line[k] <= '9'))) ++k;
        const std::string key = line.substr(0, k);
        const size_t open = line.find('(', k);
        // The parenthesis must follow the key directly, otherwise the line is ignored. A line
        // without one gives npos, which differs from k as well.
        if (open != k) return;
        const std::vector<Arg> a = Arguments(line, open);
        // Yields a name only for an argument that is present and quoted, so a constant or a short
        // argument list gives an empty string.
        auto text = [&](size_t i) { return i < a.size() && a[i].quoted ? a[i].text : std::string(); };
        if (key == "bgon" || key == "cgon") Add("grp", text(0), where);
        else if (key == "chon" || key == "btnset") Add("grp", text(1), where);
        else if (key == "wnd" && a.size() > 2) {
            // The kind may be written as a number or as a named constant, so both spellings are
            // listed.
            if (Is(a[1], {"6", "PNT", "FRM", "COLOR", "7", "FP", "VALUE", "8", "PP", "PER"})) Add("grp", text(2), where);
            if (Is(a[1], {"9", "BTN"})) {
                Add("grp", text(2), where);
                Add("grp", text(6), where);
            }
        } else if (key == "wbl" && a.size() > 1) {
            if (Is(a[0], {"6", "PNT", "FRM", "COLOR", "9", "BTN"})) Add("grp", text(1), where);
        } else if (key == "ud" && a.size() > 1 && Is(a[0], {"2", "OL_MASK"})) {
            Add("grp", text(1) + ".msk", where);
        } else if (key == "filter" && a.size() > 1 && a[0].text == "1") {
            Add("grp", text(1) + ".abm", where);
        } else if (key == "bgmon") {
            Add("bgm", text(0) + ".ogg", where);
        } else if (key == "envon" || key == "seon") {
            Add("se", text(0) + ".ogg", where);
        } else if (key == "cv") {
            m_Prefix = text(0);
        } else if (key == "cvon") {
            // This name is taken without the prefix, and as there is no text to measure it counts
            // as 12 characters.
            Voice(text(0), 12, where);
        }
    }

    // Voice cues: "@c" or "\c" and the single-byte name after it.
    void Text(const std::string& line, const std::string& where) {
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            if ((line[i] != '@' && line[i] != '\\') || (line[i + 1] != 'c' && line[i + 1] != 'C')) continue;
            size_t j = i + 2;
            while (j < line.size() && static_cast<unsigned char>(line[j]) < 0x80 && line[j] != '@' &&
                   line[j] != '\\' && line[j] != '[' && line[j] != '#')
                ++j;
            // With the prefix "a_", the line "@c01灯です" gives the voice a_01 and a length of 3. The
            // length counts everything up to the end of the line.
            Voice(m_Prefix + Trim(line.substr(i + 2, j - i - 2)), SpokenLength(line.substr(j)), where);
            // The loop's own increment moves on to j, so a mark that directly ends this name is
            // still examined.
            i = j - 1;
        }
    }

    void Voice(const std::string& name, int length, const std::string& where) {
        if (name.empty()) return;
        // Each use is recorded with its place, but the cue itself only once; a repeated name keeps
        // the length of its first use.
        Add("cv", name + ".ogg", where);
        auto it = std::find_if(m_Out.voices.begin(), m_Out.voices.end(), [&](const VoiceCue& v) { return v.file == name; });
        if (it == m_Out.voices.end()) m_Out.voices.push_back({name, length});
    }

    ScriptReferences& m_Out;
    std::string m_Prefix;
};

}  // namespace

bool ReadScriptReferences(const std::string& dir, ScriptReferences& out) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // If the folder cannot be opened, ec is set and the loop has no turns, so the failure is
    // reported below instead of thrown.
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".txt") files.push_back(e.path());
    if (ec || files.empty()) {
        std::fprintf(stderr, "demobuilder: no scripts in %s\n", dir.c_str());
        return false;
    }
    // Directory order is unspecified. Sorting fixes which use of a voice comes first and where a
    // prefix carries over.
    std::sort(files.begin(), files.end());
    Reader reader(out);
    for (const auto& f : files) reader.File(f);
    return true;
}

bool CheckScriptReferences(const ScriptReferences& refs, const GameFolder& folder) {
    bool ok = true;
    for (const ScriptReference& r : refs.files) {
        // Pictures are recorded without a fixed extension, so they have a lookup of their own.
        const bool found = r.folder == "grp" ? folder.HasPicture(r.name) : folder.HasFile(r.folder, r.name);
        if (found) continue;
        std::fprintf(stderr, "demobuilder: %s: %s/%s was not made\n", r.where.c_str(), r.folder.c_str(), r.name.c_str());
        // The loop goes on after a miss, so one run lists all of them.
        ok = false;
    }
    return ok;
}
