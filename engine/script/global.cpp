// The persistent global variables (command "global") and the result
// register reg.
#include <string>

#include "engine/script/host.h"
#include "engine/script/scriptengine.h"
#include "engine/script/scriptmessage.h"
#include "engine/script/tokens.h"

NamedItem* CScriptEngine::Reg() {
    // reg is the first variable; a list restored without it gets it back.
    NamedItem* reg = m_Variables.Head();
    // The head is tried first to spare a search; the name check matters because another variable
    // may stand there.
    if (!reg || reg->Name() != "reg") reg = m_Variables.FindItem("reg");
    return reg ? reg : m_Variables.AddString("reg", "");
}

// The setter is picked by the item's type, so reg holds a string, a real or an integer depending
// on what was copied last.
void CScriptEngine::SetRegFrom(const NamedItem& item) {
    NamedItem* reg = Reg();
    if (!reg) return;
    if (item.type == kTypeString) NamedList::SetString(reg, item.Str());
    else if (item.type == kTypeReal) NamedList::SetReal(reg, item.Real());
    else NamedList::SetInt(reg, item.Int());
}

void CScriptEngine::CmdGlobal() { GlobalCommand(m_pMessagePos); }

// Reads or writes one global, and in both cases reg receives the value held before the call, or -1
// if the global did not exist. With g at 5, writing 7 leaves 5 in reg and 7 in g.
void CScriptEngine::GlobalCommand(const char* p) {
    if (*p == '(') ++p;
    const char type = *p;
    char name[kTokenSize];
    if (type != kTypeInt && type != kTypeString && type != kTypeReal) {
        ReadName(p, name);
        ScriptMessage(kTitleDebug, "グローバル変数" + FromScript(name) + "の宣言に型識別子がありません。");
        return;
    }
    ++p;
    ReadName(p, name);

    bool hasValue = false;
    int32_t number = 0;
    std::string text;
    // Only a warning: the command goes on with 0 or an empty text as the value.
    auto missing = [] { ScriptMessage(kTitleDebug, "globalコマンドの引数変数が存在しません。"); };
    if (*p == ',') {
        ++p;
        hasValue = true;
        if (type == kTypeString) {
            if (*p == '"') {
                ++p;
                char s[kTokenSize];
                size_t n = ReadQuoted(p, s);
                text.assign(s, n);
            } else if (*p == '$') {
                ++p;
                char var[kTokenSize];
                ReadName(p, var);
                if (const NamedItem* v = m_Variables.FindItem(var)) text = v->Str();
                else missing();
            }
        } else if (*p == '%') {
            ++p;
            char var[kTokenSize];
            ReadName(p, var);
            if (const NamedItem* v = m_Variables.FindItem(var)) number = v->AsInt();
            else missing();
        } else {
            // A real global is also given its value as an integer, so it receives whole numbers
            // only.
            number = ReadNumberValue(p);
        }
    }

    NamedItem* g = m_Globals.FindItem(name);
    // Reading: -1 for an integer; a string global without a value.
    if ((type == kTypeInt && number == -1 && hasValue) || (type == kTypeString && !hasValue)) {
        // A read ends here without creating the global or saving the file. As -1 is the read
        // request, it cannot be stored in an integer global, not even through a variable.
        if (g) SetRegFrom(*g);
        else NamedList::SetInt(Reg(), -1);
        return;
    }
    // Has to come before the write below, or reg would receive the new value.
    if (g) SetRegFrom(*g);
    else NamedList::SetInt(Reg(), -1);
    // Created without data; the setters below supply the value. An integer global named without a
    // value is written as 0.
    if (!g) g = m_Globals.AddItem(name, type, nullptr, 0);
    if (g) {
        if (type == kTypeString) NamedList::SetString(g, text);
        else if (type == kTypeReal) NamedList::SetReal(g, static_cast<float>(number));
        else NamedList::SetInt(g, number);
    }
    // The one place where the persistent list is written out.
    m_Host.SaveGlobalFile(m_Globals);
}
