// Control lines: jumps and calls, labels and the nesting of blocks.
#include <cctype>

#include "engine/check/checktext.h"
#include "engine/check/gamecheck.h"

#include "engine/script/linetable.h"
#include "platform/encoding.h"
#include "platform/path.h"

namespace {

// Both names keep their caret: w.blocks stores openName as text, and a bare word is compared with
// closeName + 1.
struct BlockPair {
    int open;
    int close;
    const char* openName;
    const char* closeName;
};

constexpr BlockPair kPairs[] = {
    {kCtlIf, kCtlEndi, "^if", "^endi"},   {kCtlSw, kCtlEnds, "^sw", "^ends"},
    {kCtlWh, kCtlEndw, "^wh", "^endw"},   {kCtlFor, kCtlEndf, "^for", "^endf"},
    {kCtlDo, kCtlUntl, "^do", "^untl"},
};

// Indexed with the keyword number from ControlKeywordOf, so the order must follow the kCtl
// constants.
const char* const kControlNames[] = {"jp",  "go",   "jsb",  "gsb",  "ret",  "if",   "elif", "else",
                                     "endi", "sw",  "case", "df",   "ends", "wh",   "cont", "brk",
                                     "endw", "for", "endf", "do",   "untl", "macro", "endm"};

}  // namespace

// Picks the check by the line's first byte. Analyse calls this silently with a fresh Walk per
// line, to learn what the line leaves in w.vars; WalkScript keeps one Walk for the whole file, so
// block and macro state carry over only there.
void CGameCheck::CheckLine(Walk& w) {
    const std::string& t = w.line->text;
    CheckBoxes(w);
    if (w.line->inMacro) {
        if (!w.inMacro) {  // the ^macro line itself
            w.inMacro = true;
            // The depth here is the floor for the macro body: a closer inside cannot end a block
            // opened before the macro.
            w.macroBlocks = w.blocks.size();
            return;
        }
        if (t.compare(0, 5, "^endm") == 0) {
            CloseBlocks(w, w.macroBlocks, "the macro ends");
            w.inMacro = false;
            return;
        }
    }
    // The engine reads it as a line of its own; the refusal already says why.
    if (t.empty() || t[0] == ':' || w.line->afterRefused) return;
    // CP932 bytes from 0x80 up may be negative as char, which isalnum does not accept.
    unsigned char c = static_cast<unsigned char>(t[0]);
    if (c == '^') CheckControl(w, t);
    else if (c == '%' || c == '$' || c == '!') CheckAssignment(w, t);
    else if (c == '_' || std::isalnum(c)) CheckCommand(w, t);
    else if (c != '/') CheckText(w, t);
}

// Jumps and variables are checked before the pair loop, because the loop returns once k opens or
// closes a block. Other keywords fall through to the placement tests at the end.
void CGameCheck::CheckControl(Walk& w, const std::string& t) {
    const char* end = nullptr;
    int k = ControlKeywordOf(t.c_str(), &end);
    size_t after = end ? static_cast<size_t>(end - t.c_str()) : 1;
    if (k == kCtlNone) {
        size_t n = 1;
        while (n < t.size() && (std::isalnum(static_cast<unsigned char>(t[n])) || t[n] == '_')) ++n;
        std::string word = t.substr(1, n - 1);
        // For the word endif the prefix endi matches and ^endi is suggested. No closer name is a
        // prefix of another, so at most one pair matches.
        std::string hint;
        for (const BlockPair& p : kPairs)
            if (word.compare(0, std::string(p.closeName + 1).size(), p.closeName + 1) == 0)
                hint = " (did you mean " + std::string(p.closeName) + "?)";
        Note(w, true, "unknown control keyword ^" + plat::Cp932ToUtf8(word) + hint);
        return;
    }
    if (k == kCtlJp || k == kCtlJsb || k == kCtlGo || k == kCtlGsb) {
        CheckJump(w, k, Inside(t, after));
    } else if (k == kCtlMacro || k == kCtlEndm) {
        Note(w, true, "^endm without ^macro");
        return;
    }
    if (k == kCtlIf || k == kCtlElif || k == kCtlWh || k == kCtlSw) CheckVariables(w, t, after);
    for (const BlockPair& p : kPairs) {
        if (k == p.open) {
            w.blocks.push_back({p.openName, w.line->physical});
            return;
        }
        if (k == p.close) {
            // Ends one above the index of the opener. With ^if, ^wh and ^sw open, ^endw steps from
            // 3 to 2, CloseBlocks drops ^sw, and pop_back then removes ^wh, leaving ^if. Reaching
            // the floor means there is no opener, and the stack stays as it was.
            size_t floor = w.inMacro ? w.macroBlocks : 0, at = w.blocks.size();
            while (at > floor && w.blocks[at - 1].first != p.openName) --at;
            if (at == floor) {
                Note(w, true, std::string(p.closeName) + " without " + p.openName);
                return;
            }
            // Blocks opened inside and left open end here too.
            CloseBlocks(w, at, (std::string(p.closeName) + " on line " + std::to_string(w.line->physical)).c_str());
            w.blocks.pop_back();
            return;
        }
    }
    // ^cont and ^brk may sit in an ^if inside the loop, so the whole stack is searched; ^elif,
    // ^else, ^case and ^df must belong to the innermost block.
    auto inside = [&w](const char* open) {
        for (const auto& b : w.blocks)
            if (b.first == open) return true;
        return false;
    };
    const char* word = kControlNames[k];
    if ((k == kCtlElif || k == kCtlElse) && (w.blocks.empty() || w.blocks.back().first != "^if"))
        Note(w, true, std::string("^") + word + " outside an ^if block");
    if ((k == kCtlCase || k == kCtlDf) && (w.blocks.empty() || w.blocks.back().first != "^sw"))
        Note(w, true, std::string("^") + word + " outside a ^sw block");
    if ((k == kCtlCont || k == kCtlBrk) && !inside("^wh"))
        Note(w, true, std::string("^") + word + " outside a ^wh block");
}

