// The numbered lines a script context executes (a loaded file or a macro
// body), indexed by number, with each line's control keyword read once and
// the block scanner over them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

// Control keywords (after '^'), numbered in table order.
enum ControlKeyword : int {
    kCtlNone = -1,
    kCtlJp = 0, kCtlGo, kCtlJsb, kCtlGsb, kCtlRet,
    kCtlIf, kCtlElif, kCtlElse, kCtlEndi,
    kCtlSw, kCtlCase, kCtlDf, kCtlEnds,
    kCtlWh, kCtlCont, kCtlBrk, kCtlEndw,
    kCtlFor, kCtlEndf, kCtlDo, kCtlUntl, kCtlMacro, kCtlEndm,
    kCtlCount,
};

// The keyword of a line that begins with '^' and a control keyword (the
// keyword ends at the first character that is no name character), else
// kCtlNone. `end`, when given, receives the position after the keyword.
int ControlKeywordOf(const char* line, const char** end = nullptr);
// Bytes of a control keyword's name (0 for kCtlNone).
size_t ControlKeywordLength(int keyword);

class CLineTable {
public:
    void Clear();
    // Adds the next line (number Count() + 1). The text must outlive the table.
    void Append(const char* text);
    int Count() const { return static_cast<int>(m_Text.size()); }
    // Text of line n (1-based); null outside 1 .. Count().
    const char* Text(int n) const { return n >= 1 && n <= Count() ? m_Text[n - 1] : nullptr; }
    int Keyword(int n) const { return n >= 1 && n <= Count() ? int{m_Keyword[n - 1]} : int{kCtlNone}; }
    // Where line n continues after its control keyword (its text when it
    // has none), from the keyword read at Append.
    const char* AfterKeyword(int n) const {
        const char* t = Text(n);
        const int k = Keyword(n);
        return t && k != kCtlNone ? t + 1 + ControlKeywordLength(k) : t;
    }

    // Block scanner: from the line after `start`, where a block opened by
    // `opening` (if, sw, wh, for, do, macro) begins, walks the '^' lines,
    // skipping nested blocks whole, to the block's closing line; with
    // `branches` an if block also stops at else and elif. A block that never
    // closes runs to the last line, whose number is then returned.
    int SkipBlock(int start, int opening, bool branches) const;

private:
    std::vector<const char*> m_Text;
    std::vector<int8_t> m_Keyword;
    // Lines never change while loaded, so each scan is done once.
    mutable std::unordered_map<uint64_t, int> m_SkipCache;
};
