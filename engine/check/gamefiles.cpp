/*
 * Builds one merged list of scripts for a game folder and answers whether its pictures, sounds and
 * data files exist, loose or archived. Open must come first: it sets the folder and archives that
 * the lookups use, then fills the script list. The names kept in that list also tell ReadScript
 * which source to read and whether to unpack. Loose lookups share one cache, which lasts until the
 * next Open.
 */
#include "engine/check/gamefiles.h"

#include <algorithm>
#include <cctype>

#include "engine/archive/huffman.h"
#include "engine/core/readbuffers.h"
#include "platform/file.h"
#include "platform/path.h"

namespace {

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// "NAME.EXT" -> "NAME" when EXT is `ext` (any case), else empty.
std::string StemWith(std::string_view file, std::string_view ext) {
    // A file called just ".TXT" has no stem and gives the same empty result as a wrong extension,
    // so callers test only for empty.
    if (file.size() <= ext.size() || !plat::SameName(file.substr(file.size() - ext.size()), ext)) return {};
    return std::string(file.substr(0, file.size() - ext.size()));
}

std::vector<std::string> Candidates(std::string_view name, std::initializer_list<const char*> exts) {
    // A dot anywhere means the script gave the full name, so no extension is tried.
    if (name.find('.') != std::string_view::npos) return {std::string(name)};
    std::vector<std::string> out;
    for (const char* e : exts) out.push_back(std::string(name) + e);
    return out;
}

}  // namespace

int CGameFiles::Open(const std::string& folder) {
    m_Folder = folder;
    // The cached answers belong to the previous folder.
    m_Loose.clear();
    m_Grp.Open(plat::JoinPath(folder, "GRP.AOS"), 0);
    m_Scr.Open(plat::JoinPath(folder, "SCR.AOS"), 0);
    m_Bgm.Open(plat::JoinPath(folder, "BGM.AOS"), 0);
    m_Se.Open(plat::JoinPath(folder, "SE.AOS"), 0);
    m_Cv.Open(plat::JoinPath(folder, "CV.AOS"), 0);
    // Needs m_Folder and the opened m_Scr, so it runs after both are set.
    AddScripts();
    return m_Scripts.empty() ? 0 : 1;
}

void CGameFiles::AddScripts() {
    m_Scripts.clear();
    auto add = [this](std::string name, std::string shown) {
        for (const ScriptFile& s : m_Scripts)
            if (plat::SameName(s.name, name)) return;  // an earlier source wins
        m_Scripts.push_back({std::move(name), std::move(shown)});
    };
    // The order of the three loops is the precedence: with txt/start.txt and SCR/START.scr both
    // present, only START with "START.TXT" is listed.
    for (const std::string& f : plat::ListDirectory(plat::JoinPath(m_Folder, "txt"))) {
        std::string stem = StemWith(f, ".TXT");
        // The extension is written in a fixed case for each source (.TXT, .scr, .SCR), because
        // ReadScript tells the sources apart by it.
        if (!stem.empty()) add(Upper(stem), Upper(stem) + ".TXT");
    }
    for (const std::string& f : plat::ListDirectory(plat::JoinPath(m_Folder, "SCR"))) {
        std::string stem = StemWith(f, ".scr");
        if (!stem.empty()) add(Upper(stem), Upper(stem) + ".scr");
    }
    for (int i = 0; i < m_Scr.Count(); ++i) {
        ArcEntry e;
        if (!m_Scr.EntryAt(i, &e)) continue;
        std::string stem = StemWith(e.name, ".SCR");
        if (!stem.empty()) add(Upper(stem), Upper(stem) + ".SCR");
    }
    std::sort(m_Scripts.begin(), m_Scripts.end(),
              [](const ScriptFile& a, const ScriptFile& b) { return a.name < b.name; });
}

