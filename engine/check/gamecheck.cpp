#include "engine/check/gamecheck.h"

#include <algorithm>
#include <cstdio>

#include "engine/check/flowgraph.h"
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

// The variables declared on every way into a section: START starts with
// the engine's own; each ^go and ^gsb to another file hands its caller's
// on, and a section reached in several ways keeps what all of them declared.
void CGameCheck::Propagate(const std::string& file, const std::string& section, const Declared& vars) {
    Script* s = m_Settled ? nullptr : FindScript(file);
    if (!s) return;
    auto it = m_Entry.find({s->file.name, section});
    if (it == m_Entry.end()) {
        m_Entry.emplace(std::make_pair(s->file.name, section), vars);
    } else if (!Intersect(it->second, vars)) {
        return;
    }
    m_Queue.push_back(s->file.name);
}

// Keeps in `into` what `other` declares too; false when nothing went.
bool CGameCheck::Intersect(Declared& into, const Declared& other) {
    bool shrunk = false;
    for (auto it = into.begin(); it != into.end();) {
        if (other.count(it->first)) {
            ++it;
        } else {
            it = into.erase(it);
            shrunk = true;
        }
    }
    return shrunk;
}

void CGameCheck::Flow() {
    m_Entry.clear();
    m_Queue.clear();
    m_Settled = false;
    for (const Script& s : m_Scripts)
        for (const SourceLine& l : s.source.lines)
            if (l.text.compare(0, 4, "cv(\"") == 0) m_CvPrefixes.insert(l.text.substr(4, l.text.find('"', 4) - 4));
    Propagate("START", "START", Declared{{"reg", '$'}, {"dbg", '%'}, {"bgm", '$'}});
    // Entry sets only shrink, so this ends.
    std::vector<std::optional<Declared>> in;
    while (!m_Queue.empty()) {
        std::string name = m_Queue.back();
        m_Queue.pop_back();
        Analyse(*FindScript(name), in);
    }
    // Entry sets are settled: a file no script reaches hands nothing on.
    m_Settled = true;
    for (Script& s : m_Scripts) {
        Analyse(s, in);
        WalkScript(s, in);
    }
}

// What is declared on every way to each line of `s`, from the entry sets
// of its sections; lines no way reaches stay empty. Each line is read as
// the report reads it, silently, and hands on what it leaves declared.
void CGameCheck::Analyse(Script& s, std::vector<std::optional<Declared>>& in) {
    FlowGraph g;
    BuildFlowGraph(s.source, g);
    const std::vector<SourceLine>& lines = s.source.lines;
    in.assign(lines.size(), std::nullopt);
    std::vector<int> work;
    bool entered = false;
    for (size_t k = 0; k < g.sectionLine.size(); ++k) {
        auto it = m_Entry.find({s.file.name, s.sections[k].name});
        if (it == m_Entry.end()) continue;
        in[g.sectionLine[k]] = it->second;
        work.push_back(g.sectionLine[k]);
        entered = true;
    }
    // A file no script reaches is checked as if START had led to it.
    if (!entered && !g.sectionLine.empty()) {
        auto start = m_Entry.find({"START", "START"});
        in[g.sectionLine[0]] = start != m_Entry.end() ? start->second : Declared{};
        work.push_back(g.sectionLine[0]);
    }
    while (!work.empty()) {
        const int i = work.back();
        work.pop_back();
        Walk w;
        w.script = &s;
        w.section = g.section[i] >= 0 ? &s.sections[g.section[i]] : nullptr;
        w.line = &lines[i];
        w.vars = *in[i];
        CheckLine(w);
        for (int next : g.next[i]) {
            if (!in[next]) in[next] = w.vars;
            else if (!Intersect(*in[next], w.vars)) continue;
            work.push_back(next);
        }
    }
}

// The report: every line in file order, each with what is declared on
// every way to it (a line no way reaches keeps what the line before left).
void CGameCheck::WalkScript(Script& s, const std::vector<std::optional<Declared>>& in) {
    Walk w;
    w.script = &s;
    w.report = true;
    w.cvKnown = m_CvPrefixes.size() == 1;
    if (w.cvKnown) w.cvPrefix = *m_CvPrefixes.begin();
    const std::vector<SourceLine>& lines = s.source.lines;
    size_t sectionIndex = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        w.line = &lines[i];
        if (!lines[i].inMacro && in[i]) w.vars = *in[i];
        const std::string& t = lines[i].text;
        if (!lines[i].inMacro && t.compare(0, 2, "::") == 0) {
            CloseBlocks(w, 0, "the section ends");
            w.section = sectionIndex < s.sections.size() ? &s.sections[sectionIndex++] : nullptr;
            // The loader positions after ::START of START and TITLE and the
            // executor advances before it runs a line, so that line is skipped.
            bool entered = plat::SameName(s.file.name, "START") || plat::SameName(s.file.name, "TITLE");
            if (entered && t == "::START" && i + 1 < lines.size()) {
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
