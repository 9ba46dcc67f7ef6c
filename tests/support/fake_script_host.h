// A test double of the script engine's host: it records every hand-over and
// keeps the flags and scene words the engine sets.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/script/host.h"
#include "engine/script/scriptengine.h"

// Lets a test run a script engine without a real scene behind it and then read what the engine
// asked for. Calls either count up, append their arguments to a list or overwrite a public field.
// The getters return those same fields, so a test can steer the engine by writing them directly.
// Nothing is reset between calls.
struct ScreenRequest {
    int kind;
    int page;
};

class FakeHost : public IScriptHost {
public:
    void SetSaveEnabled(int enabled) override { saveEnabled = enabled; }
    void SetLoadEnabled(int enabled) override { loadEnabled = enabled; }
    void SetContinueLines(int value) override { continueLines = value; }
    void SelectSceneReset() override { ++sceneResets; }
    // Builds a std::string from the view, so the record stays valid after the caller's buffer is
    // gone.
    void SetWindowCaption(std::string_view c) override { captions.emplace_back(c); }
    void PostCloseRequest() override { ++closeRequests; }
    // No clock runs here: the scene wait stays 2 until SetSceneWait or the test changes it.
    void StartTimedWait(uint32_t ms) override {
        waits.push_back(ms);
        sceneWait = 2;
    }
    int OpenScreen(int kind, int page) override {
        screens.push_back({kind, page});
        return 1;
    }
    void ShellOpen(std::string_view target) override { shellOpens.emplace_back(target); }
    void ReturnCursorToSelection() override { ++cursorReturns; }
    void ApplyContentSwitch() override { ++contentSwitches; }

    uint32_t SceneWait() const override { return sceneWait; }
    void SetSceneWait(uint32_t wait) override { sceneWait = wait; }
    int32_t DisplayMode() const override { return displayMode; }
    void SetDisplayMode(int32_t mode) override { displayMode = mode; }
    int32_t TextMode() const override { return textMode; }
    void SetTextMode(int32_t mode) override { textMode = mode; }

    // Texts and selections go to separate lists, so their order relative to each other is not
    // kept.
    void ShowText(const char* line) override { texts.emplace_back(line); }
    void ShowSelection(const char* line) override { selections.emplace_back(line); }
    void EmptyLineInTextMode2() override { ++emptyLines; }
    void MarkPictureChanged() override { ++pictureChanged; }
    void ClearPictureFlags() override { ++pictureCleared; }
    // Both lists grow together, so sceneArgs[i] holds the arguments of sceneCommands[i] as they
    // stood at the call.
    void SceneCommand(int number, CScriptEngine& script) override {
        sceneCommands.push_back(number);
        sceneArgs.push_back(script.Arguments());
    }
    void PrepareTitleReturn(TitleReturnKind kind) override { titleReturns.push_back(kind); }

    // Only the call is counted; the list is dropped and no file is written.
    void SaveGlobalFile(const NamedList&) override { ++globalSaves; }
    void SaveReadHistory() override { ++readHistorySaves; }

    // Starting at -1 tells a flag nobody set from one set to 0; continueLines starts at 0, so
    // setting it to 0 leaves no trace.
    int saveEnabled = -1, loadEnabled = -1, continueLines = 0;
    int sceneResets = 0, closeRequests = 0, cursorReturns = 0, contentSwitches = 0;
    int emptyLines = 0, pictureChanged = 0, pictureCleared = 0, globalSaves = 0, readHistorySaves = 0;
    uint32_t sceneWait = 0;
    int32_t displayMode = 1, textMode = 0;
    std::vector<std::string> captions, texts, selections, shellOpens;
    std::vector<uint32_t> waits;
    std::vector<ScreenRequest> screens;
    std::vector<int> sceneCommands;
    std::vector<CArgumentCells> sceneArgs;
    std::vector<TitleReturnKind> titleReturns;
};
