// Scaffolding of the sprite tests: a game folder with loose pictures, the
// picture loader, a sprite host double, recorded message boxes, and a real
// script engine whose scene commands reach the sprites' handlers.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/archive/arc.h"
#include "engine/graphics/picture/loader.h"
#include "engine/scene/scenecommands.h"
#include "engine/scene/sprite/scenesprites.h"
#include "platform/msgbox.h"
#include "support/fake_script_host.h"
#include "tools/common/picwriter.h"
#include "support/script_start.h"
#include "support/box_recorder.h"

using Bytes = std::vector<uint8_t>;

class SpriteHostDouble final : public ISpriteHost {
public:
    int WindowOpacity() const override { return windowOpacity; }
    bool SkipsAnimationWait() const override { return skipWait; }
    void KeepScenePicture() override { ++keeps; }
    void ShowScene() override { ++shows; }
    bool ReaderAdvanced() override { return advanceAtShow >= 0 && shows >= advanceAtShow; }
    void SaveGlobals(const NamedList&) override { ++globalSaves; }

    int windowOpacity = 70;
    bool skipWait = false;
    int advanceAtShow = -1;  // the reader "clicks" once this many scenes were shown
    int keeps = 0, shows = 0, globalSaves = 0;
};

// The script host whose scene commands run the registered handlers.
class SceneScriptHost final : public FakeHost {
public:
    void SceneCommand(int number, CScriptEngine& script) override {
        FakeHost::SceneCommand(number, script);
        table.Run(number, script);
    }
    CSceneCommandTable table;
};

// A BGRA picture of one colour.
BgraPicture Solid(int width, int height, uint32_t bgra);
// A BGRA picture whose pixel (x, y) is f(x, y).
template <class F>
BgraPicture Painted(int width, int height, F f) {
    BgraPicture p{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint32_t v = f(x, y);
            std::memcpy(&p.pixels[(size_t(y) * width + x) * 4], &v, 4);
        }
    return p;
}

Bytes File24(const BgraPicture& p);
Bytes File32(const BgraPicture& p);
Bytes FileStrip(int kind, const std::vector<BgraPicture>& frames, const std::vector<PictureSequence>& seqs);
Bytes FileParts(int width, int height, const std::vector<PartFrameSource>& frames,
                const std::vector<PictureSequence>& seqs);

// A 32-bit target of its own (plain-path blends: no vector flag).
struct Target {
    Target(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(size_t(w) * h, fill) {}
    PixelView View() {
        return PixelView{reinterpret_cast<uint8_t*>(pixels.data()), width, height, width * 4, 4, nullptr};
    }
    uint32_t& At(int x, int y) { return pixels[size_t(y) * width + x]; }
    int width, height;
    std::vector<uint32_t> pixels;  // little-endian words: 0xAARRGGBB
};

// FNV-1a of the pixels.
uint64_t Checksum(const Target& t);
// Compares two pictures by checksum; on a mismatch both are written as PNG
// next to the test's output and the first differing pixel is reported.
void ExpectSamePicture(const Target& got, const Target& want, const std::string& name);

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string Folder() const { return m_Folder; }
    // A loose picture file "GRP/<file>".
    void WritePicture(const std::string& file, const Bytes& bytes);

    CSceneSprites& Sprites();
    // Runs the script lines (UTF-8) through a real engine until it rests.
    void Run(const std::string& lines);
    CScriptEngine& Script() { return *m_pScript; }

    SpriteHostDouble host;
    SceneScriptHost scriptHost;
    testsupport::BoxRecorder boxLog;

private:
    std::string m_Folder;
    std::vector<uint8_t> m_Image, m_Packed;
    testsupport::ScriptStart m_ScriptStart;
    ReadBuffers m_Buffers;
    CArc m_Archive;  // never opened: loose files only
    std::unique_ptr<CPictureLoader> m_pLoader;
    std::unique_ptr<CSceneSprites> m_pSprites;
    std::unique_ptr<CScriptEngine> m_pScript;
};
