// Shared test scaffolding: recorded message boxes, temporary game folders
// with script files (plain, packed, archived) and an engine on the host double.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/archive/arc.h"
#include "engine/script/scriptengine.h"
#include "support/fake_script_host.h"
#include "platform/msgbox.h"
#include "support/box_recorder.h"

// UTF-8 test text <-> the engine's CP932.
std::string Sj(std::string_view utf8);
std::string U8(std::string_view cp932);

// The bytes of a packed file (length word, tree, codes) for `data`: every
// byte value a leaf at depth 8, so each code is the byte itself.
std::vector<uint8_t> PackForTest(std::string_view data);

class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A game folder of the test's own. Script sources are UTF-8 with LF;
    // they are stored as CP932 with CR LF.
    std::string Folder() const { return m_Folder; }
    void WriteText(const std::string& name, std::string_view source);
    void WritePacked(const std::string& name, std::string_view source);
    // SCR.AOS holding the named entries (already packed bytes).
    void WriteArchive(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries);

    CScriptEngine& Engine();
    // Writes START.TXT and starts the engine on it.
    void StartWith(std::string_view source);
    // One frame's run of lines: until a line ends the frame (at most `limit`).
    int RunFrame(int limit = 100000);
    // Frames until the script rests, each waiting state cleared first as a
    // reader would; returns the number of frames.
    int RunToIdle(int maxFrames = 1000);

    int32_t Int(const char* name);
    std::string Str(const char* name);  // UTF-8
    std::string SubLabel();             // UTF-8

    FakeHost host;
    testsupport::BoxRecorder boxes;
    CArc archive;
    bool useArchive = false;
    std::vector<uint8_t> image, packed;
    std::unique_ptr<CScriptEngine> engine;

private:
    std::string m_Folder;
};
