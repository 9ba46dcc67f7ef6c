#include "engine/check/gamecheck.h"

#include <algorithm>
#include <cstdio>

#include "platform/encoding.h"
#include "platform/path.h"

std::string FormatNote(const CheckNote& note) {
    std::string where = note.file;
    if (note.line > 0) where += ":" + std::to_string(note.line);
    return where + (note.error ? ": error: " : ": warning: ") + note.text;
}

int CGameCheck::Errors() const {
    return static_cast<int>(std::count_if(m_Notes.begin(), m_Notes.end(), [](const CheckNote& n) { return n.error; }));
}

int CGameCheck::Run(const std::string& folder) {
    m_Notes.clear();
    m_Scripts.clear();
    if (!m_Files.Open(folder)) return -1;
    for (const ScriptFile& f : m_Files.Scripts()) {
        Script s;
        s.file = f;
        std::vector<uint8_t> text;
        if (!m_Files.ReadScript(f, text)) {
            m_Notes.push_back({f.shown, 0, true, "the script cannot be read or unpacked"});
            continue;
        }
        ReadScriptSource(text, s.source);
        m_Scripts.push_back(std::move(s));
    }
    for (Script& s : m_Scripts) Collect(s);
    Flow();
    CheckUnreachedLabels();
    CheckFixedPictures();
    std::stable_sort(m_Notes.begin(), m_Notes.end(), [](const CheckNote& a, const CheckNote& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    return Errors() ? 0 : 1;
}

// Sections, labels and macros, which jumps and calls in any file may name.
void CGameCheck::Collect(Script& s) {
    for (const SourceLine& l : s.source.lines) {
        if (l.inMacro) continue;
        if (l.text.compare(0, 2, "::") == 0) {
            s.sections.push_back({l.text.substr(2), l.physical, {}, {}, false});
        } else if (l.text.size() > 1 && l.text[0] == ':' && !s.sections.empty()) {
            s.sections.back().labels.emplace(l.text.substr(1), l.physical);
        }
    }
    for (const MacroBlock& m : s.source.macros) {
        Walk w;
        w.script = &s;
        w.report = true;
        SourceLine at;
        at.physical = m.physical;
        w.line = &at;
        if (!m.closed) Note(w, true, "^macro(\"" + plat::Cp932ToUtf8(m.name) + "\") is never closed by ^endm");
        if (!m_Macros.insert(m.name).second)
            Note(w, true, "the macro " + plat::Cp932ToUtf8(m.name) + " is defined twice (マクロ名 " +
                              plat::Cp932ToUtf8(m.name) + " は既に使用されています。)");
    }
}

CGameCheck::Script* CGameCheck::FindScript(const std::string& name) {
    for (Script& s : m_Scripts)
        if (plat::SameName(s.file.name, name)) return &s;
    return nullptr;
}

// The variables declared on every way into a file: START starts with the
// engine's own; each ^go and ^gsb hands its caller's on, and a file reached
// in several ways keeps only what all of them declared.
void CGameCheck::Propagate(const std::string& file, const Declared& vars) {
    Script* s = FindScript(file);
    if (!s) return;
    auto it = m_Entry.find(s->file.name);
    if (it == m_Entry.end()) {
        m_Entry.emplace(s->file.name, vars);
    } else {
        Declared both;
        for (const auto& [name, type] : it->second)
            if (vars.count(name)) both.emplace(name, type);
        if (both.size() == it->second.size()) return;
        it->second = std::move(both);
    }
    m_Queue.push_back(s->file.name);
}

void CGameCheck::Flow() {
    m_Entry.clear();
    m_Queue.clear();
    for (const Script& s : m_Scripts)
        for (const SourceLine& l : s.source.lines)
            if (l.text.compare(0, 4, "cv(\"") == 0) m_CvPrefixes.insert(l.text.substr(4, l.text.find('"', 4) - 4));
    Propagate("START", Declared{{"reg", '$'}, {"dbg", '%'}, {"bgm", '$'}});
    // Each pass can only shrink a file's entry set, so this ends.
    while (!m_Queue.empty()) {
        std::string name = m_Queue.back();
        m_Queue.pop_back();
        WalkScript(*FindScript(name), m_Entry[name], false);
    }
    for (Script& s : m_Scripts) {
        auto it = m_Entry.find(s.file.name);
        // A file no script reaches is checked as if START had led to it.
        Declared entry = it != m_Entry.end() ? it->second : m_Entry.count("START") ? m_Entry["START"] : Declared{};
        WalkScript(s, entry, true);
    }
}

void CGameCheck::WalkScript(Script& s, Declared entry, bool report) {
    Walk w;
    w.script = &s;
    w.vars = std::move(entry);
    w.report = report;
    w.cvKnown = m_CvPrefixes.size() == 1;
    if (w.cvKnown) w.cvPrefix = *m_CvPrefixes.begin();
    const std::vector<SourceLine>& lines = s.source.lines;
    size_t sectionIndex = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        w.line = &lines[i];
        const std::string& t = lines[i].text;
        if (!lines[i].inMacro && t.compare(0, 2, "::") == 0) {
            CloseBlocks(w, 0, "the section ends");
            w.section = sectionIndex < s.sections.size() ? &s.sections[sectionIndex++] : nullptr;
            // The loader positions after ::START of START and TITLE and the
            // executor advances before it runs a line, so that line is skipped.
            bool entered = plat::SameName(s.file.name, "START") || plat::SameName(s.file.name, "TITLE");
            if (report && entered && t == "::START" && i + 1 < lines.size()) {
                const std::string& next = lines[i + 1].text;
                if (!next.empty() && next != "nop") {
                    Walk at = w;
                    at.line = &lines[i + 1];
                    Note(at, false, "this line is never run: the engine starts with the line after it "
                                    "(put an empty line or nop here)");
                }
            }
            continue;
        }
        CheckLine(w);
    }
    CloseBlocks(w, 0, "the file ends");
}

void CGameCheck::Note(const Walk& w, bool error, const std::string& text) {
    if (!w.report) return;
    m_Notes.push_back({w.script->file.shown, w.line ? w.line->physical : 0, error, text});
}

int RunGameCheck(const std::string& folder, const char* program) {
    CGameCheck check;
    int result = check.Run(folder);
    if (result < 0) {
        std::fprintf(stderr, "%s: %s holds no scripts (txt, SCR or SCR.AOS)\n", program, folder.c_str());
        return 1;
    }
    for (const CheckNote& n : check.Notes()) std::printf("%s\n", FormatNote(n).c_str());
    int errors = check.Errors();
    int warnings = static_cast<int>(check.Notes().size()) - errors;
    std::printf("%d error%s, %d warning%s\n", errors, errors == 1 ? "" : "s", warnings, warnings == 1 ? "" : "s");
    return errors ? 1 : 0;
}
