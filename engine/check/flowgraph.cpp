/*
 * Works out which lines of a script may run after each line, so that CGameCheck::Analyse can carry
 * declared variables along those ways. One backward pass finds the following line outside macros,
 * and a forward pass numbers the sections and collects labels and keywords. PairBlocks then ties
 * branches and closers to their openers, which the edge pass needs to know where a block ends. The
 * ways out of ^ret come last, once the ^jsb lines of all sections are known. Throughout, -1 stands
 * for no line, no block or no section.
 */
#include "engine/check/flowgraph.h"

#include <map>

#include "engine/check/checktext.h"
#include "engine/script/linetable.h"

namespace {

// `close` stays -1 for a block that is never closed, also when an outer closer ends it, so it must
// be tested before it is used as an index.
struct Block {
    int keyword = kCtlNone;   // the opening keyword
    int open = -1;            // its line
    int close = -1;           // the line of its closing keyword
    std::vector<int> branches;  // ^elif, ^else, ^case, ^df lines
};

int CloserOf(int keyword) {
    switch (keyword) {
        case kCtlIf: return kCtlEndi;
        case kCtlSw: return kCtlEnds;
        case kCtlWh: return kCtlEndw;
        case kCtlFor: return kCtlEndf;
        case kCtlDo: return kCtlUntl;
        default: return kCtlNone;
    }
}

// Pairs the block keywords; `owner` maps each line inside the pairing
// (branches, closers, ^cont, ^brk) to its block.
void PairBlocks(const ScriptSource& src, const std::vector<int>& keywords, std::vector<Block>& blocks,
                std::vector<int>& owner) {
    std::vector<int> open;  // indexes into blocks
    owner.assign(src.lines.size(), -1);
    // Gives a position in `open`, not in `blocks`, so that the caller can cut the stack there; -1
    // when no such block is open.
    auto innermost = [&](int keyword) {
        for (size_t k = open.size(); k-- > 0;)
            if (blocks[open[k]].keyword == keyword) return static_cast<int>(k);
        return -1;
    };
    for (size_t i = 0; i < src.lines.size(); ++i) {
        const int k = keywords[i];
        if (k == kCtlIf || k == kCtlSw || k == kCtlWh || k == kCtlFor || k == kCtlDo) {
            blocks.push_back({k, static_cast<int>(i), -1, {}});
            open.push_back(static_cast<int>(blocks.size() - 1));
            owner[i] = open.back();
            continue;
        }
        int opener = k == kCtlElif || k == kCtlElse || k == kCtlEndi ? kCtlIf
                     : k == kCtlCase || k == kCtlDf || k == kCtlEnds ? kCtlSw
                     : k == kCtlCont || k == kCtlBrk || k == kCtlEndw ? kCtlWh
                     : k == kCtlEndf ? kCtlFor
                     : k == kCtlUntl ? kCtlDo
                                     : kCtlNone;
        if (opener == kCtlNone) continue;
        const int at = innermost(opener);
        if (at < 0) continue;
        Block& b = blocks[open[at]];
        owner[i] = open[at];
        if (k == CloserOf(opener)) {
            b.close = static_cast<int>(i);
            open.resize(at);  // blocks left open inside end here too
        } else if (k != kCtlCont && k != kCtlBrk) {
            b.branches.push_back(static_cast<int>(i));
        }
    }
}

}  // namespace

