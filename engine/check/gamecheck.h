// CGameCheck: reads every script of a game folder without running it and
// reports what the engine would do wrong or silently: unknown commands,
// wrong arguments, jumps to nothing, undeclared variables, missing pictures
// and sounds, text the reader refuses, unbalanced blocks. `scrtool check`
// and `tav28 --check` both run it.
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/check/checknote.h"
#include "engine/check/gamefiles.h"
#include "engine/check/scriptsource.h"

// One argument of a command line as the check reads it.
enum class ArgKind { Number, Constant, IntVar, RealVar, String, StrVar };
struct Arg {
    ArgKind kind;
    std::string text;  // the string, the name or the number as written
};

class CGameCheck {
public:
    // Checks the game in `folder`. 1 when no error was found (warnings
    // allowed), 0 when one was, -1 when the folder holds no scripts.
    int Run(const std::string& folder);
    // The findings, by file and line.
    const std::vector<CheckNote>& Notes() const { return m_Notes; }
    int Errors() const;

private:
    struct Section {
        std::string name;
        int physical = 0;
        std::map<std::string, int> labels;  // local label -> physical line
        std::set<std::string> targets;      // labels jumped to from inside
        bool dynamicJump = false;           // ^jp($var): any label may be meant
    };
    struct Script {
        ScriptFile file;
        ScriptSource source;
        std::vector<Section> sections;
    };
    using Declared = std::map<std::string, char>;  // variable -> type character

    // The state of one walk over a file's lines.
    struct Walk {
        Script* script = nullptr;
        Section* section = nullptr;
        const SourceLine* line = nullptr;
        Declared vars;
        std::vector<std::pair<std::string, int>> blocks;  // open keyword, line
        size_t macroBlocks = 0;
        bool inMacro = false;
        std::string cvPrefix;
        bool cvKnown = false;
        bool report = false;
    };

    void Collect(Script& s);
    void Flow();
    void Analyse(Script& s, std::vector<std::optional<Declared>>& in);
    void WalkScript(Script& s, const std::vector<std::optional<Declared>>& in);
    static bool Intersect(Declared& into, const Declared& other);
    void CheckLine(Walk& w);
    void CheckControl(Walk& w, const std::string& text);
    void CheckJump(Walk& w, int keyword, const std::string& target);
    void CheckCommand(Walk& w, const std::string& text);
    void CheckForm(Walk& w, const std::string& keyword, const char* form, const std::vector<Arg>& args);
    void CheckNamedFile(Walk& w, char kind, const std::string& name);
    void CheckText(Walk& w, const std::string& text);
    void CheckAssignment(Walk& w, const std::string& text);
    void CheckVariables(Walk& w, const std::string& text, size_t from);
    void UseVariable(Walk& w, char type, const std::string& name);
    void CheckRawCommand(Walk& w, const std::string& keyword, const std::string& raw);
    void DeclareVar(Walk& w, const std::string& raw);
    void DeclareDef(Walk& w, const std::string& raw);
    void CheckGlobal(Walk& w, const std::string& raw);
    void CheckDebug(Walk& w, const std::string& raw);
    void CloseBlocks(Walk& w, size_t keep, const char* where);
    void CheckBoxes(Walk& w);
    void CheckUnreachedLabels();
    void CheckFixedPictures();
    void RequirePicture(const std::string& name, const char* who, bool optional);
    void Propagate(const std::string& file, const std::string& section, const Declared& vars);

    void Note(const Walk& w, bool error, const std::string& text);
    Script* FindScript(const std::string& name);

    CGameFiles m_Files;
    std::vector<Script> m_Scripts;
    std::set<std::string> m_Macros;
    // (file, section) -> the variables declared on every way in from elsewhere
    std::map<std::pair<std::string, std::string>, Declared> m_Entry;
    std::vector<std::string> m_Queue;
    bool m_Settled = false;
    std::set<std::string> m_CvPrefixes;
    std::vector<CheckNote> m_Notes;
};

// Checks `folder` and prints the findings to standard output, a summary
// line after them. The exit status: 0 clean or warnings only, 1 errors or
// no game (said on standard error, prefixed with `program`).
int RunGameCheck(const std::string& folder, const char* program);

// The pictures (with their extensions) the engine loads by name whatever
// the scripts and the gallery lists say.
std::vector<std::string> FixedPictureNames();
