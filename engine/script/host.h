// IScriptHost: everything outside the script engine that script lines
// reach. The engine core implements it (forwarding the scene words and the
// scene commands to the scene runtime); tests use a double.
//
// All texts are CP932 bytes, NUL-terminated, valid only during the call.
#pragma once
#include <cstdint>
#include <string_view>

class CScriptEngine;
class NamedList;

// Which title return PrepareTitleReturn serves.
enum TitleReturnKind {
    kTitleReturnCommand = 0,  // the script command "backtitle"
    kTitleReturnMenu = 1,     // menu command 112, after the player said yes
};

class IScriptHost {
public:
    virtual ~IScriptHost() = default;

    // --- Shell flags of the core.
    virtual void SetSaveEnabled(int enabled) = 0;
    virtual void SetLoadEnabled(int enabled) = 0;
    // Set to 1 at the start of every line; 0 ends the frame's run of lines.
    virtual void SetContinueLines(int value) = 0;
    // StepProcedure := SceneReset (title returns).
    virtual void SelectSceneReset() = 0;
    virtual void SetWindowCaption(std::string_view caption) = 0;
    // "exit": post a close request to the main window.
    virtual void PostCloseRequest() = 0;
    // "wait": remember CurrentTime() and the duration, SceneWait := kWaitTimer; the
    // step procedure ends the wait.
    virtual void StartTimedWait(uint32_t ms) = 0;
    // "float": OpenScreen(kind) for kinds 1-10 (`page` is the status page,
    // 0-2, for kind 10); the result is the screen's.
    virtual int OpenScreen(int kind, int page) = 0;
    // "float" kind 12: open a document or web address through the shell.
    // The text comes from the script: the host decides what it may open.
    virtual void ShellOpen(std::string_view target) = 0;
    // After "float" 1 or 2 while a selection is shown: the cursor returns to it.
    virtual void ReturnCursorToSelection() = 0;
    // "backtitle" ends with ApplyContentSwitch (which calls SetContentSwitch).
    virtual void ApplyContentSwitch() = 0;

    // --- Scene state words, owned by the scene runtime.
    virtual uint32_t SceneWait() const = 0;
    virtual void SetSceneWait(uint32_t wait) = 0;
    virtual int32_t DisplayMode() const = 0;
    virtual void SetDisplayMode(int32_t mode) = 0;
    virtual int32_t TextMode() const = 0;
    virtual void SetTextMode(int32_t mode) = 0;

    // --- Hand-overs to the scene runtime.
    // A text statement for the current message window (the window code shows
    // its own messages when there is none). The next line of the script is
    // CScriptEngine::PeekNextLine().
    virtual void ShowText(const char* line) = 0;
    // A selection line ("/choice/choice//") for the current window.
    virtual void ShowSelection(const char* line) = 0;
    // An empty line in TextMode 2: the page text's line break, when the page
    // text is not empty and no window redraw is pending.
    virtual void EmptyLineInTextMode2() = 0;
    // Picture bookkeeping before a scene command: set the picture-changed
    // flag, or clear it together with the pending-effect flag.
    virtual void MarkPictureChanged() = 0;
    virtual void ClearPictureFlags() = 0;
    // A command whose handler belongs to the scene runtime: `number` is its
    // command-table number; the arguments are script.Arguments() (numbers
    // 128 and above) or the raw text at script.MessagePosition().
    virtual void SceneCommand(int number, CScriptEngine& script) = 0;
    // The scene's part of a title return: for both kinds, stop the sound
    // channels and clear the text log and the page text; for the menu kind
    // also the replay state := -1, StopLines := 1, the reader's window hiding
    // cleared, the sprites reset, ButtonResult := -1, the weather reset.
    virtual void PrepareTitleReturn(TitleReturnKind kind) = 0;

    // --- Save data.
    // The persistent global list changed through "global": write global.dat.
    virtual void SaveGlobalFile(const NamedList& globals) = 0;
    // A title return saves the read history (readal.dat).
    virtual void SaveReadHistory() = 0;
};
