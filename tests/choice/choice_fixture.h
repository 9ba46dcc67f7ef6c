// Scaffolding of the choice tests: four screens, a message display with one
// window, the choices with a host double, loose pictures in a game folder,
// recorded message boxes and a real script engine whose selection lines
// and scene commands reach the choices.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/archive/arc.h"
#include "engine/graphics/picture/loader.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "engine/scene/scene.h"
#include "engine/scene/choice/scenechoices.h"
#include "engine/scene/scenecommands.h"
#include "platform/msgbox.h"
#include "support/fake_script_host.h"
#include "support/script_start.h"
#include "support/box_recorder.h"

class ChoiceHostDouble final : public IChoiceHost {
public:
    explicit ChoiceHostDouble(SceneWords& words) : m_Words(words) {}
    void QueueWindowClear() override { ++windowClears; }
    void StartEffect(int32_t kind, std::initializer_list<int32_t> params) override {
        request = EffectRequest{};
        request.kind = kind;
        int i = 0;
        for (int32_t v : params) request.p[i++] = v;
        m_Words.wait = 1;
    }
    void EndEffect() override {
        ++effectEnds;
        request.kind = kEffectNone;
        m_Words.wait = 0;
    }
    void RedrawSceneLayers() override { ++sceneRedraws; }
    void RecordLog(const std::string& text) override { log.push_back(text); }
    void MarkSelectionRead() override { ++readMarks; }
    void MovePointer(int x, int y) override { pointer = {x, y}; }

    EffectRequest request;
    int windowClears = 0, effectEnds = 0, sceneRedraws = 0, readMarks = 0;
    std::vector<std::string> log;
    std::pair<int, int> pointer{-1, -1};

private:
    SceneWords& m_Words;
};

// The script host: SceneWait is the scene's word, selection lines and
// scene commands go to the choices.
class ChoiceScriptHost final : public FakeHost {
public:
    uint32_t SceneWait() const override { return words->wait; }
    void SetSceneWait(uint32_t wait) override { words->wait = wait; }
    void ShowSelection(const char* line) override { choices->ShowSelection(line); }
    void SceneCommand(int number, CScriptEngine& script) override { table.Run(number, script); }

    SceneWords* words = nullptr;
    CSceneChoices* choices = nullptr;
    CSceneCommandTable table;
};

// The colour laid into every screen (pixel bytes 0x20, 0x40, 0x60).
constexpr uint32_t kSceneColour = 0x00604020;
// The window the tests lay choices out in.
constexpr int kWindowX = 100, kWindowY = 400;

class ChoiceTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the script (UTF-8 lines, START section) until it waits or ends.
    void Run(const std::string& lines);
    // Runs on from where the script waits, once SceneWait is 0 again.
    void Continue();
    // Writes GRP/<file> as a 24-bit bitmap of cells stacked vertically,
    // each `w` x `h` in its own colour (0x00RRGGBB).
    void CellPicture(const std::string& file, int w, int h, const std::vector<uint32_t>& colours);

    // Pixel of a screen as 0x00RRGGBB.
    uint32_t At(VirtualScreen* screen, int x, int y) const;
    uint32_t Display(int x, int y) const { return At(screens[3], x, y); }
    NamedItem* Reg() { return script->Variables().Head(); }
    MessageWindow& Window() { return *messages.CurrentWindow(); }
    void Point(int x, int y) {
        cursorX = x;
        cursorY = y;
    }

    testsupport::BoxRecorder boxLog;
    std::string folder;
    std::vector<uint8_t> image, packed;
    testsupport::ScriptStart scriptStart;
    ReadBuffers buffers{};
    CArc archive;
    std::unique_ptr<CPictureLoader> loader;
    VirtualScreen* screens[4] = {};
    int32_t cursorX = 0, cursorY = 0;
    SceneContext context;
    SceneWords words;
    CMessageDisplay messages{context, words};
    ChoiceHostDouble host{words};
    CSceneChoices choices{messages, words, context, host};
    ChoiceScriptHost scriptHost;
    std::unique_ptr<CScriptEngine> script;
};
