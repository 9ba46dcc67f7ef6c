// Command lines: the keyword, the argument count and kinds, and the files
// that literal arguments name.
#include <cctype>
#include <cstring>
#include <algorithm>
#include <iterator>

#include "engine/check/checktext.h"
#include "engine/check/commandforms.h"
#include "engine/check/gamecheck.h"
#include "engine/script/constants.h"
#include "engine/script/namedlist.h"
#include "engine/script/scriptengine.h"
#include "engine/script/tokens.h"
#include "platform/encoding.h"

namespace {

// Reads the argument list as ParseArguments does; false with `why` set when
// the list is malformed.
bool SplitArguments(const std::string& t, size_t i, std::vector<Arg>& out, std::string& why) {
    // No list at all is well formed and leaves `out` empty; whether the command may go without
    // arguments is for CheckForm to say.
    if (i >= t.size()) return true;
    if (t[i] != '(') {
        why = "the text after the command is not read (arguments go in parentheses)";
        return false;
    }
    ++i;
    while (i < t.size() && t[i] != ')') {
        char c = t[i];
        // A comma is only stepped over and adds nothing, so (1,,2) gives two arguments, 1 and 2.
        if (c == ',') {
            ++i;
        } else if (c == '"' || c == '\'') {
            std::string s;
            for (++i; i < t.size() && t[i] != '"'; ++i) {
                // A backslash makes the next byte literal. A double-byte character is copied as a
                // pair, because its second byte may be 0x5C, the code of the backslash (0x83 0x5C
                // is one), and must not start an escape.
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
            // The kind keeps what the sign said and the text holds the bare name, the form in
            // which CheckCommand hands it to UseVariable.
            out.push_back({c == '%' ? ArgKind::IntVar : c == '!' ? ArgKind::RealVar : ArgKind::StrVar, t.substr(i + 1, e - i - 1)});
            i = e;
        } else if (c == '-' || c == '~' || std::isdigit(static_cast<unsigned char>(c))) {
            // The first character may be a sign, so the scan starts after it. Letters are taken
            // too, which keeps a spelling such as 0x1F in one piece; turning it into a value is
            // left to NumberValue.
            size_t e = i + 1;
            while (e < t.size() && std::isalnum(static_cast<unsigned char>(t[e]))) ++e;
            out.push_back({ArgKind::Number, t.substr(i, e - i)});
            i = e;
        } else {
            size_t e = NameEnd(t, i);
            // NameEnd returns its start when no name begins there. Without this exit `i` would
            // stay put and the loop would never end.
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
    // One row of the edit-distance table is kept: after round i, row[j] is the distance between
    // the first i bytes of `a` and the first j of `b`. The result is the full distance; the limit
    // of 2 is applied by Suggest.
    std::vector<int> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = static_cast<int>(j);
    for (size_t i = 1; i <= a.size(); ++i) {
        int diag = row[0];
        row[0] = static_cast<int>(i);
        for (size_t j = 1; j <= b.size(); ++j) {
            int up = row[j];
            // The three choices are dropping a byte, adding one, or replacing one (free when they
            // are equal). `diag` holds the previous row's value at j - 1, which row[j - 1] has
            // already lost. Swapped letters cost 2: "wiat" against "wait".
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (a[i - 1] != b[j - 1])});
            diag = up;
        }
    }
    return row[b.size()];
}

std::string Suggest(std::string_view word) {
    const CCommandTable& table = CScriptEngine::CommandTable();
    std::string best;
    // Starting at 3 lets only distances 0 to 2 win, and the strict comparison below keeps the
    // first of several equally near keywords.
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
    // The initialiser of a static local runs once, so the comma expression fills the list on the
    // first call and later calls only return it.
    static const bool declared = (DeclareNamedConstants(list), true);
    (void)declared;
    return list;
}

// The value of a number or a named constant as the script writes it.
bool LiteralValue(const Arg& a, int& value) {
    // Variables, strings and undeclared constants give false and leave `value` alone, since their
    // value cannot be told from the line.
    if (a.kind == ArgKind::Number) {
        value = NumberValue(a.text.c_str());
        return true;
    }
    const NamedItem* c = a.kind == ArgKind::Constant ? Constants().FindItem(a.text) : nullptr;
    if (c) value = c->Int();
    return c != nullptr;
}

const char* KindName(char k) {
    switch (k) {
        case 'n': return "a number";
        case 'p': case 'k': return "a picture name";
        case 'o': return "a picture name or 0";
        case 'e': case 'f': return "a sound name";
        case 'v': return "a voice name";
        case 'a': case 'm': return "a movie name";
        default: return "a string";
    }
}

}  // namespace

void CGameCheck::CheckCommand(Walk& w, const std::string& t) {
    // The keyword ends at the first byte that is not a letter, digit or underscore, or after 32
    // bytes; everything from there on is treated as arguments.
    size_t n = 0;
    while (n < t.size() && n < 32 && (std::isalnum(static_cast<unsigned char>(t[n])) || t[n] == '_')) ++n;
    std::string keyword = t.substr(0, n);
    int number = CScriptEngine::CommandTable().Find(keyword);
    if (number < 0) {
        // Macros are consulted only after the command table, so a command's own name wins over a
        // macro called the same.
        if (m_Macros.count(keyword)) return;
        // Spaces are dropped, so "def count 3" reads as the keyword defcount3.
        if (keyword.size() > 3 && keyword.compare(0, 3, "def") == 0)
            Note(w, true, "unknown command " + keyword + ": def takes its name straight after the keyword, so a name "
                          "of letters or digits joins the keyword; begin the name with a double-byte character");
        else
            Note(w, true, "unknown command " + keyword + Suggest(keyword));
        return;
    }
    // array reads an argument list as the commands from 128 on do.
    if (number < kFirstCellCommand && keyword != "array") {
        CheckRawCommand(w, keyword, t.substr(n));
        return;
    }
    std::vector<Arg> args;
    std::string why;
    if (!SplitArguments(t, n, args, why)) {
        Note(w, true, keyword + ": " + why);
        return;
    }
    for (const Arg& a : args) {
        // Every variable argument is passed to UseVariable before the form is checked, so it is
        // seen even when the count or kinds are wrong.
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
    // Only a literal string tells the prefix; after cv($a) the walk keeps what it knew before. The
    // emplace leaves an existing "cv" entry untouched.
    if (keyword == "cv" && !args.empty() && args[0].kind == ArgKind::String) {
        w.cvPrefix = args[0].text;
        w.cvKnown = true;
        w.vars.emplace("cv", '$');
    }
    // This general form stands unless the selecting argument has a readable value. For wnd that is
    // argument 1, counted from 0: wnd(0,4,...) must have the eight numbers of "nnnnnnnn",
    // wnd(0,%a,...) stays with "nn*", and wnd(0,3) has no form and is reported below.
    const char* form = CommandForm(keyword);
    const int selector = SelectorArgument(keyword);
    int value = 0;
    std::string with;
    if (selector >= 0 && static_cast<size_t>(selector) < args.size() && LiteralValue(args[selector], value)) {
        form = SelectedForm(keyword, value);
        if (!form) {
            Note(w, true, keyword + ": argument " + std::to_string(selector + 1) + " (" +
                              plat::Cp932ToUtf8(args[selector].text) + ") selects nothing; the engine passes over the line");
            return;
        }
        with = " with " + plat::Cp932ToUtf8(args[selector].text);
    }
    // A command with no form at all ends here, with its name, list syntax, variables and constants
    // checked.
    if (form) CheckForm(w, keyword + with, form, args);
}

// `keyword` names the command as the notes show it ("wnd with FRM").
void CGameCheck::CheckForm(Walk& w, const std::string& keyword, const char* form, const std::vector<Arg>& args) {
    // Letters before the first [ or * are required; without either mark the whole form is.
    // "np[nnnn" gives 2 required and 6 kinds, shown as "2 to 6".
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
    // A wrong count does not stop the kind check: the arguments that have a letter are still
    // compared. Those matched only by * have none and are passed over.
    for (size_t i = 0; i < args.size() && i < kinds.size(); ++i) {
        char k = kinds[i];
        bool numeric = args[i].kind == ArgKind::Number || args[i].kind == ArgKind::Constant ||
                       args[i].kind == ArgKind::IntVar || args[i].kind == ArgKind::RealVar;
        if (k == 'x' || k == '_' || ((k == 'b' || k == 'o') && numeric)) continue;
        // Letter n wants a numeric argument and the letters left here want a string, so one
        // comparison catches both mistakes. A $ variable counts as a string.
        if ((k == 'n') != numeric) {
            Note(w, true, keyword + ": argument " + std::to_string(i + 1) + " should be " + KindName(k));
            continue;
        }
        // The files are looked up once, by the report.
        if (args[i].kind != ArgKind::String || args[i].text.empty() || !w.report) continue;
        // Only a literal gets here, because the name in a $ variable is not known from the line.
        CheckNamedFile(w, k, args[i].text);
    }
}

// A file a literal argument names, looked up where the engine looks.
void CGameCheck::CheckNamedFile(Walk& w, char kind, const std::string& name) {
    // The UTF-8 copy is for the notes only; the lookups take the name in the script's own bytes.
    std::string shown = plat::Cp932ToUtf8(name);
    switch (kind) {
        // A numeric argument for o never arrives, as CheckForm has already accepted it.
        case 'p': case 'o':
            if (!m_Files.HasPicture(name))
                Note(w, true, "picture " + shown + " is neither in GRP nor in GRP.AOS (不正なグラフィック指定：" + shown + ")");
            break;
        case 'k':
            if (!m_Files.HasPicture(name + ".msk"))
                Note(w, true, "rule picture " + shown + ".msk is neither in GRP nor in GRP.AOS (不正なグラフィック指定：" +
                                  shown + ".msk)");
            break;
        case 'b': case 'e': case 'f': case 'v': {
            const char* folder = kind == 'b' ? "bgm" : kind == 'e' ? "env" : kind == 'f' ? "se" : "cv";
            if (!m_Files.HasSound(folder, name))
                Note(w, true, std::string("sound ") + shown + " is in neither its folder nor its archive (「 " + shown +
                                  " 」　サウンドファイルオープンに失敗しました。)");
            break;
        }
        case 'a':
            if (!m_Files.HasLoose(name + ".avi")) Note(w, true, "clip " + shown + ".avi is not in the game folder");
            break;
        case 'm':
            // The extension is added only when the name has no dot: OP becomes movie/OP.mpg, while
            // OP.avi is kept. A plain byte search will do, since the second byte of a CP932
            // character is never a dot.
            if (!m_Files.HasLoose("movie/" + name + (name.find('.') == std::string::npos ? ".mpg" : "")))
                Note(w, true, "movie " + shown + " is not in the folder movie");
            break;
    }
}
