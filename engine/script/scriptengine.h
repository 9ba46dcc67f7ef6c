// CScriptEngine: the whole script state (lines, labels, macros, variables,
// constants, call stack, position, argument cells, message buffer, command
// table, read history) and the line executor. The engine core owns one and
// reaches the rest of the engine through IScriptHost.
//
// Life cycle: construct (variables, constants and the "top" frame are
// declared), load the persistent globals and the read history into it,
// Start() (loads "START"), then ExecuteLine() from the step procedure
// while SceneWait is kWaitRunning.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/readbuffers.h"
#include "engine/script/arguments.h"
#include "engine/script/commandtable.h"
#include "engine/script/linebudget.h"
#include "engine/script/linetable.h"
#include "engine/script/namedlist.h"
#include "engine/script/readhistory.h"

class CArc;
class IScriptHost;
struct ScriptCursor;

// Where LoadScript finds files: the game folder (engine path; "txt\NAME.TXT"
// and "SCR\NAME.scr" inside it), the script archive (SCR.AOS; may be null
// or closed) and the read buffers (a packed file is read into `image` and
// unpacked into `packed`, which holds the script text).
struct ScriptEnvironment {
    std::string gameFolder;
    CArc* archive = nullptr;
    ReadBuffers buffers;
};

// Current file, section and sub-label hold at most this many bytes.
constexpr size_t kPositionNameMax = 31;

// One script context: the main one for the file, a nested one per macro call.
struct CScriptContext {
    CScriptContext() : m_OwnVariables(true) {}
    NamedList m_OwnVariables;             // a macro call's own list
    NamedList* m_pVariables = nullptr;    // searched before the main list
    NamedList m_CallStack;                // "top", then gsb / jsb / wh frames
    int32_t m_nLine = 0;                  // number of the current line
    const CLineTable* m_pLines = nullptr;
    CLineTable m_MacroLines;              // a macro call's body
    std::unique_ptr<CScriptContext> m_pNested;
};

class CScriptEngine {
public:
    CScriptEngine(IScriptHost& host, ScriptEnvironment environment);
    ~CScriptEngine();
    CScriptEngine(const CScriptEngine&) = delete;
    CScriptEngine& operator=(const CScriptEngine&) = delete;

    // The folder, archive and buffers may come later than the engine (the
    // core opens and allocates them during its initialisation).
    void SetEnvironment(ScriptEnvironment environment) { m_Env = std::move(environment); }

    // --- Entry points for the core.
    // Start-up: LoadScript("START", "START"), file and section "START",
    // empty sub-label, TouchReadRecord.
    void Start();
    // Opens a frame's budget of lines (CLineBudget); the frame step calls it
    // before its run of lines.
    void BeginFrame();
    // Executes the next line of the innermost context (ExecuteStep calls it
    // when SceneWait is kWaitRunning). Sets ContinueLines through the host;
    // 0 also once the frame's budget is spent.
    void ExecuteLine();
    // The script side of a title return (menu command 112 after the yes,
    // and "backtitle"): LoadScript("TITLE", "START"), file "TITLE", section
    // "START", empty sub-label, read history saved through the host, call
    // stack cut back to "top", window caption := the game title. The caller
    // does the rest (for the menu: PrepareTitleReturn, DisplayMode 1 and
    // SceneReset; "backtitle" does its own).
    void TitleReturn();
    // The content switch mirrored into the persistent global Mode01: runs
    // "global" on "(%Mode01, value)".
    void SetContentSwitch(int value);
    // Loading a saved game: position restored as "^ret" does for a "gsb"
    // frame (LoadScript, TouchReadRecord, then the saved line).
    void RestorePosition(std::string_view file, std::string_view section, std::string_view subLabel,
                         int32_t line);

    // Loads a script file and positions the main context on its section
    // ("START" when empty): the line after the section line becomes current,
    // so the first line executed is the second after it. Returns the section
    // line's number. Missing files and sections get the default text.
    int LoadScript(std::string_view file, std::string_view section);
    // The section LoadScript positioned on ("START" after a fallback).
    std::string_view LoadedSection() const { return m_LoadedSection; }

