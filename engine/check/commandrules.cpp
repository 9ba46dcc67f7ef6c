// Command lines: the keyword, the argument count and kinds, and the files
// that literal arguments name.
#include <cctype>
#include <cstring>
#include <algorithm>
#include <iterator>

#include "engine/check/commandforms.h"
#include "engine/check/gamecheck.h"
#include "engine/script/constants.h"
#include "engine/script/namedlist.h"
#include "engine/script/scriptengine.h"
#include "platform/encoding.h"

namespace {

enum class ArgKind { Number, Constant, IntVar, RealVar, String, StrVar };

struct Arg {
    ArgKind kind;
    std::string text;  // the string, the name or the number as written
};

bool LeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xEF); }

size_t NameEnd(const std::string& t, size_t i) {
    while (i < t.size()) {
        unsigned char c = static_cast<unsigned char>(t[i]);
        if (LeadByte(c) && i + 1 < t.size()) i += 2;
        else if (std::isalnum(c) || c == '_') ++i;
        else break;
    }
    return i;
}

// Reads the argument list as ParseArguments does; false with `why` set when
// the list is malformed.
bool SplitArguments(const std::string& t, size_t i, std::vector<Arg>& out, std::string& why) {
    if (i >= t.size()) return true;
    if (t[i] != '(') {
        why = "the text after the command is not read (arguments go in parentheses)";
        return false;
    }
    ++i;
    while (i < t.size() && t[i] != ')') {
        char c = t[i];
        if (c == ',') {
            ++i;
        } else if (c == '"' || c == '\'') {
            std::string s;
            for (++i; i < t.size() && t[i] != '"'; ++i) {
                if (t[i] == '\\' && i + 1 < t.size()) ++i;
                else if (LeadByte(static_cast<unsigned char>(t[i])) && i + 1 < t.size()) s += t[i++];
                s += t[i];
            }
            if (i >= t.size()) {
                why = "a string is not closed by \"";
                return false;
            }
            ++i;
            out.push_back({ArgKind::String, s});
        } else if (c == '%' || c == '!' || c == '$') {
            size_t e = NameEnd(t, i + 1);
            out.push_back({c == '%' ? ArgKind::IntVar : c == '!' ? ArgKind::RealVar : ArgKind::StrVar, t.substr(i + 1, e - i - 1)});
            i = e;
        } else if (c == '-' || c == '~' || std::isdigit(static_cast<unsigned char>(c))) {
            size_t e = i + 1;
            while (e < t.size() && std::isalnum(static_cast<unsigned char>(t[e]))) ++e;
            out.push_back({ArgKind::Number, t.substr(i, e - i)});
            i = e;
        } else {
            size_t e = NameEnd(t, i);
            if (e == i) {
                why = std::string("unexpected character '") + c + "' in the arguments";
                return false;
            }
            out.push_back({ArgKind::Constant, t.substr(i, e - i)});
            i = e;
        }
    }
    if (i >= t.size()) {
        why = "the arguments are not closed by )";
        return false;
    }
    return true;
}

// Edit distance up to 2, for suggesting the command meant.
int Distance(std::string_view a, std::string_view b) {
    std::vector<int> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = static_cast<int>(j);
    for (size_t i = 1; i <= a.size(); ++i) {
        int diag = row[0];
        row[0] = static_cast<int>(i);
        for (size_t j = 1; j <= b.size(); ++j) {
            int up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (a[i - 1] != b[j - 1])});
            diag = up;
        }
    }
    return row[b.size()];
}

std::string Suggest(std::string_view word) {
    const CCommandTable& table = CScriptEngine::CommandTable();
    std::string best;
    int bestD = 3;
    for (int n = 0; n < kCommandCount; ++n) {
        std::string_view k = table.Entry(n).keyword;
        if (k.empty() || k == "dummy") continue;
        int d = Distance(word, k);
        if (d < bestD) bestD = d, best = std::string(k);
    }
    return best.empty() ? std::string() : " (did you mean " + best + "?)";
}

const NamedList& Constants() {
    static NamedList list;
    static const bool declared = (DeclareNamedConstants(list), true);
    (void)declared;
    return list;
}

const char* KindName(char k) {
    switch (k) {
        case 'n': return "a number";
        case 'p': return "a picture name";
        case 'e': case 'f': return "a sound name";
        case 'v': return "a voice name";
        case 'a': case 'm': return "a movie name";
        default: return "a string";
    }
}

}  // namespace

