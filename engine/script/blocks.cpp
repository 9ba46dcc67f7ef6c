// Control keywords: the dispatch of '^' lines, conditionals, switches and
// loops over the context's lines.
#include <cstring>

#include "engine/script/expression.h"
#include "engine/script/scriptengine.h"
#include "engine/script/tokens.h"

namespace {

// The argument text of control line n: after the keyword and its '('.
const char* ArgumentsOf(const CLineTable& t, int n) {
    const char* a = t.AfterKeyword(n);
    // A line without a control keyword yields a pointer to its terminating zero, so the parsers
    // that follow see empty text and not a null pointer.
    if (t.Keyword(n) == kCtlNone) return a + std::strlen(a);
    if (*a == '(') ++a;
    return a;
}

}  // namespace

void CScriptEngine::ControlLine(CScriptContext& c) {
    // The keyword was read once when the line was numbered.
    const int k = c.m_pLines->Keyword(c.m_nLine);
    // Jumps are handed the text with its '(' still in place, block keywords the text after it.
    const char* end = c.m_pLines->AfterKeyword(c.m_nLine);
    const char* args = *end == '(' ? end + 1 : end;
    switch (k) {
    case kCtlJp:
    case kCtlJsb:
    case kCtlGo:
    case kCtlGsb:
    case kCtlRet:
        // Jumps act on the main context; a macro call running them ends.
        // (The line's text lives in the macro list and stays valid.)
        UnwindMacros();
        // When the jump stood in a macro, c was a nested context and UnwindMacros has just
        // destroyed it. Only k and end, both read beforehand, may be used from here on.
        if (k == kCtlJp || k == kCtlJsb) JumpLabel(end, k == kCtlJsb);
        else if (k == kCtlGo || k == kCtlGsb) JumpFile(end, k == kCtlGsb);
        else Return();
        return;
    case kCtlIf: If(c, args); return;
    // Running into ^elif or ^else in the normal flow means the branch above it was taken, because
    // If() makes the chosen branch line current and ExecuteLine goes on after it. The rest of the
    // block is therefore skipped.
    case kCtlElif:
    case kCtlElse: SkipToEnd(c, kCtlIf, "^if"); return;
    case kCtlEndi: SetBlockSubLabel("^if", c.m_nLine); return;
    case kCtlSw: Switch(c, args); return;
    case kCtlCase:
    // The same holds for a switch: a ^case body ends at the next ^case or ^df and does not fall
    // through into it.
    case kCtlDf: SkipToEnd(c, kCtlSw, "^sw"); return;
    case kCtlEnds: SetBlockSubLabel("^sw", c.m_nLine); return;
    case kCtlWh: While(c, args); return;
    case kCtlCont:
    case kCtlBrk:
    case kCtlEndw: WhileEnd(c, k); return;
    case kCtlEndm:
        // A macro call returns to its caller after its "^endm".
        if (&c != &m_Main) EndMacroCall();
        return;
    default: return;  // for, endf, do, untl, macro and unknown keywords
    }
}

void CScriptEngine::If(CScriptContext& c, const char* args) {
    const int n = c.m_nLine;
    SetBlockSubLabel("^if", n);
    if (EvalCondition(args, m_Variables)) return;
    const CLineTable& t = *c.m_pLines;
    for (int line = n + 1; line <= t.Count(); ++line) {
        int k = t.Keyword(line);
        if (k == kCtlEndi || k == kCtlElse) {
            SetBlockSubLabel("^if", line);
            c.m_nLine = line;
            return;
        }
        if (k == kCtlElif) {
            SetBlockSubLabel("^if", line);
            const char* a = ArgumentsOf(t, line);
            if (EvalCondition(a, m_Variables)) {
                c.m_nLine = line;
                return;
            }
        } else if (k == kCtlIf) {
            // An inner ^if is passed over as a whole, or its ^elif and ^else would be taken for
            // branches of this block.
            line = t.SkipBlock(line, kCtlIf, false);
        }
    }
    c.m_nLine = t.Count();  // the block never closes
}

