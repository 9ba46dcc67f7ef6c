// Text statements on arbitrary script bytes: preparation (escapes, name
// tags, variables), then typing the whole statement into a small window
// with the line-break rule, in the page-at-once and skip modes, and the
// redraw of the page text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/graphics/screen/virtualscreen.h"
#include "engine/core/settings.h"
#include "engine/scene/message/messagedisplay.h"
#include "engine/scene/scene.h"

namespace {

struct Stage {
    Stage() {
        for (VirtualScreen*& s : screens) s = CreateVirtualScreen(nullptr);
        context.screens = {screens[3], screens[0], screens[1], screens[2]};
        context.settings = &settings;
        settings.Current().smoothText = 0;
    }
    VirtualScreen* screens[4] = {};
    CSettings settings;
    SceneContext context;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Stage stage;
    if (size < 2) return 0;
    const std::string line(reinterpret_cast<const char*>(data + 2), size - 2);

    SceneWords words;
    words.textMode = data[0] % 3;
    words.displayMode = (data[1] & 1) ? kDisplaySkipToggled : kDisplayTyping;
    CMessageDisplay display(stage.context, words);
    display.Windows().Create(1);
    MessageWindow& w = *display.CurrentWindow();
    w.m_nX = static_cast<int16_t>(data[0] * 5 - 100);
    w.m_nY = static_cast<int16_t>(data[1] * 3);
    w.m_nWidth = 600;
    w.m_nHeight = 200;
    w.m_nMaxChars = static_cast<uint8_t>(data[1] % 40);
    w.m_nMaxLines = static_cast<uint8_t>(data[0] % 6);
    w.m_cShow = kWindowShown;
    w.HomeCursor();

    display.ShowText(line.c_str());
    if (display.Statement().text.size() > kStatementMax) __builtin_trap();
    for (int step = 0; display.Typing() && step < 4; ++step) {
        display.TextStep();
        // Past a "\p" prompt the typing goes on, as after the reader's click.
        if (words.wait == kWaitLinePrompt) display.ClearLinePrompt();
        display.ResumeTyping();
    }
    display.DrawWindowWithText(w, false);
    if (display.PageText().size() > kPageTextMax) __builtin_trap();
    return 0;
}
