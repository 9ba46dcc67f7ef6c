// Macro definitions met while a file is numbered.
#include <cstring>
#include <string>
#include <vector>

#include "engine/script/linereader.h"
#include "engine/script/scriptengine.h"
#include "engine/script/scriptmessage.h"

namespace {

// ^macro("name"): the name runs from the 9th character to the first double
// quote or closing parenthesis.
std::string MacroName(const char* line) {
    size_t len = std::strlen(line);
    if (len <= 8) return {};
    const char* p = line + 8;
    size_t n = std::strcspn(p, "\")");
    return std::string(p, n);
}

bool SameBody(const NamedList& body, const std::vector<std::string>& lines) {
    if (body.Count() != lines.size()) return false;
    size_t i = 0;
    for (const NamedItem* item = body.Head(); item; item = item->next, ++i)
        if (lines[i] != item->Str()) return false;
    return true;
}

}  // namespace

void CScriptEngine::DefineMacro(ScriptCursor& cursor, int textMode) {
    std::string name = MacroName(m_pLineBuffer.get());
    if (!name.empty() && name[0] == '$') {
        const NamedItem* g = m_Globals.FindItem(std::string_view(name).substr(1));
        if (g && g->type == kTypeString) name = g->Str();
    }
    if (!name.empty() && m_Commands.Find(name) >= 0) {
        // The body stays in the file: it is numbered and run as ordinary lines.
        ScriptMessage(kTitleMacro, "マクロ名にキーワード " + FromScript(name) + " は使用できません。");
        return;
    }

    // The body, up to and including the first "^endm". A body that never
    // ends stops before "::END", so the file keeps its end.
    std::vector<std::string> body;
    char* line = m_pLineBuffer.get();
    for (;;) {
        ScriptCursor before = cursor;
        if (!ReadLine(line, cursor, textMode)) break;
        if (std::strcmp(line, "::END") == 0) {
            cursor = before;
            break;
        }
        body.emplace_back(line);
        if (std::strncmp(line, "^endm", 5) == 0) break;
    }

    // A file loaded again meets its macros again: the same body is the same
    // macro; a different body under a taken name is refused (its lines are
    // consumed all the same, and the first definition stays).
    if (const NamedItem* existing = m_MacroList.FindItem(name)) {
        if (!SameBody(*existing->List(), body))
            ScriptMessage(kTitleMacro, "マクロ名 " + FromScript(name) + " は既に使用されています。");
        return;
    }
    NamedItem* macro = m_MacroList.AddList(name);
    if (!macro) return;
    NamedList& list = *macro->List();
    for (size_t i = 0; i < body.size(); ++i) list.AddString(std::to_string(i + 1), body[i]);
}
