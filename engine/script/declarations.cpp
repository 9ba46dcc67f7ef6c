// The declaration commands var, def and array, and the developer command debug.
#include <cstdio>
#include <string>

#include "engine/script/arguments.h"
#include "engine/script/host.h"
#include "engine/script/scriptengine.h"
#include "engine/script/scriptmessage.h"
#include "engine/script/tokens.h"

// Reads a comma-separated list in which each name follows its type character. Every round consumes
// at least that one character, so malformed text still comes to an end.
void CScriptEngine::CmdVar() {
    const char* p = m_pMessagePos;
    while (*p) {
        char type = *p++;
        // Empty entries, as in a doubled comma, are passed over without a message.
        if (type == ',') continue;
        char name[kTokenSize];
        ReadName(p, name);
        if (type == kTypeInt || type == kTypeString || type == kTypeReal) {
            if (m_Variables.FindItem(name))
                ScriptMessage(kTitleDebug, "変数 " + FromScript(name) + " が再宣言されました。");
            // Declared again all the same: lookups keep finding the older one.
            if (type == kTypeInt) m_Variables.AddInt(name, 0);
            else if (type == kTypeReal) m_Variables.AddReal(name, 0.0f);
            else m_Variables.AddString(name, "");
        } else {
            ScriptMessage(kTitleDebug, "変数" + FromScript(name) + "の宣言に不正な識別子が使用されています。");
        }
        if (*p == ',') ++p;
    }
}

void CScriptEngine::CmdDef() {
    const char* p = m_pMessagePos;
    char name[kTokenSize];
    ReadName(p, name);
    // Constants live in the variable list, so one name cannot serve as both. Unlike var, a second
    // definition is refused and the first value stays.
    if (m_Variables.FindItem(name)) {
        ScriptMessage(kTitleDebug,
                      "定数 " + FromScript(name) + " が再宣言されているか、同じ名前の変数が存在します。");
        return;
    }
    if (*p == '"') {
        ++p;
        char text[kTokenSize];
        size_t n = ReadQuoted(p, text);
        m_Variables.AddString(name, std::string_view(text, n));
    } else {
        m_Variables.AddInt(name, ReadNumberValue(p));
    }
}

void CScriptEngine::CmdArray() {
    const char* p = m_pMessagePos;
    // array is number 4, below the first cell command, so CommandLine only copied its text; the
    // cells are filled here instead.
    ParseArguments(p, m_Variables, m_Constants, m_Args);
}

// Stays silent unless the script has a variable dbg with a value other than 0, so debug lines can
// remain in a script.
void CScriptEngine::CmdDebug() {
    const NamedItem* dbg = m_Variables.FindItem("dbg");
    if (!dbg || dbg->AsInt() == 0) return;
    const char* p = m_pMessagePos;
    if (*p != '(') return;
    ++p;
    std::string text;
    char c = *p;
    if (c == '"') {
        ++p;
        char s[kTokenSize];
        ReadQuoted(p, s);
        text = FromScript(s);
    } else if (c == kTypeInt || c == kTypeString || c == kTypeReal) {
        ++p;
        char name[kTokenSize];
        ReadName(p, name);
        const std::string shown = FromScript(name);
        const NamedItem* v = FindVariable(name);
        if (!v) {
            // The type character must match the stored type, so a string variable asked for as an
            // integer is refused and not converted.
            text = "変数 " + shown + " は宣言されていません。";
        } else if (v->type != c) {
            text = shown + " は表示できません。";
        } else if (c == kTypeInt) {
            text = "整数変数 " + shown + " の値は " + std::to_string(v->Int()) + " です。";
        } else if (c == kTypeString) {
            text = "文字列変数 " + shown + " の値は " + FromScript(v->Str()) + " です。";
        } else {
            char buf[64];
            // "%f" gives six decimals, 1.5 showing as 1.500000. The largest float needs 39 digits,
            // a point, six decimals and a sign, 47 characters, which the buffer holds.
            std::snprintf(buf, sizeof buf, "%f", static_cast<double>(v->Real()));
            text = "整数変数 " + shown + " の値は " + buf + " です。";
        }
    } else if (IsDigit(static_cast<uint8_t>(c)) || c == '-' || c == '~') {
        // Only a single number is read, not an expression: 1+2 shows 1.
        text = std::to_string(ReadNumberValue(p));
    } else {
        return;
    }
    ScriptMessage("debugコマンド実行", text);
}
