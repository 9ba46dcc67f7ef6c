// Text statements, the reader's boxes, variables and the fixed pictures.
#include <cctype>
#include <cstdio>
#include <iterator>

#include "engine/check/gamecheck.h"
#include "platform/encoding.h"

namespace {

bool LeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xEF); }

std::string NameAt(const std::string& t, size_t i) {
    size_t e = i;
    while (e < t.size()) {
        unsigned char c = static_cast<unsigned char>(t[e]);
        if (LeadByte(c) && e + 1 < t.size()) e += 2;
        else if (std::isalnum(c) || c == '_') ++e;
        else break;
    }
    return t.substr(i, e - i);
}

// Pictures the engine loads by name, not named by any script: the name
// plate and its cells, the prompts and every screen's fixed artwork.
const char* const kFixedPictures[] = {
    "namewnd1", "msgcell1", "namecell1", "msgwnd1",  "qload_yn", "end_yn",   "title_yn", "cfini_yn",
    "save_bk",  "save_cp",  "save_yn",   "load_bk",  "load_cp",  "load_yn",  "cfm_bk0",  "cfm_bk1",
    "cfm_cp",   "cgm_cp",   "cgm_no",    "hm_cp",    "hm_no",    "bgmm_bk",  "bgmm_cp",  "bgmm000",
    "endm_bk",  "ld_logo",  "ld_logo2",  "sti_cp",   "eff101a",
};

}  // namespace

void CGameCheck::CheckBoxes(Walk& w) {
    for (const std::string& box : w.line->boxes) {
        size_t tab = box.find('\t');
        std::string title = box.substr(0, tab), text = box.substr(tab + 1);
        if (title == "表示文字列が不正です。") {
            // The box shows the line up to and with the refused character.
            unsigned char last = text.empty() ? 0 : static_cast<unsigned char>(text.back());
            char shown[8];
            std::snprintf(shown, sizeof shown, last >= 0x20 && last < 0x7F ? "'%c'" : "0x%02X", last);
            Note(w, true, std::string("half-width character ") + shown +
                              " in a text line: the engine stops the line there; write it full-width (表示文字列が不正です。)");
        } else if (title == "表示文字列が不正です") {
            Note(w, true, "unknown escape in a text line: the engine stops the line there (表示文字列が不正です)");
        } else {
            Note(w, true, text + " (" + title + ")");
        }
    }
    if (w.line->spacedString)
        Note(w, false, "the spaces inside a quoted string are dropped: the engine reads the line without them");
}

void CGameCheck::CheckText(Walk& w, const std::string& t) {
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(t[i]);
        if (LeadByte(c)) {
            ++i;
            continue;
        }
        if ((c != '@' && c != '\\') || (t[i + 1] != 'c' && t[i + 1] != 'C' && t[i + 1] != 's' && t[i + 1] != 'S')) continue;
        size_t e = i + 2;
        while (e < t.size() && !LeadByte(static_cast<unsigned char>(t[e])) && t[e] != '\\' && t[e] != '@' && t[e] != '[') ++e;
        std::string name = t.substr(i + 2, e - i - 2);
        bool voice = t[i + 1] == 'c' || t[i + 1] == 'C';
        i = e - 1;
        if (!voice) {
            UseVariable(w, '$', name);
            continue;
        }
        if (m_CvPrefixes.empty()) {
            Note(w, true, "a voice cue without any cv command (cvコマンドが未使用です。)");
        } else if (w.cvKnown && !name.empty() && !m_Files.HasSound("cv", w.cvPrefix + name)) {
            std::string shown = plat::Cp932ToUtf8(w.cvPrefix + name);
            Note(w, true, "voice " + shown + " is neither in cv nor in CV.AOS (「 " + shown +
                              " 」　サウンドファイルオープンに失敗しました。)");
        }
    }
}

void CGameCheck::CheckAssignment(Walk& w, const std::string& t) {
    if (t[0] == '!') return;  // the engine does nothing with these lines
    std::string name = NameAt(t, 1);
    UseVariable(w, t[0], name);
    size_t op = 1 + name.size();
    size_t value = t.find('=', op);
    if (value == std::string::npos) return;
    ++value;
    if (value < t.size()) {
        bool quoted = t[value] == '"';
        if (t[0] == '%' && quoted)
            Note(w, true, "%" + plat::Cp932ToUtf8(name) + " is an integer; a string cannot be assigned to it");
        if (t[0] == '$' && (std::isdigit(static_cast<unsigned char>(t[value])) || t[value] == '%' || t[value] == '-'))
            Note(w, true, "$" + plat::Cp932ToUtf8(name) + " is a string; a number cannot be assigned to it (use str)");
    }
    CheckVariables(w, t, value);
}

// Every %name, $name and !name that stands where a value can.
void CGameCheck::CheckVariables(Walk& w, const std::string& t, size_t from) {
    bool quoted = false;
    for (size_t i = from; i < t.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(t[i]);
        if (LeadByte(c)) {
            ++i;
            continue;
        }
        if (c == '"') quoted = !quoted;
        if (quoted || (c != '%' && c != '$' && c != '!')) continue;
        unsigned char before = i > 0 ? static_cast<unsigned char>(t[i - 1]) : '(';
        if (std::isalnum(before) || before == '_' || before == ')') continue;  // an operator
        std::string name = NameAt(t, i + 1);
        if (!name.empty() && !std::isdigit(static_cast<unsigned char>(name[0]))) UseVariable(w, static_cast<char>(c), name);
        i += name.size();
    }
}

void CGameCheck::UseVariable(Walk& w, char type, const std::string& name) {
    if (name.empty()) return;
    auto it = w.vars.find(name);
    std::string shown = std::string(1, type) + plat::Cp932ToUtf8(name);
    if (it == w.vars.end()) {
        Note(w, false, shown + " is used before any var or def declares it (引数リスト中の変数" + shown +
                           "は宣言されていません。)");
        w.vars.emplace(name, type);  // once per way is enough
    } else if (it->second != type && name != "reg") {  // reg takes the type of each result
        Note(w, true, shown + " was declared as " + std::string(1, it->second) + plat::Cp932ToUtf8(name) +
                          " (引数リスト中の変数" + shown + "の型が不正です。)");
    }
}

void CGameCheck::Declare(Walk& w, const std::string& raw, bool isDef) {
    if (isDef) {
        std::string name = NameAt(raw, 0);
        size_t v = name.size();
        if (!name.empty()) w.vars[name] = v < raw.size() && raw[v] == '"' ? '$' : '%';
        return;
    }
    for (size_t i = 0; i < raw.size();) {
        char type = raw[i];
        std::string name = NameAt(raw, i + 1);
        if (type != '%' && type != '$' && type != '!') {
            Note(w, true, "var: " + plat::Cp932ToUtf8(raw.substr(i, 1)) + " is not a type character (%, $ or !)");
            return;
        }
        w.vars[name] = type;
        i += 1 + name.size();
        if (i < raw.size() && raw[i] == ',') ++i;
        else break;
    }
}

std::vector<std::string> FixedPictureNames() { return {std::begin(kFixedPictures), std::end(kFixedPictures)}; }

void CGameCheck::CheckFixedPictures() {
    for (const char* name : kFixedPictures)
        if (!m_Files.HasPicture(name))
            m_Notes.push_back({"GRP", 0, true,
                               std::string("the engine loads the picture ") + name + " by name, but it is missing"});
}
