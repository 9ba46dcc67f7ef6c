// Scaffolding of the composition tests: the four screens, a virtual clock,
// a host double that is both the script engine's host and the composer's,
// painted layers, recording windows and buttons, a game folder for masks,
// and a real script engine whose scene commands reach the composer.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/archive/arc.h"
#include "engine/graphics/picture/loader.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "engine/scene/compose/composer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scenecommands.h"
#include "platform/clock.h"
#include "platform/msgbox.h"
#include "support/fake_script_host.h"
#include "support/script_start.h"
#include "support/bitmap.h"
#include "support/box_recorder.h"

namespace ctest {

constexpr int kW = 1280;
constexpr int kH = 720;

// A picture of the screen's size with its own memory (plain path only).
struct Picture {
    Picture() : pixels(size_t(kW) * kH, 0) {}
    PixelView View() { return PixelView{reinterpret_cast<uint8_t*>(pixels.data()), kW, kH, kW * 4, 4, nullptr}; }
    uint32_t& At(int x, int y) { return pixels[size_t(y) * kW + x]; }
    uint32_t At(int x, int y) const { return pixels[size_t(y) * kW + x]; }
    std::vector<uint32_t> pixels;  // little-endian words 0xAARRGGBB
};

// Pictures whose every pixel differs from its neighbours and between seeds.
Picture Pattern(int seed);
Picture ScreenCopy(const VirtualScreen* screen);
// Compares a screen with the expected picture; on a mismatch reports the
// first differing pixel and writes both as PNG beside the test output.
void ExpectScreen(const VirtualScreen* screen, const Picture& want, const std::string& name);

// A rectangle of one colour drawn by the layer double.
struct Block {
    int x, y, w, h;
    uint32_t colour;  // the pixel word
};

class PaintedLayers final : public ISceneLayers {
public:
    void CheckLayerOrder() override { ++orderChecks; }
    bool BackgroundShown() const override { return background != nullptr; }
    bool AnyNormalShown() const override { return background || !normal.empty(); }
    uint32_t BackgroundColour() const override { return fillColour; }
    void DrawBackground(const PixelView& work) override;
    void DrawNormalSprites(const PixelView& work) override;
    void DrawSystemSprites(const PixelView& scene) override;
    bool AnyAnimated() const override { return animated; }
    void StepAnimations(uint32_t) override {
        ++steps;
        calls.push_back("step");
    }

    Picture* background = nullptr;  // sprite 0 (null: shows nothing)
    std::vector<Block> normal, system;
    uint32_t fillColour = 0;
    bool animated = false;
    int orderChecks = 0, steps = 0;
    std::vector<std::string> calls;  // "bg", "normal", "system", "step" in order
};

class RecordingButtons final : public ISceneButtons {
public:
    void DrawButtons(const PixelView& scene) override;
    void UpdateButtonHover() override { calls.push_back("hover"); }
    void FollowChoiceHighlight() override { calls.push_back("choice"); }
    void DrawGaugesOver() override { calls.push_back("gauges"); }
    Block button{1000, 600, 40, 20, 0xFF00FF00u};
    std::vector<std::string> calls;
};

class RecordingWindows final : public ISceneWindows {
public:
    void SwitchWindowsOff(bool restore) override { calls.push_back(restore ? "off+restore" : "off"); }
    void DrawOverScene() override { calls.push_back("draw"); }
    void AnimatePrompt(uint32_t) override { ++prompts; }
    void ClearWindowText(bool redraw) override { calls.push_back(redraw ? "clear+redraw" : "clear"); }
    void UpdateWindowButtons() override { calls.push_back("buttons"); }
    void UpdateLog() override { calls.push_back("log"); }
    std::vector<std::string> calls;
    int prompts = 0;
};

// The script engine's host and the composer's in one, so both see the same
// scene words.
class ComposeHost final : public FakeHost, public IComposerHost {
public:
    uint32_t SceneWait() const override { return sceneWait; }
    void SetSceneWait(uint32_t wait) override { sceneWait = wait; }
    int32_t DisplayMode() const override { return displayMode; }
    int32_t TextMode() const override { return textMode; }
    void SetSaveLoadEnabled(int enabled) override { saveLoad.push_back(enabled); }
    bool TransitionsOff() const override { return transitionsOff; }
    bool PointerPosition(int& x, int& y) override {
        x = pointerX;
        y = pointerY;
        return active;
    }
    int ScreenMode() const override { return screenMode; }
    int MenuBarHeight() const override { return 20; }
    bool MenuShown() const override { return menuShown; }
    void SetMenuShown(bool shown) override {
        menuShown = shown;
        ++menuChanges;
    }
    void SceneCommand(int number, CScriptEngine& script) override {
        FakeHost::SceneCommand(number, script);
        table.Run(number, script);
    }

    CSceneCommandTable table;
    std::vector<int> saveLoad;
    bool transitionsOff = false, active = true, menuShown = false;
    int pointerX = 0, pointerY = 100, screenMode = 0, menuChanges = 0;
};

class ComposeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the script lines (UTF-8) through a real engine while SceneWait
    // stays `runWhile` (0: until the scene waits) and the script goes on.
    void Run(const std::string& lines, uint32_t runWhile = 0);
    // Moves the clock on and runs one scene tick.
    void TickAfter(uint32_t ms);
    // Ticks every 33 ms until the effect has ended (at most `limit` ticks);
    // returns the ticks it took.
    int TickUntilDone(int limit = 1000);
    // An 8-bit mask file "GRP/<name>.msk" of w x h whose value at (x, y) is
    // value(x, y), rows stored bottom-up.
    template <class F>
    void WriteMask(const std::string& name, int w, int h, F value);

    // A scene composed with `old` as sprite 0 gives the next transition its
    // old picture; `next` becomes sprite 0 for the new one.
    void ShowOldThenSet(Picture& old, Picture& next);

    VirtualScreen* Display() const { return m_Screens.display; }
    VirtualScreen* Base() const { return m_Screens.base; }
    VirtualScreen* SceneScreen() const { return m_Screens.scene; }
    VirtualScreen* Work() const { return m_Screens.work; }
    CSceneComposer& Composer() { return *m_pComposer; }

    ComposeHost host;
    PaintedLayers layers;
    RecordingWindows windows;
    RecordingButtons buttons;
    testsupport::BoxRecorder boxLog;
    plat::VirtualClock clock;

private:
    void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes);

    std::string m_Folder;
    SceneScreens m_Screens;
    std::vector<uint8_t> m_Image, m_Packed;
    testsupport::ScriptStart m_ScriptStart;
    ReadBuffers m_Buffers;
    CArc m_Archive;  // never opened: loose files only
    std::unique_ptr<CPictureLoader> m_pLoader;
    std::unique_ptr<CSceneComposer> m_pComposer;
    std::unique_ptr<CScriptEngine> m_pScript;
};

template <class F>
void ComposeTest::WriteMask(const std::string& name, int w, int h, F value) {
    WriteFile(name + ".msk", testsupport::GreyBitmap(w, h, value));
}

}  // namespace ctest
