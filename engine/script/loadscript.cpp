// LoadScript: finding a script file (txt, SCR, SCR.AOS), unpacking it and
// numbering its lines with sections and local labels.
#include <cstring>
#include <string>

#include "engine/archive/arc.h"
#include "engine/archive/huffman.h"
#include "engine/core/resourcename.h"
#include "engine/script/host.h"
#include "engine/script/linereader.h"
#include "engine/script/scriptengine.h"
#include "engine/script/scriptmessage.h"
#include "engine/script/tokens.h"
#include "platform/file.h"
#include "platform/path.h"

namespace {

// Makes the script return to the caller of the file at once.
constexpr char kDefaultText[] = "::START\r\n^ret\r\n::END\r\n";

// Local labels are collected up to this line number.
constexpr int kLabelScanLimit = 65535;

}  // namespace

// Probes the same places as FetchScriptText, in the same order, but fetches no text: true means a
// file or entry exists, not that it can be read or unpacked.
bool CScriptEngine::ScriptExists(std::string_view file) const {
    const std::string name(file);
    if (!IsResourceName(name)) return false;
    if (plat::FileExists(plat::JoinPath(m_Env.gameFolder, "txt\\" + name + ".TXT")) ||
        plat::FileExists(plat::JoinPath(m_Env.gameFolder, "SCR\\" + name + ".scr")))
        return true;
    return m_Env.archive && m_Env.archive->SizeOf(name + ".SCR") >= 0;
}

// The first place that yields the file decides: if reading or unpacking then fails, the default
// text is returned and later places are not tried. The result points into the shared `packed`
// buffer or at kDefaultText, so it must be numbered before another fetch overwrites the buffer.
CScriptEngine::ScriptText CScriptEngine::FetchScriptText(std::string_view file) {
    const ScriptText fallback{reinterpret_cast<const uint8_t*>(kDefaultText), sizeof kDefaultText - 1};
    const std::string name(file);
    auto damaged = [&] {
        ScriptMessage(kTitleError, "「 " + FromScript(name) + " 」スクリプトファイルが読み込めませんでした。");
        return fallback;
    };
    ReadBuffers& b = m_Env.buffers;
    auto unpack = [&](int64_t packedSize) {
        int64_t n = UnpackHuffman(b.image, static_cast<size_t>(packedSize), b.packed, b.packedSize);
        return n < 0 ? damaged() : ScriptText{b.packed, static_cast<size_t>(n)};
    };

    if (IsResourceName(name) && b.packed) {
        plat::File f;
        // Set before each attempt, so that after a damaged file it still names the one that
        // failed.
        m_SourceName = name + ".TXT";
        if (f.OpenRead(plat::JoinPath(m_Env.gameFolder, "txt\\" + name + ".TXT"))) {
            int64_t n = f.Read(b.packed, b.packedSize);  // at most the buffer's size
            return n < 0 ? damaged() : ScriptText{b.packed, static_cast<size_t>(n)};
        }
        m_SourceName = name + ".scr";
        if (f.OpenRead(plat::JoinPath(m_Env.gameFolder, "SCR\\" + name + ".scr"))) {
            int64_t size = f.Size();
            if (!b.image || size < 0 || static_cast<uint64_t>(size) > b.imageSize) return damaged();
            // A packed file must arrive whole: a short read counts as damage, while the plain text
            // above is taken at whatever length was read.
            if (f.Read(b.image, static_cast<size_t>(size)) != size) return damaged();
            return unpack(size);
        }
        std::string entry = name + ".SCR";
        m_SourceName = entry;
        if (m_Env.archive && m_Env.archive->SizeOf(entry) >= 0) {
            int64_t n = b.image ? m_Env.archive->Read(entry, b.image, b.imageSize) : -1;
            return n < 0 ? damaged() : unpack(n);
        }
    }
    ScriptMessage(kTitleError, "「 " + FromScript(name) + " 」スクリプトファイルは存在しません。");
    m_SourceName = name;
    return fallback;
}

void CScriptEngine::NumberLines(ScriptText text) {
    m_FileLines.Clear();
    m_LineList.ClearList();
    m_SectionList.ClearList();
    m_LocalLabelList.ClearList();
    const int textMode = m_Host.TextMode();
    ScriptCursor cursor{text.data, text.data + text.size};
    char* line = m_pLineBuffer.get();
    int n = 1;
    m_PhysicalLines.clear();
    int physical = 1;
    const uint8_t* counted = text.data;
    for (;;) {
        SkipCommentLines(cursor);
        for (; counted < cursor.p; ++counted) physical += *counted == '\n';
        if (!ReadLine(line, cursor, textMode)) break;
        if (std::strncmp(line, "^macro", 6) == 0) {
            DefineMacro(cursor, textMode);
            continue;
        }
        NamedItem* item = m_LineList.AddString(std::to_string(n), line);
        if (!item) break;
        // Grows in step with the numbers: entry n - 1 belongs to line n.
        m_PhysicalLines.push_back(physical);
        m_FileLines.Append(item->Str());
        // Runs before the end test, so "END" becomes a section too. Of two sections with one name,
        // lookups find the first.
        if (line[0] == ':' && line[1] == ':') m_SectionList.AddInt(line + 2, n);
        if (std::strcmp(line, "::END") == 0) break;
        ++n;
    }
    m_Budget.Charge(CLineBudget::kLoadCharge + static_cast<uint32_t>(n));
}

void CScriptEngine::RebuildLocalLabels(int from) {
    m_LocalLabelList.ClearList();
    int last = m_FileLines.Count() < kLabelScanLimit ? m_FileLines.Count() : kLabelScanLimit;
    for (int n = from; n <= last; ++n) {
        const char* t = m_FileLines.Text(n);
        if (t[0] != ':') continue;
        if (t[1] == ':') break;
        m_LocalLabelList.AddInt(t + 1, n);
    }
}

// Replaces lines, sections and local labels, but does not clear m_MacroList: macros defined by
// earlier files remain.
int CScriptEngine::LoadScript(std::string_view file, std::string_view section) {
    // Both names may point into the lines about to be replaced.
    const std::string name(file);
    std::string wanted(section.empty() ? std::string_view("START") : section);
    UnwindMacros();
    NumberLines(FetchScriptText(name));
    NamedItem* s = m_SectionList.FindItem(wanted);
    if (!s) {
        ScriptMessage(kTitleError, "「 " + FromScript(wanted) + " 」ラベルは存在しません。\n「 " + FromScript(name) +
                                       " 」ファイルを無効化します。");
        // The default text has a START section, so the second lookup fails only when memory runs
        // out; `line` is then 0.
        NumberLines({reinterpret_cast<const uint8_t*>(kDefaultText), sizeof kDefaultText - 1});
        wanted = "START";
        s = m_SectionList.FindItem(wanted);
    }
    m_LoadedSection = wanted;
    int line = s ? s->Int() : 0;
    m_Main.m_nLine = line + 1;
    RebuildLocalLabels(line + 1);
    return line;
}
