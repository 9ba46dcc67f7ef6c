// aostool list and extract: archives are read through the engine's CArc.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "aostool.h"
#include "engine/archive/arc.h"
#include "platform/encoding.h"
#include "platform/file.h"
#include "samename.h"

namespace fs = std::filesystem;

namespace {

bool OpenArchive(CArc& arc, const std::string& path) {
    std::string enginePath;
    if (!plat::Utf8ToCp932(path, enginePath)) return Refuse(path + ": the path has no CP932 form");
    if (!arc.Open(enginePath, 0))
        return Refuse(path + ": cannot read the archive (missing, damaged, or its directory is empty)");
    return true;
}

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// A name as the terminal may show it: control bytes as \xNN.
std::string Printable(const std::string& utf8) {
    std::string out;
    for (unsigned char c : utf8) {
        if (!IsControl(c)) {
            out += char(c);
            continue;
        }
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        out += hex;
    }
    return out;
}

// An entry name comes from outside: it becomes a file name in the output
// folder only when it cannot climb out of it and holds no control bytes.
bool SafeFileName(const std::string& utf8) {
    if (utf8.empty() || utf8 == "." || utf8 == "..") return false;
    if (utf8.find_first_of("/\\") != std::string::npos) return false;
    for (unsigned char c : utf8)
        if (IsControl(c)) return false;
    return utf8.find("\xEF\xBF\xBD") == std::string::npos;  // a byte with no CP932 meaning
}

// Written beside its name and renamed into place, so a link planted at the
// name is replaced, never written through.
bool ExtractOne(CArc& arc, const ArcEntry& e, const std::string& utf8, const fs::path& dir) {
    fs::path target = dir / utf8;
    CArcStream* s = arc.Seek(e.name);
    if (!s) return Refuse(utf8 + ": cannot position at the entry");
    plat::AtomicFile out;
    if (!out.BeginNative(target.string())) return Refuse(target.string() + ": cannot create: " + out.Error());
    std::vector<char> buf(1 << 20);
    int64_t left = s->Size();
    while (left > 0) {
        int64_t got = s->Read(buf.data(), buf.size());
        if (got <= 0)
            return Refuse(utf8 + (got == 0 ? ": the entry runs past the end of the archive" : ": read error"));
        if (!out.Write(buf.data(), size_t(got))) return Refuse(target.string() + ": cannot write: " + out.Error());
        left -= got;
    }
    if (!out.Commit()) return Refuse(target.string() + ": cannot write: " + out.Error());
    return true;
}

}  // namespace

int ListArchive(const std::string& path) {
    CArc arc;
    if (!OpenArchive(arc, path)) return 1;
    ArcEntry e;
    for (int i = 0; arc.EntryAt(i, &e); ++i)
        std::printf("%s\t%u\t%u\n", Printable(plat::Cp932ToUtf8(e.name)).c_str(), e.position, e.size);
    return 0;
}

int ExtractArchive(const std::string& path, const std::vector<std::string>& names, const std::string& outDir) {
    CArc arc;
    if (!OpenArchive(arc, path)) return 1;

    // Entries are reached by name, as the engine reaches them; an archive
    // with two entries of one name would give the same bytes twice.
    std::vector<std::string_view> all;
    ArcEntry rec;
    for (int i = 0; arc.EntryAt(i, &rec); ++i) all.push_back(rec.name);
    size_t a, b;
    if (FindSameNames(all, a, b))
        return Fail(path + ": entries " + std::to_string(a) + " and " + std::to_string(b) + " are both named '" +
                    plat::Cp932ToUtf8(all[b]) + "'");

    // Choose and check every entry before writing any file.
    std::vector<int> picked;
    if (names.empty()) {
        for (int i = 0; i < arc.Count(); ++i) picked.push_back(i);
    } else {
        for (const std::string& n : names) {
            std::string cp;
            int index = plat::Utf8ToCp932(n, cp) ? arc.Find(cp) : -1;
            if (index < 0) return Fail(path + ": no entry named '" + n + "'");
            picked.push_back(index);
        }
    }
    std::vector<ArcEntry> entries;
    for (int index : picked) {
        ArcEntry e;
        arc.EntryAt(index, &e);
        const std::string utf8 = plat::Cp932ToUtf8(e.name);
        if (!SafeFileName(utf8))
            return Fail(path + ": entry " + std::to_string(index) + " ('" + Printable(utf8) +
                        "') has no usable file name");
        entries.push_back(e);
    }
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) return Fail(outDir + ": cannot create the folder: " + ec.message());
    // A failed extract takes back what it wrote, so no half set is left.
    std::vector<fs::path> written;
    for (const ArcEntry& e : entries) {
        const std::string utf8 = plat::Cp932ToUtf8(e.name);
        if (!ExtractOne(arc, e, utf8, outDir)) {
            for (const fs::path& p : written) fs::remove(p, ec);
            return 1;
        }
        written.push_back(fs::path(outDir) / utf8);
    }
    return 0;
}
