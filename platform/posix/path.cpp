/*
 * Turns CP932 engine paths, with either kind of slash, into native UTF-8 paths, and joins and
 * splits engine paths. The translation walks the path one component at a time; where the exact
 * name does not exist, it searches the folder for one that differs only in ASCII case. Joining and
 * splitting work on the CP932 bytes and share one scan for the last separator.
 */
#include "platform/path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <vector>

#include "platform/encoding.h"

namespace plat {
namespace {

bool IsSep(char c) { return c == '\\' || c == '/'; }

// Position after the last separator, stepping over double-byte characters
// whose second byte may look like a backslash.
size_t AfterLastSep(std::string_view path) {
    size_t after = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        // The bytes 0x83 0x5C are one character, so its 0x5C, a backslash by value, must not split
        // the path. A lead byte at the very end has no partner and is checked like a single byte.
        if (IsCp932Lead(static_cast<uint8_t>(path[i])) && i + 1 < path.size()) {
            ++i;
            continue;
        }
        if (IsSep(path[i])) after = i + 1;
    }
    return after;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool Exists(const std::string& p) {
    struct stat st;
    // lstat does not follow links, so a dangling link counts as existing and keeps its name.
    return ::lstat(p.c_str(), &st) == 0;
}

// Finds `name` in folder `dir` without regard to ASCII case.
bool FindFolded(const std::string& dir, const std::string& name, std::string& found) {
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return false;
    bool ok = false;
    // When several names match, the first one from readdir wins, and that order is up to the file
    // system.
    while (dirent* e = ::readdir(d)) {
        if (SameName(e->d_name, name)) {
            found = e->d_name;
            ok = true;
            break;
        }
    }
    ::closedir(d);
    return ok;
}

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

std::string NativePath(std::string_view enginePath) {
    std::string utf8 = Cp932ToUtf8(enginePath);
    std::string out;
    size_t i = 0;
    if (!utf8.empty() && IsSep(utf8[0])) {
        out = "/";
        while (i < utf8.size() && IsSep(utf8[i])) ++i;
    }
    bool missing = false;  // once a component is missing, the rest are kept as given
    while (i < utf8.size()) {
        size_t j = i;
        while (j < utf8.size() && !IsSep(utf8[j])) ++j;
        std::string comp = utf8.substr(i, j - i);
        while (j < utf8.size() && IsSep(utf8[j])) ++j;
        i = j;
        if (comp.empty()) continue;
        std::string base = out;
        std::string candidate = base.empty() ? comp : (base.back() == '/' ? base + comp : base + "/" + comp);
        // With "data" on disk, "Data\x.bin" fails here for "Data", becomes "data", and the next
        // component is looked up inside that folder.
        if (!missing && comp != "." && comp != ".." && !Exists(candidate)) {
            std::string found;
            std::string dir = base.empty() ? "." : base;
            if (FindFolded(dir, comp, found))
                candidate = base.empty() ? found : (base.back() == '/' ? base + found : base + "/" + found);
            else
                missing = true;
        }
        out = candidate;
    }
    if (out.empty() && !utf8.empty()) out = ".";
    return out;
}

std::string JoinPath(std::string_view dir, std::string_view name) {
    std::string out(dir);
    // A folder name whose last byte is 0x5C as part of a double-byte character still gets its
    // separator.
    if (!out.empty() && AfterLastSep(out) != out.size()) out += '\\';
    out += name;
    return out;
}

std::string_view DirName(std::string_view path) {
    size_t after = AfterLastSep(path);
    // The separator itself is cut off: "a\b" gives "a". "\b" gives an empty view, as does a name
    // without a folder. The view points into the caller's text.
    return after == 0 ? std::string_view() : path.substr(0, after - 1);
}

std::string_view BaseName(std::string_view path) { return path.substr(AfterLastSep(path)); }

}  // namespace plat