bool CGameFiles::ReadScript(const ScriptFile& file, std::vector<uint8_t>& text) {
    // The name is the stem of shown, so cutting its length leaves the extension: "START.scr" less
    // 5 characters is ".scr". The comparisons below are case-sensitive on purpose, since ".SCR"
    // means the archive.
    std::string_view ext = std::string_view(file.shown).substr(file.name.size());
    if (ext == ".TXT") return plat::ReadWholeFile(plat::NativePath(m_Folder + "/txt/" + file.shown), text, kPackedReadBufferSize);
    std::vector<uint8_t> packed;
    if (ext == ".scr") {
        if (!plat::ReadWholeFile(plat::NativePath(m_Folder + "/SCR/" + file.shown), packed, kImageReadBufferSize))
            return false;
    } else {
        int64_t size = m_Scr.SizeOf(file.shown);
        // The sign is tested before the cast, as a negative size would turn into a huge unsigned
        // one.
        if (size <= 0 || static_cast<uint64_t>(size) > kImageReadBufferSize) return false;
        packed.resize(static_cast<size_t>(size));
        if (m_Scr.Read(file.shown, packed.data(), packed.size()) != size) return false;
    }
    // The unpacker writes into a buffer of fixed size, so text is first grown to the limit and
    // then cut to the n bytes produced. After a failure its contents mean nothing.
    text.resize(kPackedReadBufferSize);
    int64_t n = UnpackHuffman(packed.data(), packed.size(), text.data(), text.size());
    if (n < 0) return false;
    text.resize(static_cast<size_t>(n));
    return true;
}

bool CGameFiles::InGroup(std::string_view folder, CArc* arc, const std::vector<std::string>& candidates) {
    for (const std::string& c : candidates)
        if (HasLoose(std::string(folder) + "/" + c)) return true;
    for (const std::string& c : candidates)
        if (arc && arc->Find(c) >= 0) return true;
    return false;
}

bool CGameFiles::HasPicture(std::string_view name) {
    return InGroup("GRP", &m_Grp, Candidates(name, {".abm", ".bmp", ".cmp"}));
}

bool CGameFiles::HasScreenPicture(const std::string& name) {
    if (HasLoose("GRP/" + name) || m_Grp.Find(name) >= 0) return true;
    // The .cmp form is looked for only in the archive: "save_bk.bmp" becomes "save_bk.cmp". A name
    // without a dot is kept whole and gets .cmp added.
    return m_Grp.Find(name.substr(0, name.rfind('.')) + ".cmp") >= 0;
}

bool CGameFiles::HasSound(std::string_view folder, std::string_view name) {
    std::vector<std::string> c = Candidates(name, {".ogg", ".wav"});
    if (folder == "bgm") return InGroup("bgm", &m_Bgm, c);
    // "env" has no folder or archive of its own and shares those of "se". Words other than these
    // three fall through to cv.
    if (folder == "env" || folder == "se") return InGroup("se", &m_Se, c);
    return InGroup("cv", &m_Cv, c);
}

bool CGameFiles::HasLoose(std::string_view relative) {
    // Each name is resolved without regard to case, folder by folder: once is enough.
    auto it = m_Loose.find(relative);
    // Misses are cached as well as hits, so a file added later is not seen before the next Open.
    // Keys keep their spelling, so two spellings of one path are looked up separately.
    if (it == m_Loose.end())
        it = m_Loose.emplace(std::string(relative), plat::FileExists(plat::NativePath(m_Folder + "/" + std::string(relative)))).first;
    return it->second;
}

bool CGameFiles::ReadGameFile(const std::string& name, std::vector<uint8_t>& bytes) {
    // The engine's own limit for these small files.
    constexpr size_t kLimit = 1 << 20;
    // When the loose file cannot be read, whatever the reason, the copy in SCR.AOS is tried.
    if (plat::ReadWholeFile(plat::JoinPath(m_Folder, name), bytes, kLimit)) return true;
    const int64_t size = m_Scr.SizeOf(name);
    if (size <= 0 || static_cast<size_t>(size) > kLimit) return false;
    bytes.resize(static_cast<size_t>(size));
    return m_Scr.Read(name, bytes.data(), bytes.size()) == size;
}
