// Typing a full page of 4 lines of 30 characters through the message
// display: statement preparation, the line-break rule, one glyph per
// character (anti-aliased from the cache, or the plain output) and the
// dirty areas, at the text speed that shows a page at once.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/graphics/glyph/antifont.h"
#include "engine/graphics/font/screenfont.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "engine/core/settings.h"
#include "engine/scene/message/messagedisplay.h"
#include "engine/scene/scene.h"
#include "platform/encoding.h"

namespace {

// 120 full-width characters, in CP932.
std::string PageText() {
    // The adjacent literals join into one string without line breaks, so the breaks on the page
    // come from the display and not from this layout.
    return plat::Cp932(
        "春はあけぼの。やうやう白くなりゆく山ぎは、少しあかりて、紫だちたる雲の"
        "細くたなびきたる。夏は夜。月のころはさらなり、闇もなほ、蛍の多く飛びち"
        "がひたる。また、ただ一つ二つなど、ほのかにうち光りて行くもをかし。雨な"
        "ど降るもをかし。秋は夕暮れ。夕日のさして山の端いと近うなりたるに、烏の");
}

// Builds a message window of 4 lines of 30 characters with the settings, screens and font it
// needs. The font is installed by address, so the destructor uninstalls it before the member goes
// away.
struct Page {
    explicit Page(bool smooth) : font(&mmx) {
        font.InitAntiFont();
        InstallAntiFont(&font);
        for (VirtualScreen*& s : screens) s = CreateVirtualScreen(&mmx);
        settings.Current().messageSpeed = 3;
        settings.Current().smoothText = smooth ? 1 : 0;
        context.screens = {screens[3], screens[0], screens[1], screens[2]};
        context.settings = &settings;
        context.mmxAvailable = &mmx;
        display.RebuildFont();
        display.Windows().Create(1);
        // The reference edits the current window in place, so Create must come first; the cursor
        // is homed once the origin is set.
        MessageWindow& w = *display.CurrentWindow();
        w.m_nX = 40;
        w.m_nY = 480;
        w.m_nWidth = 1200;
        w.m_nHeight = 200;
        w.m_nOriginX = 20;
        w.m_nOriginY = 20;
        w.m_nMaxChars = 30;
        w.m_nMaxLines = 4;
        w.m_cLineSpacing = 6;
        w.m_cShow = kWindowShown;
        w.HomeCursor();
    }
    ~Page() {
        display.Release();
        InstallAntiFont(nullptr);
        // Each screen's font is released while the screen pointer that identifies it is still
        // valid.
        for (VirtualScreen* s : screens) {
            ReleaseScreenFont(s);
            ReleaseVirtualScreen(s);
        }
    }
    // Declaration order matters: mmx precedes the font that takes its address, and context and
    // words precede display. The context is still unfilled when display is constructed; the
    // constructor body fills it before the first call on display.
    int mmx = 1;
    CAntiFont font;
    VirtualScreen* screens[4] = {};
    CSettings settings;
    SceneContext context;
    SceneWords words;
    CMessageDisplay display{context, words};
};

void BM_TypePage(benchmark::State& state) {
    Page page(state.range(0) != 0);
    const std::string text = PageText();
    for (auto _ : state) {
        page.words.displayMode = kDisplayTyping;
        page.display.ShowText(text.c_str());
        page.display.TextStep();
        // A single TextStep must bring the page to its prompt, otherwise the time would cover only
        // part of a page. The lines after this put wait, text and cursor back so each pass starts
        // alike.
        if (page.words.wait != kWaitLinePrompt) state.SkipWithError("the page did not end at its prompt");
        page.words.wait = kWaitRunning;
        page.display.ClearPageText();
        page.display.CurrentWindow()->HomeCursor();
    }
    // 120 is the window's capacity, 4 x 30, not a count taken from the string.
    state.SetItemsProcessed(state.iterations() * 120);
}
BENCHMARK(BM_TypePage)->ArgName("smooth")->Arg(1)->Arg(0);

}  // namespace
