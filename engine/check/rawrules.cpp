// The commands below 128, which read their argument text themselves:
// declarations, global, debug and the list commands.
#include <cctype>

#include "engine/check/checktext.h"
#include "engine/check/gamecheck.h"
#include "platform/encoding.h"

namespace {

// The cast matters: isdigit is undefined for negative values, which the bytes of double-byte
// characters can be when char is signed.
bool NumberStart(char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '~'; }

bool TypeCharacter(char c) { return c == '%' || c == '$' || c == '!'; }

// The name of a list as the list commands read it: a type character and a
// name, a quoted string or a bare name.
std::string ListName(const std::string& raw, size_t& i) {
    // On return i stands just after the name, where the caller looks for the first comma. For
    // "box",5 the name is box and i is 5, the index of the comma.
    if (i < raw.size() && raw[i] == '(') ++i;
    if (i < raw.size() && raw[i] == '"') {
        // Without a closing quote the rest of the text is the name and i goes to the end, so no
        // arguments are found after it.
        size_t close = raw.find('"', i + 1);
        std::string name = raw.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
        i = close == std::string::npos ? raw.size() : close + 1;
        return name;
    }
    if (i < raw.size() && TypeCharacter(raw[i])) ++i;
    std::string name = NameAt(raw, i);
    i += name.size();
    return name;
}

}  // namespace

// Sends the declaring commands and debug to their own checks and handles the list commands here.
// Raw is the argument text after the keyword, possibly with its opening parenthesis.
void CGameCheck::CheckRawCommand(Walk& w, const std::string& keyword, const std::string& raw) {
    if (keyword == "var") return DeclareVar(w, raw);
    if (keyword == "def") return DeclareDef(w, raw);
    if (keyword == "global") return CheckGlobal(w, raw);
    if (keyword == "debug") return CheckDebug(w, raw);
    const bool create = keyword == "que" || keyword == "stack" || keyword == "pool";
    const bool use = keyword == "enque" || keyword == "deque" || keyword == "push" || keyword == "pop";
    if (!create && !use) return;  // the commands that do nothing take anything
    size_t i = 0;
    // The comma search below starts after the name, so a comma inside a quoted name is not taken
    // for a separator.
    std::string name = ListName(raw, i);
    // The element or initial value: a variable is looked up.
    for (size_t comma = raw.find(',', i); comma != std::string::npos; comma = raw.find(',', comma + 1)) {
        // The name starts after the comma and the type character. The commands that use a list
        // have each of their arguments looked up this way, not just the first.
        if (comma + 1 < raw.size() && TypeCharacter(raw[comma + 1])) UseVariable(w, raw[comma + 1], NameAt(raw, comma + 2));
        if (create) break;  // only the initial value
    }
    if (use) {
        // The engine's message names the kind of list: a queue for enque and deque, a stack for
        // push and pop.
        const char* kind = keyword == "enque" || keyword == "deque" ? "キュー" : "スタック";
        std::string shown = plat::Cp932ToUtf8(name);
        Note(w, true, keyword + ": no command creates a list, so the engine always answers (" + kind + "変数 " + shown +
                          " が宣言されていません。)");
    }
}

