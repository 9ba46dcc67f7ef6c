// Scaffolding of the text-log tests: four screens, a message display, the
// text log with a host double, loose pictures in a game folder, recorded
// message boxes and a real script engine whose text lines reach the
// message display and whose scene commands reach the log's table.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/archive/arc.h"
#include "engine/graphics/picture/loader.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "engine/scene/message/messagedisplay.h"
#include "engine/scene/scene.h"
#include "engine/scene/scenecommands.h"
#include "engine/scene/textlog/textlog.h"
#include "engine/scene/textlog/host.h"
#include "platform/msgbox.h"
#include "support/fake_script_host.h"
#include "support/script_start.h"
#include "support/box_recorder.h"

namespace logtest {

class LogHostDouble final : public ITextLogHost {
public:
    explicit LogHostDouble(SceneWords& words) : m_Words(words) {}
    uint32_t SceneWait() const override { return m_Words.wait; }
    void SetSceneWait(uint32_t wait) override { m_Words.wait = wait; }
    void SetTitleReturnEnabled(bool enabled) override { titleReturn = enabled; }
    void ReplayVoice(std::string_view name) override { voices.emplace_back(name); }
    void RedrawScene() override { ++sceneRedraws; }
    void Present(const ScreenRect& r) override {
        presents.push_back(r);
        if (probe) probed.push_back(probe());
    }

    bool titleReturn = true;
    int sceneRedraws = 0;
    std::vector<std::string> voices;
    std::vector<ScreenRect> presents;
    // Read at every present: what the display showed then.
    std::function<uint32_t()> probe;
    std::vector<uint32_t> probed;

private:
    SceneWords& m_Words;
};

// Text lines go to the message display, scene commands to the log's table.
class LogScriptHost final : public FakeHost {
public:
    uint32_t SceneWait() const override { return words->wait; }
    void SetSceneWait(uint32_t wait) override { words->wait = wait; }
    void ShowText(const char* line) override { messages->ShowText(line); }
    void SceneCommand(int number, CScriptEngine& script) override { table.Run(number, script); }

    SceneWords* words = nullptr;
    CMessageDisplay* messages = nullptr;
    CSceneCommandTable table;
};

// The scene screen, which the log page darkens, and the display screen
// start in their own colours (references 0x00BBGGRR, read back by At() as
// 0x204060 and 0x302010).
constexpr uint32_t kSceneColour = 0x00604020;
constexpr uint32_t kDisplayColour = 0x00102030;

// The log page of Configure(): at (40, 20), 600 x 190, text from (20, 10),
// 10 characters a line, line spacing 6; font 24, so lines are 30 pixels
// apart and (190 - 2 x 10) / 30 = 5 lines make a page.
constexpr int kLogX = 40, kLogY = 20;
constexpr int kTextLeft = kLogX + 20, kTextTop = kLogY + 10;
constexpr int kLine = 30, kAdvance = 24;

class TextLogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the script (UTF-8 lines, START section) until it waits or ends.
    void Run(const std::string& lines);
    // Runs on from where the script waits, once SceneWait is 0 again.
    void Continue();
    // The standard log page by "wbl" selectors 1, 2 and 4.
    void Configure();
    // Writes GRP/<file> as a 24-bit bitmap of cells stacked vertically,
    // each `w` x `h` in its own colour (0x00RRGGBB).
    void CellPicture(const std::string& file, int w, int h, const std::vector<uint32_t>& colours);
    // Records an entry from UTF-8 text.
    void Record(const std::string& utf8, int textMode = 0, const std::string& voice = "");
    std::string Text(int entry) const;

    // Pixel of a screen as 0x00RRGGBB.
    uint32_t At(VirtualScreen* screen, int x, int y) const;
    uint32_t Display(int x, int y) const { return At(screens[3], x, y); }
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
    int32_t cursorX = -1, cursorY = -1;
    SceneContext context;
    SceneWords words;
    CMessageDisplay messages{context, words};
    LogHostDouble host{words};
    CTextLog log{context, messages, host};
    LogScriptHost scriptHost;
    std::unique_ptr<CScriptEngine> script;
};

}  // namespace logtest
