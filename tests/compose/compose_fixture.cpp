/*
 * Builds the surroundings of a composition test and compares the resulting screens pixel for
 * pixel. SetUp installs the virtual clock and the message box recorder, creates the four screens
 * and wires a composer to the drawing doubles; TearDown takes this apart again. A test drives the
 * composer directly, through script lines given to Run, or through ticks that move the clock by
 * hand. The doubles log their calls and paint plain blocks, so both order and pixels can be
 * checked.
 */
#include "compose_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/clock.h"
#include "platform/encoding.h"
#include "platform/png.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;

namespace ctest {

Picture Pattern(int seed) {
    Picture p;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // Each channel wraps at 256. With seed 1, pixel (10, 4) gets blue 30 + 71 = 101, green
            // 20 + 29 = 49 and red 14 + 113 = 127, which makes the word 0xFF7F3165.
            const uint32_t b = uint32_t(x * 3 + seed * 71) & 0xFF;
            const uint32_t g = uint32_t(y * 5 + seed * 29) & 0xFF;
            const uint32_t r = uint32_t((x ^ y) + seed * 113) & 0xFF;
            p.At(x, y) = 0xFF000000u | r << 16 | g << 8 | b;
        }
    return p;
}

Picture ScreenCopy(const VirtualScreen* screen) {
    Picture p;
    // A single copy takes the whole picture, so the screen's rows must lie packed at 1280 x 4
    // bytes without padding.
    std::memcpy(p.pixels.data(), screen->m_pBits, size_t(kW) * kH * 4);
    return p;
}

void ExpectScreen(const VirtualScreen* screen, const Picture& want, const std::string& name) {
    const Picture got = ScreenCopy(screen);
    if (got.pixels == want.pixels) return;
    for (size_t i = 0; i < got.pixels.size(); ++i) {
        if (got.pixels[i] != want.pixels[i]) {
            ADD_FAILURE() << name << ": first difference at (" << i % kW << ", " << i / kW << "): got " << std::hex
                          << got.pixels[i] << " want " << want.pixels[i];
            break;
        }
    }
    const fs::path dir = fs::path(TAV_BINARY_DIR) / "test_compose_output";
    fs::create_directories(dir);
    plat::WritePng((dir / (name + "_got.png")).string(), reinterpret_cast<const uint8_t*>(got.pixels.data()), kW, kH,
                   kW * 4);
    plat::WritePng((dir / (name + "_want.png")).string(), reinterpret_cast<const uint8_t*>(want.pixels.data()), kW,
                   kH, kW * 4);
}

namespace {

void Paint(const PixelView& target, const Block& b) {
    const int x0 = std::max(0, b.x), y0 = std::max(0, b.y);
    // The right and bottom edges are exclusive. A block at x = -5 with width 20 fills columns 0 to
    // 14, and one wholly outside leaves the loops empty.
    const int x1 = std::min(target.width, b.x + b.w), y1 = std::min(target.height, b.y + b.h);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) std::memcpy(target.pixels + ptrdiff_t(y) * target.pitch + x * 4, &b.colour, 4);
}

}  // namespace

void PaintedLayers::DrawBackground(const PixelView& work) {
    calls.push_back("bg");
    CopyRect(work, background->View(), 0, 0, kW, kH, 0, 0);
}

void PaintedLayers::DrawNormalSprites(const PixelView& work) {
    calls.push_back("normal");
    for (const Block& b : normal) Paint(work, b);
}

void PaintedLayers::DrawSystemSprites(const PixelView& scene) {
    calls.push_back("system");
    for (const Block& b : system) Paint(scene, b);
}

void RecordingButtons::DrawButtons(const PixelView& scene) {
    calls.push_back("draw");
    Paint(scene, button);
}

void ComposeTest::SetUp() {
    m_Folder = testsupport::TestFolder("test_compose_games");
    fs::create_directories(fs::path(m_Folder) / "GRP");
    plat::SetMessageBoxes(&boxLog);
    clock.Advance(100000);
    SetEngineClock(&clock);

    VirtualScreen** screens[] = {&m_Screens.display, &m_Screens.base, &m_Screens.scene, &m_Screens.work};
    for (VirtualScreen** s : screens) {
        *s = CreateVirtualScreen(nullptr);
        ASSERT_NE(*s, nullptr);
    }
    m_Image.assign(8 << 20, 0);
    m_Packed.assign(1 << 20, 0);
    // These are raw pointers into the two vectors, which must not be resized from here on.
    m_Buffers = ReadBuffers{m_Image.data(), m_Image.size(), m_Packed.data(), m_Packed.size()};
    m_pLoader = std::make_unique<CPictureLoader>(m_Buffers, m_Archive, m_Folder);
    m_pComposer = std::make_unique<CSceneComposer>(m_Screens, *m_pLoader, host);
    m_pComposer->SetLayers(&layers);
    m_pComposer->SetWindows(&windows);
    m_pComposer->SetButtons(&buttons);
    m_pComposer->RegisterCommands(host.table);
}

void ComposeTest::TearDown() {
    // The script's commands reach the composer and the composer draws on the screens, so they go
    // in that order, before the screens are released.
    m_pScript.reset();
    m_pComposer.reset();
    for (VirtualScreen* s : {m_Screens.display, m_Screens.base, m_Screens.scene, m_Screens.work})
        if (s) ReleaseVirtualScreen(s);
    SetEngineClock(nullptr);
    plat::SetMessageBoxes(nullptr);
}

void ComposeTest::WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream f(fs::path(m_Folder) / "GRP" / name, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void ComposeTest::Run(const std::string& lines, uint32_t runWhile) {
    ASSERT_TRUE(testsupport::ScriptStart::Write(m_Folder, lines));
    m_pScript = m_ScriptStart.Start(host, m_Folder);
    // Nothing runs if sceneWait already differs from runWhile, so a wait left by an earlier Run
    // must have ended first. The cap of 10000 lines stops a script that loops without waiting.
    for (int n = 0; n < 10000 && !m_pScript->IsIdle() && host.sceneWait == runWhile; ++n) m_pScript->ExecuteLine();
}

void ComposeTest::TickAfter(uint32_t ms) {
    clock.Advance(ms);
    m_pComposer->Tick();
}

int ComposeTest::TickUntilDone(int limit) {
    int ticks = 0;
    while (m_pComposer->Queue().RunningKind() != kEffectNone && ticks < limit) {
        TickAfter(33);
        ++ticks;
    }
    return ticks;
}

void ComposeTest::ShowOldThenSet(Picture& old, Picture& next) {
    layers.background = &old;
    // The screens keep the old picture because nothing is composed after the switch below. Both
    // pictures are held by pointer and must outlive their use.
    m_pComposer->ComposeScene(false);
    layers.background = &next;
}

}  // namespace ctest