void BuildFlowGraph(const ScriptSource& src, FlowGraph& out) {
    const std::vector<SourceLine>& lines = src.lines;
    const int n = static_cast<int>(lines.size());
    out.next.assign(n, {});
    out.section.assign(n, -1);
    out.sectionLine.clear();
    // The line the executor reads after each one, macro bodies passed over.
    std::vector<int> after(n, -1), keywords(n, kCtlNone);
    for (int i = n - 1, following = -1; i >= 0; --i) {
        after[i] = following;
        if (!lines[i].inMacro) following = i;
    }
    std::vector<std::map<std::string, int>> labels;
    std::map<std::string, int> sections;
    for (int i = 0; i < n; ++i) {
        if (lines[i].inMacro) continue;
        const std::string& t = lines[i].text;
        // Tested before the single colon, or a section line would count as a label. Collect counts
        // sections by the same test, so an index from here also fits Script::sections.
        if (t.compare(0, 2, "::") == 0) {
            sections.emplace(t.substr(2), static_cast<int>(out.sectionLine.size()));
            out.sectionLine.push_back(i);
            labels.emplace_back();
        } else if (t.size() > 1 && t[0] == ':' && !labels.empty()) {
            labels.back().emplace(t.substr(1), i);
        } else if (!t.empty() && t[0] == '^') {
            keywords[i] = ControlKeywordOf(t.c_str());
        }
        out.section[i] = static_cast<int>(out.sectionLine.size()) - 1;
    }
    std::vector<Block> blocks;
    std::vector<int> owner;
    PairBlocks(src, keywords, blocks, owner);

    std::vector<std::vector<int>> returns(out.sectionLine.size());  // the lines after each ^jsb
    std::vector<int> rets;
    // A target of -1 adds no way, so callers may pass `after` values from the end of the file
    // unchecked.
    auto add = [&](int from, int to) {
        if (to >= 0) out.next[from].push_back(to);
    };
    for (int i = 0; i < n; ++i) {
        if (lines[i].inMacro) continue;
        const std::string& t = lines[i].text;
        const int k = keywords[i];
        const int sec = out.section[i];
        const Block* b = owner[i] >= 0 ? &blocks[owner[i]] : nullptr;
        if (t == "::END") continue;
        // A closer or branch without its opener has no block to follow and simply leads to the
        // next line, like plain text. Jumps and ^ret have no owner either, but are handled below.
        if (k == kCtlNone || (b == nullptr && k != kCtlJp && k != kCtlJsb && k != kCtlGo && k != kCtlGsb && k != kCtlRet)) {
            add(i, after[i]);
            continue;
        }
        const char* end = nullptr;
        ControlKeywordOf(t.c_str(), &end);
        const std::string target = Inside(t, static_cast<size_t>(end - t.c_str()));
        switch (k) {
            case kCtlJp:
            case kCtlJsb:
                if (sec < 0) break;
                if (!target.empty() && target[0] == '$') {
                    for (const auto& [name, line] : labels[sec]) add(i, line);
                } else if (auto it = labels[sec].find(target); it != labels[sec].end()) {
                    add(i, it->second);
                }
                // ^jsb gets no direct way to the line after it: that line is reached through a
                // ^ret of the same section, with what the called lines have declared.
                if (k == kCtlJsb) returns[sec].push_back(after[i]);
                break;
            case kCtlGo:
            case kCtlGsb:
                // Only a section of this file stays in this graph; other
                // files are entered with what this line hands on.
                if (target.size() > 1 && target[0] == '.')
                    if (auto it = sections.find(target.substr(1)); it != sections.end()) add(i, out.sectionLine[it->second]);
                if (k == kCtlGsb) add(i, after[i]);
                break;
            case kCtlRet:
                rets.push_back(i);
                break;
            case kCtlIf:
            case kCtlSw: {
                if (k == kCtlIf) add(i, after[i]);
                bool fallback = true;  // ^else or ^df takes what no branch took
                for (int br : b->branches) {
                    add(i, after[br]);
                    if (keywords[br] == kCtlElse || keywords[br] == kCtlDf) fallback = false;
                }
                if (fallback && b->close >= 0) add(i, after[b->close]);
                break;
            }
            case kCtlElif: case kCtlElse: case kCtlCase: case kCtlDf:
                // A taken branch or case ends at its block's end.
                add(i, b->close >= 0 ? after[b->close] : after[i]);
                break;
            case kCtlWh:
                add(i, after[i]);
                if (b->close >= 0) add(i, after[b->close]);
                break;
            case kCtlEndw: case kCtlCont:
                // The loop's test is folded into this step: the ways lead to the first line of the
                // body and to the line after ^endw, not back to the ^wh line.
                add(i, after[b->open]);
                add(i, b->close >= 0 ? after[b->close] : -1);
                break;
            case kCtlBrk:
                add(i, b->close >= 0 ? after[b->close] : -1);
                break;
            default:
                // ^for, ^endf, ^do, ^untl, ^endi and ^ends lead straight on; of the loops, only
                // ^wh gets a way back.
                add(i, after[i]);
        }
    }
    // ^ret comes back after each ^jsb of its section (a ^gsb's caller is
    // another file, or a line this file already leads to).
    for (int r : rets)
        if (out.section[r] >= 0)
            for (int back : returns[out.section[r]]) add(r, back);
}