    // TouchReadRecord: raises the record of "file,section,sublabel" to the
    // current line number.
    void TouchReadRecord();
    bool IsLineRead() const { return m_ReadHistory.IsLineRead(m_Main.m_nLine); }

    // The pseudo-random generator: seeded from CurrentTime() at every call,
    // then one step of state * 214013 + 2531011; returns 0 to 32,767.
    uint32_t NextRandom();

    // --- State, for the scene, the save data and the state dump.
    std::string_view CurrentFile() const { return m_File; }
    std::string_view CurrentSection() const { return m_Section; }
    std::string_view CurrentSubLabel() const { return m_SubLabel; }
    int32_t LineNumber() const { return m_Main.m_nLine; }
    // The file and source line being run, for the developer log
    // ("START.TXT:12"); empty before a file is loaded.
    std::string SourcePlace() const;
    // True when no further line runs: after "^ret" without a frame, or at
    // the end of the file.
    bool IsIdle() const;
    // The text of the line after the current one of the innermost context
    // (the text window's blank-line rule), or null.
    const char* PeekNextLine() const;

    NamedList& Variables() { return m_Variables; }            // reg first
    NamedList& Globals() { return m_Globals; }                // the persistent list
    NamedList& Constants() { return m_Constants; }
    NamedList& CallStack() { return m_Main.m_CallStack; }
    NamedList& Macros() { return m_MacroList; }
    CReadHistory& ReadHistory() { return m_ReadHistory; }
    const NamedList& Lines() const { return m_LineList; }
    const NamedList& Sections() const { return m_SectionList; }
    const NamedList& LocalLabels() const { return m_LocalLabelList; }
    // A variable as the current line sees it: the innermost context's own
    // list, then the main list.
    NamedItem* FindVariable(std::string_view name) const;

    // Arguments of the command being run.
    const CArgumentCells& Arguments() const { return m_Args; }
    const char* MessagePosition() const { return m_pMessagePos; }
    int CommandNumber() const { return m_nCommand; }
    const CCommandTable& Commands() const { return m_Commands; }
    // The table every engine starts from, for tools that read scripts
    // without running them.
    static const CCommandTable& CommandTable();

    // Window caption parts of "title" and "memo".
    std::string_view GameTitle() const { return m_Title; }
    std::string_view SubTitle() const { return m_SubTitle; }
    // Loading a saved game: the memo comes back without touching the caption
    // (the loader sets it once the scene is whole).
    void SetSubTitle(std::string_view memo) { m_SubTitle = memo; }
    // True when LoadScript would find the file (loose text, loose packed
    // file or archive entry): a saved game naming a script that is gone is
    // refused before the scene changes.
    bool ScriptExists(std::string_view file) const;

    // A value as text for the state dump: decimal, the shortest real form,
    // or the string itself (CP932).
    static std::string ValueText(const NamedItem& item);

private:
    struct BufferDeleter {
        void operator()(char* p) const;
    };
    using Buffer = std::unique_ptr<char[], BufferDeleter>;
    struct ScriptText {
        const uint8_t* data;
        size_t size;
    };

    static void BuildCommandTable(CCommandTable& t);
    void Predeclare();

    // Loading (loadscript.cpp, macros.cpp).
    ScriptText FetchScriptText(std::string_view file);
    void NumberLines(ScriptText text);
    void DefineMacro(ScriptCursor& cursor, int textMode);
    void RebuildLocalLabels(int from);

    // Execution (executor.cpp, jumps.cpp, blocks.cpp).
    CScriptContext& Innermost() const;
    void DispatchLine(CScriptContext& c, const char* text);
    void CommandLine(CScriptContext& c, const char* text);
    // The current line of `c`, which begins with '^'.
    void ControlLine(CScriptContext& c);
    void StartMacroCall(CScriptContext& c, NamedItem* macro);
    void EndMacroCall();
    void UnwindMacros();
    NamedItem* FindVariable(const CScriptContext& c, std::string_view name) const;