void CGameCheck::CheckCommand(Walk& w, const std::string& t) {
    size_t n = 0;
    while (n < t.size() && n < 32 && (std::isalnum(static_cast<unsigned char>(t[n])) || t[n] == '_')) ++n;
    std::string keyword = t.substr(0, n);
    int number = CScriptEngine::CommandTable().Find(keyword);
    if (number < 0) {
        if (!m_Macros.count(keyword)) Note(w, true, "unknown command " + keyword + Suggest(keyword));
        return;
    }
    if (number < kFirstCellCommand) {
        if (keyword == "var" || keyword == "def") Declare(w, t.substr(n), keyword == "def");
        // global's first name is a persistent variable, not one of the script's.
        else if (keyword == "global") CheckVariables(w, t, std::min(t.find(','), t.size()));
        else CheckVariables(w, t, n);
        return;
    }
    std::vector<Arg> args;
    std::string why;
    if (!SplitArguments(t, n, args, why)) {
        Note(w, true, keyword + ": " + why);
        return;
    }
    for (const Arg& a : args) {
        if (a.kind == ArgKind::IntVar) UseVariable(w, '%', a.text);
        else if (a.kind == ArgKind::RealVar) UseVariable(w, '!', a.text);
        else if (a.kind == ArgKind::StrVar) UseVariable(w, '$', a.text);
        else if (a.kind == ArgKind::Constant && !Constants().FindItem(a.text))
            Note(w, true, keyword + ": " + plat::Cp932ToUtf8(a.text) + " is not a named constant (名前付き定数 " +
                              plat::Cp932ToUtf8(a.text) + " は定義されていません。)");
    }
    if (args.size() > 10)
        Note(w, true, keyword + ": " + std::to_string(args.size()) +
                          " arguments; the engine keeps ten (パラメータが多すぎます。以降のパラメータは捨てられます。)");
    if (keyword == "cv" && !args.empty() && args[0].kind == ArgKind::String) {
        w.cvPrefix = args[0].text;
        w.cvKnown = true;
        w.vars.emplace("cv", '$');
    }
    const char* form = CommandForm(keyword);
    if (!form) return;
    size_t required = std::strcspn(form, "[*");
    bool any = std::strchr(form, '*') != nullptr;
    std::string kinds;
    for (const char* f = form; *f; ++f)
        if (*f != '[' && *f != '*') kinds += *f;
    if (args.size() < required || (!any && args.size() > kinds.size())) {
        std::string count = required == kinds.size() && !any ? std::to_string(required)
                            : any ? "at least " + std::to_string(required)
                                  : std::to_string(required) + " to " + std::to_string(kinds.size());
        Note(w, true, keyword + " takes " + count + " argument" + (count == "1" ? "" : "s") + ", not " +
                          std::to_string(args.size()));
    }
    for (size_t i = 0; i < args.size() && i < kinds.size(); ++i) {
        char k = kinds[i];
        bool numeric = args[i].kind == ArgKind::Number || args[i].kind == ArgKind::Constant ||
                       args[i].kind == ArgKind::IntVar || args[i].kind == ArgKind::RealVar;
        if (k == 'x' || (k == 'b' && numeric)) continue;
        if ((k == 'n') != numeric) {
            Note(w, true, keyword + ": argument " + std::to_string(i + 1) + " should be " + KindName(k));
            continue;
        }
        if (args[i].kind != ArgKind::String || args[i].text.empty()) continue;
        std::string name = args[i].text, shown = plat::Cp932ToUtf8(name);
        switch (k) {
            case 'p':
                if (!m_Files.HasPicture(name))
                    Note(w, true, "picture " + shown + " is neither in GRP nor in GRP.AOS (不正なグラフィック指定：" + shown + ")");
                break;
            case 'b': case 'e': case 'f': case 'v': {
                const char* folder = k == 'b' ? "bgm" : k == 'e' ? "env" : k == 'f' ? "se" : "cv";
                if (!m_Files.HasSound(folder, name))
                    Note(w, true, std::string("sound ") + shown + " is in neither its folder nor its archive (「 " + shown +
                                      " 」　サウンドファイルオープンに失敗しました。)");
                break;
            }
            case 'a':
                if (!m_Files.HasLoose(name + ".avi")) Note(w, true, "clip " + shown + ".avi is not in the game folder");
                break;
            case 'm':
                if (!m_Files.HasLoose("movie/" + name + (name.find('.') == std::string::npos ? ".mpg" : "")))
                    Note(w, true, "movie " + shown + " is not in the folder movie");
                break;
        }
    }
    int count = 0;
    const SelectorPicture* sp = SelectorPictures(count);
    for (int i = 0; i < count; ++i) {
        if (keyword != sp[i].keyword || static_cast<int>(args.size()) <= sp[i].picture) continue;
        const Arg& sel = args[sp[i].selector];
        const NamedItem* c = sel.kind == ArgKind::Constant ? Constants().FindItem(sel.text) : nullptr;
        int value = c ? c->Int() : sel.kind == ArgKind::Number ? std::atoi(sel.text.c_str()) : -1;
        const Arg& pic = args[sp[i].picture];
        if (std::find(std::begin(sp[i].values), std::end(sp[i].values), value) == std::end(sp[i].values)) continue;
        if (pic.kind == ArgKind::String && !pic.text.empty() && !m_Files.HasPicture(pic.text)) {
            std::string shown = plat::Cp932ToUtf8(pic.text);
            Note(w, true, "picture " + shown + " is neither in GRP nor in GRP.AOS (不正なグラフィック指定：" + shown + ")");
        }
    }
}