// Adds each name to w.vars as it goes, so names before a faulty declaration stay declared although
// the rest is given up.
void CGameCheck::DeclareVar(Walk& w, const std::string& raw) {
    if (raw.empty()) Note(w, true, "var declares nothing: write var%name,$name,!name");
    for (size_t i = 0; i < raw.size();) {
        // Commas are skipped one at a time, so a doubled or trailing comma passes without a note.
        if (raw[i] == ',') {
            ++i;
            continue;
        }
        const char type = raw[i];
        std::string name = NameAt(raw, i + 1);
        if (!TypeCharacter(type)) {
            // The engine reads on after the name; one note says it.
            std::string shown = plat::Cp932ToUtf8(name.empty() ? raw.substr(i, 1) : name);
            Note(w, true, "var: " + plat::Cp932ToUtf8(raw.substr(i, 1)) +
                              " is not a type character (%, $ or !) (変数" + shown + "の宣言に不正な識別子が使用されています。)");
            return;
        }
        if (name.empty()) {
            Note(w, true, std::string("var: ") + type + " has no name after it");
            return;
        }
        // Declaring a name again replaces its type, and later uses are checked against the newest
        // one.
        w.vars[name] = type;
        // Steps over the type character and the name: in %ab,$c the index goes from 0 to 3, the
        // comma, and the next round moves it to 4.
        i += 1 + name.size();
        if (i < raw.size() && raw[i] != ',') {
            Note(w, true, "var: " + plat::Cp932ToUtf8(raw.substr(i)) + " is not a declaration (names are separated by commas)");
            return;
        }
    }
}

void CGameCheck::DeclareDef(Walk& w, const std::string& raw) {
    std::string name = NameAt(raw, 0);
    if (name.empty()) {
        Note(w, true, "def names nothing: write def, the name (beginning with a double-byte character) and its value");
        return;
    }
    // The value follows the name directly, with no separator, so the length of the name is also
    // the index of the value.
    const size_t v = name.size();
    const bool text = v < raw.size() && raw[v] == '"';
    if (!text && (v >= raw.size() || !NumberStart(raw[v])))
        Note(w, true, "def " + plat::Cp932ToUtf8(name) + ": the value must be a number or a quoted string");
    // The name is declared even when its value was refused, as a number then, so that later uses
    // do not add notes about an undeclared name.
    w.vars[name] = text ? '$' : '%';
}

void CGameCheck::CheckGlobal(Walk& w, const std::string& raw) {
    // The parenthesis is optional. For (%g,5) the type is read at 1, NameEnd stops at the comma at
    // 3, and the value begins at 4.
    size_t i = !raw.empty() && raw[0] == '(' ? 1 : 0;
    // Zero stands for a missing character; it is no type character, so empty text ends in the note
    // below.
    const char type = i < raw.size() ? raw[i] : 0;
    if (!TypeCharacter(type)) {
        std::string shown = plat::Cp932ToUtf8(NameAt(raw, i));
        Note(w, true, "global: the name needs a type character, %, $ or ! (グローバル変数" + shown +
                          "の宣言に型識別子がありません。)");
        return;
    }
    i = NameEnd(raw, i + 1);
    if (i >= raw.size() || raw[i] != ',') return;  // no value: 0 or the empty string
    // A comma with nothing after it gives zero, which fits neither kind of value and is noted.
    const char c = i + 1 < raw.size() ? raw[i + 1] : 0;
    // A string takes a quoted string or a $ variable; the others a number or a % variable.
    const bool fits = type == '$' ? c == '"' || c == '$' : c == '%' || NumberStart(c);
    if (!fits) {
        Note(w, true, std::string("global: the value of a ") + (type == '$' ? "string" : "number") + " global must be " +
                          (type == '$' ? "a quoted string or a $variable" : "a number or a %variable"));
        return;
    }
    // A variable given as the value must itself be declared and of the type written.
    if (c == '%' || c == '$') UseVariable(w, c, NameAt(raw, i + 2));
}

void CGameCheck::CheckDebug(Walk& w, const std::string& raw) {
    // The character after the parenthesis decides what is shown; zero when the text is too short
    // to have one.
    const char c = raw.size() > 1 ? raw[1] : 0;
    if (raw.empty() || raw[0] != '(' || !(c == '"' || TypeCharacter(c) || NumberStart(c))) {
        Note(w, false, "debug shows nothing for this: write debug(\"text\"), debug(%name) or debug(number)");
        return;
    }
    // The name begins after the parenthesis and the type character, at index 2.
    if (TypeCharacter(c)) UseVariable(w, c, NameAt(raw, 2));
}