    void JumpLabel(const char* args, bool subroutine);
    void JumpFile(const char* args, bool subroutine);
    void Return();
    bool CallDepthLeft(std::string_view target);
    void CutCallStackToTop();
    void CutCallStackForJump();
    void ReadTargetName(const char*& args, char* out);

    void If(CScriptContext& c, const char* args);
    void SkipToEnd(CScriptContext& c, int opening, std::string_view prefix);
    void Switch(CScriptContext& c, const char* args);
    void While(CScriptContext& c, const char* args);
    void WhileEnd(CScriptContext& c, int keyword);
    bool WhileCondition(const CScriptContext& c, int whLine) const;

    // Variables (assignment.cpp, declarations.cpp, global.cpp).
    void IntegerAssignment(CScriptContext& c, const char* p);
    void StringAssignment(CScriptContext& c, const char* p);
    // The left side of an assignment from `p` on: the variable (null when
    // there is none), its operator into `op` (kOperatorSize bytes) and the
    // operator's index.
    NamedItem* AssignmentTarget(CScriptContext& c, const char*& p, char* op, int& index) const;
    void GlobalCommand(const char* p);
    void SetRegFrom(const NamedItem& item);
    NamedItem* Reg();

    // Position.
    void SetFile(std::string_view name);
    void SetSection(std::string_view name);
    void SetSubLabel(std::string_view name);
    void SetBlockSubLabel(std::string_view prefix, int line);

    // Command handlers (table entries).
    void CmdDebug();
    void CmdDef();
    void CmdVar();
    void CmdArray();
    void CmdQue();
    void CmdStack();
    void CmdPool();
    void CmdEnque();
    void CmdDeque();
    void CmdPush();
    void CmdPop();
    void CmdGlobal();
    void CmdTitle();
    void CmdMemo();
    void CmdMode();
    void CmdExit();
    void CmdPause();
    void CmdWait();
    void CmdBackTitle();
    void CmdFloat();
    void CmdSaveEnable();
    void CmdSaveDisable();
    void CmdLoadEnable();
    void CmdLoadDisable();
    void CmdSkipEnable();
    void CmdSkipDisable();
    void CmdMax();
    void CmdMin();
    void CmdNum();
    void CmdStr();
    void CmdRand();
    void CmdScene();
    void ListCreate(const char* kind);
    void ListUse(const char* kind);
    void ExtremeIndex(bool largest);

    IScriptHost& m_Host;
    ScriptEnvironment m_Env;
    CCommandTable m_Commands;

    NamedList m_Variables;
    NamedList m_Globals;
    NamedList m_Constants;
    NamedList m_MacroList;
    NamedList m_LineList;
    NamedList m_SectionList;
    NamedList m_LocalLabelList;
    CLineTable m_FileLines;
    CReadHistory m_ReadHistory;
    CScriptContext m_Main;

    CArgumentCells m_Args{};
    Buffer m_pMessageBuffer;
    char* m_pMessagePos = nullptr;
    Buffer m_pLineBuffer;
    int m_nCommand = -1;

    char m_File[kPositionNameMax + 1] = {};
    std::string m_SourceName;              // the file LoadScript read ("START.TXT")
    std::vector<int32_t> m_PhysicalLines;  // source line of each numbered line
    char m_Section[kPositionNameMax + 1] = {};
    char m_SubLabel[kPositionNameMax + 1] = {};
    // File, section or sub-label changed since the read record was found.
    bool m_bReadKeyChanged = true;
    std::string m_LoadedSection;

    std::string m_Title;
    std::string m_SubTitle;
    std::string m_Caption;
    uint32_t m_RandState = 0;
    int m_nMacroDepth = 0;
    bool m_bHalted = false;
    CLineBudget m_Budget;
};