// The closing line becomes the current one and is not executed itself, so its sub label has to be
// set here.
void CScriptEngine::SkipToEnd(CScriptContext& c, int opening, std::string_view prefix) {
    int end = c.m_pLines->SkipBlock(c.m_nLine, opening, false);
    c.m_nLine = end;
    SetBlockSubLabel(prefix, end);
}

void CScriptEngine::Switch(CScriptContext& c, const char* args) {
    const int n = c.m_nLine;
    SetBlockSubLabel("^sw", n);
    const char kind = *args;
    // With no variable to switch on nothing is chosen and the line after ^sw runs; if that is a
    // ^case, ControlLine skips on to the end of the block.
    if (kind != '$' && kind != '%') return;
    ++args;
    char name[kTokenSize];
    ReadName(args, name);
    const NamedItem* v = FindVariable(c, name);
    const std::string_view text = v ? v->Str() : "";
    // A real is cut to an integer first, so 2.9 selects the ^case for 2. A missing variable counts
    // as 0.
    const int32_t number = !v ? 0 : v->type == kTypeReal ? TruncateToInt(v->Real()) : v->Int();

    const CLineTable& t = *c.m_pLines;
    for (int line = n + 1; line <= t.Count(); ++line) {
        int k = t.Keyword(line);
        if (k == kCtlNone) continue;
        SetBlockSubLabel("^sw", line);
        // The search stops at ^df where it stands, so a ^case written below ^df is never tried.
        if (k == kCtlEnds || k == kCtlDf) {
            c.m_nLine = line;
            return;
        }
        if (k == kCtlCase) {
            const char* a = ArgumentsOf(t, line);
            bool match = false;
            // Case values are literals of the switch's own kind: quoted text for '$', a number for
            // '%'. Any other form simply does not match.
            if (kind == '$' && *a == '"') {
                ++a;
                char value[kTokenSize];
                size_t len = ReadQuoted(a, value);
                match = text == std::string_view(value, len);
            } else if (kind == '%' && (IsDigit(static_cast<uint8_t>(*a)) || *a == '-' || *a == '~')) {
                match = ReadNumberValue(a) == number;
            }
            if (match) {
                c.m_nLine = line;
                return;
            }
        } else if (k == kCtlSw) {
            line = t.SkipBlock(line, kCtlSw, false);
        }
    }
    c.m_nLine = t.Count();
}

// A line number taken from a "wh" frame may name no line of the table; the loop then counts as
// finished.
bool CScriptEngine::WhileCondition(const CScriptContext& c, int whLine) const {
    if (!c.m_pLines->Text(whLine)) return false;
    const char* a = ArgumentsOf(*c.m_pLines, whLine);
    return EvalCondition(a, m_Variables) == 1;
}

void CScriptEngine::While(CScriptContext& c, const char* args) {
    const int n = c.m_nLine;
    if (EvalCondition(args, m_Variables)) c.m_CallStack.AddInt("wh", n);
    else c.m_nLine = c.m_pLines->SkipBlock(n, kCtlWh, false);
}

void CScriptEngine::WhileEnd(CScriptContext& c, int keyword) {
    NamedList& stack = c.m_CallStack;
    NamedItem* frame = stack.FindLastItem("wh");
    // Without an open loop the keyword does nothing and the next line runs.
    if (!frame) return;
    const int wh = frame->Int();
    if (keyword == kCtlEndw) {
        if (WhileCondition(c, wh)) {
            c.m_nLine = wh;
        } else {
            stack.RemoveItem(frame);
        }
        return;
    }
    // ^cont and ^brk can leave from deeper inside, so entries pushed after the loop's frame are
    // dropped first.
    stack.TruncateAfter(frame);
    if (keyword == kCtlCont && WhileCondition(c, wh)) {
        c.m_nLine = wh;
        return;
    }
    // Reached by ^brk and by a ^cont whose condition has turned false. The frame is gone after
    // this call, which is why its line was copied to wh.
    stack.RemoveItem(frame);
    c.m_nLine = c.m_pLines->SkipBlock(wh, kCtlWh, false);
}
