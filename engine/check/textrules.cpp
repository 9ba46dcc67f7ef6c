// Text statements, the reader's boxes and variables.
#include <cctype>
#include <cstdio>

#include "engine/check/checktext.h"
#include "engine/check/gamecheck.h"
#include "platform/encoding.h"

// Turns the boxes collected for the current line into notes, choosing the wording by the box
// title.
void CGameCheck::CheckBoxes(Walk& w) {
    for (const std::string& box : w.line->boxes) {
        // Title and text were joined with a tab, and the first tab separates them again.
        size_t tab = box.find('\t');
        std::string title = box.substr(0, tab), text = box.substr(tab + 1);
        // This title and the one in the next branch differ only in the closing 。, so both must be
        // matched exactly.
        if (title == "表示文字列が不正です。") {
            // The box shows the line up to and with the refused character.
            unsigned char last = text.empty() ? 0 : static_cast<unsigned char>(text.back());
            char shown[8];
            // Printable ASCII is shown as itself, 'A' for 0x41, and other bytes in hex, such as
            // 0xB1.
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

// Looks for the cues @c or \c, which play a voice, and @s or \s, which name a string variable; the
// letter may be in either case.
void CGameCheck::CheckText(Walk& w, const std::string& t) {
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(t[i]);
        // Skips both bytes, since the second byte of a character may look like @ or a backslash.
        if (LeadByte(c)) {
            ++i;
            continue;
        }
        if ((c != '@' && c != '\\') || (t[i + 1] != 'c' && t[i + 1] != 'C' && t[i + 1] != 's' && t[i + 1] != 'S')) continue;
        // The name runs to the next double-byte character, escape, [ or the end: @c001 before
        // Japanese text gives 001.
        size_t e = i + 2;
        while (e < t.size() && !LeadByte(static_cast<unsigned char>(t[e])) && t[e] != '\\' && t[e] != '@' && t[e] != '[') ++e;
        std::string name = t.substr(i + 2, e - i - 2);
        bool voice = t[i + 1] == 'c' || t[i + 1] == 'C';
        // The loop adds one, so the scan resumes exactly at the character that ended the name,
        // which may begin another cue.
        i = e - 1;
        if (!voice) {
            UseVariable(w, '$', name);
            continue;
        }
        // The sound is looked up only in a reporting walk where the cv prefix is known; otherwise
        // the full file name is uncertain and the cue passes.
        if (m_CvPrefixes.empty()) {
            Note(w, true, "a voice cue without any cv command (cvコマンドが未使用です。)");
        } else if (w.report && w.cvKnown && !name.empty() && !m_Files.HasSound("cv", w.cvPrefix + name)) {
            std::string shown = plat::Cp932ToUtf8(w.cvPrefix + name);
            Note(w, true, "voice " + shown + " is neither in cv nor in CV.AOS (「 " + shown +
                              " 」　サウンドファイルオープンに失敗しました。)");
        }
    }
}

// Expects a line that is not empty and begins with the type character of its target.
void CGameCheck::CheckAssignment(Walk& w, const std::string& t) {
    if (t[0] == '!') return;  // the engine does nothing with these lines
    std::string name = NameAt(t, 1);
    UseVariable(w, t[0], name);
    size_t op = 1 + name.size();
    // Searching for = rather than expecting it right after the name also finds the value of forms
    // such as %a+=1. A line without = has only its target checked.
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
    // Starts at the value, so the target is not checked a second time.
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
        // A type character right after a name, a digit or a closing parenthesis is an operator. In
        // %a%%b the first % begins a, the second follows a letter and is the operator, and the
        // third begins b.
        unsigned char before = i > 0 ? static_cast<unsigned char>(t[i - 1]) : '(';
        if (std::isalnum(before) || before == '_' || before == ')') continue;  // an operator
        std::string name = NameAt(t, i + 1);
        if (!name.empty() && !std::isdigit(static_cast<unsigned char>(name[0]))) UseVariable(w, static_cast<char>(c), name);
        // Moves to the last character of the name, and the loop steps past it.
        i += name.size();
    }
}

// Checks one use against w.vars, which is keyed by the name without its type character, so %x and
// $x are the same entry.
void CGameCheck::UseVariable(Walk& w, char type, const std::string& name) {
    if (name.empty()) return;
    auto it = w.vars.find(name);
    std::string shown = std::string(1, type) + plat::Cp932ToUtf8(name);
    if (it == w.vars.end()) {
        Note(w, false, shown + " is used before any var or def declares it (引数リスト中の変数" + shown +
                           "は宣言されていません。)");
        // The first use sets the type, so a later use with another type character is noted as a
        // mismatch.
        w.vars.emplace(name, type);  // once per way is enough
    } else if (it->second != type && name != "reg") {  // reg takes the type of each result
        Note(w, true, shown + " was declared as " + std::string(1, it->second) + plat::Cp932ToUtf8(name) +
                          " (引数リスト中の変数" + shown + "の型が不正です。)");
    }
}