void CGameCheck::CheckJump(Walk& w, int k, const std::string& target) {
    if (!target.empty() && target[0] == '$') {
        // Any label of the section may be meant now, so CheckUnreachedLabels passes over the whole
        // section.
        if (w.section && (k == kCtlJp || k == kCtlJsb)) w.section->dynamicJump = true;
        UseVariable(w, '$', target.substr(1));
        return;
    }
    const char* word = kControlNames[k];
    if (k == kCtlJp || k == kCtlJsb) {
        if (target.empty()) {
            Note(w, true, std::string("^") + word + " names no label");
        } else if (w.section) {
            // Recorded even when the label is missing: CheckUnreachedLabels looks up existing
            // labels in this set, so an extra name changes nothing.
            w.section->targets.insert(target);
            if (!w.section->labels.count(target))
                Note(w, true, std::string("^") + word + "(" + plat::Cp932ToUtf8(target) + "): no label :" +
                                  plat::Cp932ToUtf8(target) + " in the section " + plat::Cp932ToUtf8(w.section->name));
        }
        return;
    }
    // The first dot splits the target: SHOP.OPEN gives file SHOP and label OPEN, SHOP alone means
    // its START, .OPEN stays in the current script, and a trailing dot leaves the label empty,
    // which is an error.
    size_t dot = target.find('.');
    std::string file = target.substr(0, dot);
    std::string label = dot == std::string::npos ? "START" : target.substr(dot + 1);
    if (target.empty() || label.empty()) {
        Note(w, true, std::string("^") + word + " names no target (^go のジャンプ先指定が間違っています。)");
        return;
    }
    Script* s = file.empty() ? w.script : FindScript(file);
    std::string fileU = plat::Cp932ToUtf8(file), labelU = plat::Cp932ToUtf8(label);
    if (!s) {
        Note(w, true, std::string("^") + word + "(" + plat::Cp932ToUtf8(target) + "): no script " + fileU +
                          " in txt, SCR or SCR.AOS (「 " + fileU + " 」スクリプトファイルは存在しません。)");
        return;
    }
    bool found = false;
    for (const Section& sec : s->sections) found = found || sec.name == label;
    if (!found)
        Note(w, true, std::string("^") + word + "(" + plat::Cp932ToUtf8(target) + "): no section ::" + labelU + " in " +
                          s->file.shown + " (「 " + labelU + " 」ラベルは存在しません。)");
    // Hands the variables declared here to the target's entry set, in the silent pass only. A
    // target starting with a dot is left out because BuildFlowGraph gives it an edge of its own.
    if (!w.report && !file.empty()) Propagate(s->file.name, label, w.vars);
}

// Drops blocks from the innermost outwards until `keep` are left. The notes bypass Note because
// they belong to the line that opened the block, not to w.line.
void CGameCheck::CloseBlocks(Walk& w, size_t keep, const char* where) {
    while (w.blocks.size() > keep) {
        const auto& b = w.blocks.back();
        std::string closer;
        for (const BlockPair& p : kPairs)
            if (b.first == p.openName) closer = p.closeName;
        if (w.report)
            m_Notes.push_back({w.script->file.shown, b.second, true,
                               b.first + " is not closed by " + closer + " before " + where});
        w.blocks.pop_back();
    }
}

// Needs the targets and dynamicJump marks that the walks in Flow leave, so it must run after it.
// The findings are warnings and do not change the result of Run.
void CGameCheck::CheckUnreachedLabels() {
    for (const Script& s : m_Scripts)
        for (const Section& sec : s.sections) {
            if (sec.dynamicJump) continue;
            for (const auto& [label, line] : sec.labels)
                if (!sec.targets.count(label))
                    m_Notes.push_back({s.file.shown, line, false,
                                       "the label :" + plat::Cp932ToUtf8(label) + " is never jumped to"});
        }
}
