// Builds a whole engine on the headless backend with a virtual clock.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/clock.h"
#include "engine/shell/process.h"
#include "engine/shell/tavbase.h"
#include "platform/clock.h"
#include "platform/headless/window.h"
#include "platform/msgbox.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test program gets its own lock folder, so parallel tests do
        // not see each other as a running game.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        runtime = std::filesystem::temp_directory_path() / ("tav_rt_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::create_directories(runtime);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        game = runtime / "game";
        std::filesystem::create_directories(game / "txt");
        // A start script that keeps the game running quietly.
        std::ofstream(game / "txt" / "START.TXT") << "::START\r\nnop\r\n:again\r\nwait(1000)\r\n^jp(again)\r\n::END\r\n";
        // Every game carries the message windows' plate and cell pictures;
        // the pre-loop reports each one that is missing.
        std::filesystem::create_directories(game / "GRP");
        for (const char* part : {"namewnd1.abm", "msgcell1.bmp", "namecell1.bmp"}) WritePixelPicture(game / "GRP" / part);
        SetEngineClock(&clock);
        boxes.SetEcho(false);
        plat::SetMessageBoxes(&boxes);
        window = std::make_unique<plat::HeadlessWindow>(clock);
    }
    void TearDown() override {
        process.reset();
        window.reset();
        plat::SetMessageBoxes(nullptr);
        SetEngineClock(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(runtime, ec);
    }
    bool Start(StartupFault fault = StartupFault::None) {
        process = std::make_unique<CProcess>(window.get());
        StartupOptions o;
        o.gameFolder = game.string();
        o.fault = fault;
        return InitApplication(*process, o);
    }
    CTavBase& Core() { return *process->m_pCore; }
    // A one-pixel picture of kind 24: the 54-byte bitmap header, one pixel.
    static void WritePixelPicture(const std::filesystem::path& path) {
        unsigned char file[57] = {'B', 'M', 57, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0,
                                  0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 24, 0, 0, 0, 0, 0, 3};
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file), sizeof file);
    }
    // Turns the loop until every queued message has been handled.
    void PumpAll() {
                for (int i = 0; i < 64; ++i) Pump(*process);
    }

    std::filesystem::path runtime, game;
    plat::VirtualClock clock;
    plat::HeadlessMessageBoxes boxes;
    std::unique_ptr<plat::HeadlessWindow> window;
    std::unique_ptr<CProcess> process;
};
