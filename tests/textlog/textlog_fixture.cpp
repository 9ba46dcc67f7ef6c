/*
 * Runs log commands from small scripts against in-memory screens and captured message boxes. SetUp
 * wires the screens, loader, messages and log together; Run then writes a script and executes it
 * until something waits, while Record bypasses the script and feeds the log directly. The log and
 * messages outlive each script, so a test can configure the page first and record afterwards.
 */
#include "textlog_fixture.h"

#include <filesystem>
#include <fstream>

#include "engine/graphics/font/screenfont.h"
#include "platform/encoding.h"
#include "support/bitmap.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;

namespace logtest {

void TextLogTest::SetUp() {
    folder = testsupport::TestFolder("test_textlog_games");
    fs::create_directories(fs::path(folder) / "GRP");
    fs::create_directories(fs::path(folder) / "txt");
    plat::SetMessageBoxes(&boxLog);
    image.assign(4 << 20, 0);
    packed.assign(1 << 20, 0);
    // Holds raw pointers into both vectors, so neither may be resized while the loader is in use.
    buffers = ReadBuffers{image.data(), image.size(), packed.data(), packed.size()};
    loader = std::make_unique<CPictureLoader>(buffers, archive, folder);
    for (auto& s : screens) {
        s = CreateVirtualScreen(nullptr);
        ASSERT_NE(s, nullptr);
    }
    FillScreen(screens[0], kSceneColour);
    FillScreen(screens[1], kSceneColour);
    FillScreen(screens[2], kSceneColour);
    FillScreen(screens[3], kDisplayColour);
    // The display screen comes first here although it is last in the screens array.
    context.screens = {screens[3], screens[0], screens[1], screens[2]};
    context.pictures = loader.get();
    context.cursorX = &cursorX;
    context.cursorY = &cursorY;
    // A current window for text statements (the speaker's name).
    messages.Windows().Create(1);
    messages.Attributes().fontSize = 24;
    messages.Attributes().advance = kAdvance;
    scriptHost.words = &words;
    scriptHost.messages = &messages;
    log.RegisterCommands(scriptHost.table);
}

void TextLogTest::TearDown() {
    script.reset();
    log.Release();
    messages.Release();
    for (auto& s : screens) {
        ReleaseScreenFont(s);
        ReleaseVirtualScreen(s);
    }
    plat::SetMessageBoxes(nullptr);
}

void TextLogTest::Run(const std::string& lines) {
    ASSERT_TRUE(testsupport::ScriptStart::Write(folder, lines, "wait(100000)\n"));
    script = scriptStart.Start(scriptHost, folder);
    // Each Run replaces the script object, so the context's raw pointer must be renewed.
    context.script = script.get();
    Continue();
}

void TextLogTest::Continue() {
    // The step limit ends a script that loops without ever waiting.
    for (int n = 0; n < 100000 && words.wait == 0 && !script->IsIdle(); ++n) script->ExecuteLine();
}

// Gives 10 characters a line and (190 - 2 x 10) / (6 + 24) = 5 lines; the 99 has no effect.
void TextLogTest::Configure() { Run("wbl(1,600,190)\nwbl(2,40,20)\nwbl(4,20,10,6,0,99,10)"); }

void TextLogTest::CellPicture(const std::string& file, int w, int h, const std::vector<uint32_t>& colours) {
    testsupport::WriteCellBitmap(fs::path(folder) / "GRP" / file, w, h, colours);
}


void TextLogTest::Record(const std::string& utf8, int textMode, const std::string& voice) {
    log.Record(plat::Cp932(utf8), textMode, voice);
}

std::string TextLogTest::Text(int entry) const { return plat::Cp932ToUtf8(log.Entry(entry).m_Text); }

uint32_t TextLogTest::At(VirtualScreen* screen, int x, int y) const {
    // Rows are 1280 pixels of four bytes, blue first; (10, 2) starts at byte 10280. Coordinates
    // aren't checked.
    const uint8_t* p = screen->m_pBits + (size_t(y) * 1280 + size_t(x)) * 4;
    return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

}  // namespace logtest
