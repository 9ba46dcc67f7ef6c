// The list commands que, stack, pool, enque, push, deque and pop. Their
// argument conventions never create a list variable: they check their
// names and report what is missing or declared twice.
#include <string>

#include "engine/script/scriptengine.h"
#include "engine/script/scriptmessage.h"
#include "engine/script/tokens.h"

namespace {

// A list name: a type character and a name, a quoted string, or a bare name.
std::string ReadListName(const char*& p) {
    char name[kTokenSize];
    if (*p == '"') {
        ++p;
        size_t n = ReadQuoted(p, name);
        return std::string(name, n);
    }
    if (*p == kTypeInt || *p == kTypeString || *p == kTypeReal) ++p;
    size_t n = ReadName(p, name);
    return std::string(name, n);
}

// The variable named by the next argument, when it is one (%, $, !);
// false when no variable is named.
bool ReadVariableArgument(const char*& p, std::string& name) {
    if (*p != kTypeInt && *p != kTypeString && *p != kTypeReal) return false;
    ++p;
    char n[kTokenSize];
    ReadName(p, n);
    name = n;
    return true;
}

// Skips an argument that is no variable (a number, string or constant).
void SkipValue(const char*& p) {
    while (*p && *p != ',' && *p != ')') {
        if (*p == '"') {
            ++p;
            char s[kTokenSize];
            ReadQuoted(p, s);
        } else {
            p += CharWidth(p);
        }
    }
}

}  // namespace

void CScriptEngine::ListCreate(const char* kind) {
    const char* p = m_pMessagePos;
    if (*p == '(') ++p;
    std::string name = ReadListName(p);
    if (m_Variables.FindItem(name))
        ScriptMessage(kTitleDebug, std::string(kind) + "変数 " + FromScript(name) + " が再宣言されました。");
    std::string init;
    if (*p == ',' && ReadVariableArgument(++p, init) && !FindVariable(init))
        ScriptMessage(kTitleDebug, std::string(kind) + "変数 " + FromScript(name) + " の初期値を示す変数 " +
                                       FromScript(init) + " は未定義です。");
}

// Adding to or taking from a list: every variable named is checked, then the list.
void CScriptEngine::ListUse(const char* kind) {
    const char* p = m_pMessagePos;
    if (*p == '(') ++p;
    std::string name = ReadListName(p);
    while (*p == ',') {
        ++p;
        std::string element;
        if (ReadVariableArgument(p, element)) {
            if (!FindVariable(element))
                ScriptMessage(kTitleDebug, "変数 " + FromScript(element) + " が宣言されていません。");
        } else {
            SkipValue(p);
        }
    }
    const NamedItem* list = FindVariable(name);
    if (!list || list->type != kTypeList)
        ScriptMessage(kTitleDebug, std::string(kind) + "変数 " + FromScript(name) + " が宣言されていません。");
}

void CScriptEngine::CmdQue() { ListCreate("キュー"); }
void CScriptEngine::CmdStack() { ListCreate("スタック"); }
void CScriptEngine::CmdPool() { ListCreate("プール"); }
void CScriptEngine::CmdEnque() { ListUse("キュー"); }
void CScriptEngine::CmdPush() { ListUse("スタック"); }
void CScriptEngine::CmdDeque() { ListUse("キュー"); }
void CScriptEngine::CmdPop() { ListUse("スタック"); }
