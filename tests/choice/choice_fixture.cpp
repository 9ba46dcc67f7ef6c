/*
 * Builds the surroundings in which the choice tests run scripts, and reads back the pixels they
 * leave. SetUp wires pictures, four screens, one message window and the command table together;
 * Run then starts a new engine on the given lines, and Continue steps it. The shared scene words
 * connect the two sides: a command that sets the wait there stops the stepping until a test clears
 * it.
 */
#include "choice_fixture.h"

#include <filesystem>
#include <fstream>

#include "platform/encoding.h"
#include "support/bitmap.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;

void ChoiceTest::SetUp() {
    folder = testsupport::TestFolder("test_choice_games");
    fs::create_directories(fs::path(folder) / "GRP");
    fs::create_directories(fs::path(folder) / "txt");
    plat::SetMessageBoxes(&boxLog);
    image.assign(4 << 20, 0);
    packed.assign(1 << 20, 0);
    // Holds bare pointers into both vectors, so they must not be resized afterwards.
    buffers = ReadBuffers{image.data(), image.size(), packed.data(), packed.size()};
    loader = std::make_unique<CPictureLoader>(buffers, archive, folder);
    for (auto& s : screens) {
        s = CreateVirtualScreen(nullptr);
        ASSERT_NE(s, nullptr);
        FillScreen(s, kSceneColour);
    }
    context.screens = {screens[3], screens[0], screens[1], screens[2]};
    context.pictures = loader.get();
    context.cursorX = &cursorX;
    context.cursorY = &cursorY;
    // One window at (100, 400), 20 characters a line, font 24, line
    // spacing 6, the text cursor at (40, 30).
    messages.Windows().Create(1);
    messages.Windows().SetCurrent(0);
    MessageWindow& w = Window();
    w.m_nX = kWindowX;
    w.m_nY = kWindowY;
    w.m_nWidth = 600;
    w.m_nHeight = 300;
    w.m_nMaxChars = 20;
    w.m_nMaxLines = 8;
    w.m_cLineSpacing = 6;
    w.m_nOriginX = 40;
    w.m_nOriginY = 30;
    w.HomeCursor();
    w.m_cShow = kWindowShown;
    messages.Attributes().fontSize = 24;
    messages.Attributes().advance = 24;
    scriptHost.words = &words;
    scriptHost.choices = &choices;
    choices.RegisterCommands(scriptHost.table);
}

void ChoiceTest::TearDown() {
    script.reset();
    messages.Release();
    for (auto& s : screens) ReleaseVirtualScreen(s);
    // boxLog dies with the fixture, so it must not stay registered.
    plat::SetMessageBoxes(nullptr);
}

void ChoiceTest::Run(const std::string& lines) {
    ASSERT_TRUE(testsupport::ScriptStart::Write(folder, lines, "wait(100000)\n"));
    script = scriptStart.Start(scriptHost, folder);
    context.script = script.get();
    Continue();
}

void ChoiceTest::Continue() {
    // The line limit keeps a script that neither waits nor ends from hanging the test.
    for (int n = 0; n < 100000 && words.wait == 0 && !script->IsIdle(); ++n) script->ExecuteLine();
}

void ChoiceTest::CellPicture(const std::string& file, int w, int h, const std::vector<uint32_t>& colours) {
    testsupport::WriteCellBitmap(fs::path(folder) / "GRP" / file, w, h, colours);
}


uint32_t ChoiceTest::At(VirtualScreen* screen, int x, int y) const {
    // Rows are 1280 pixels of four bytes, blue first. Nothing checks the range, so x and y must
    // lie on the screen.
    const uint8_t* p = screen->m_pBits + (size_t(y) * 1280 + size_t(x)) * 4;
    return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}
