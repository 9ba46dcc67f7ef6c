/*
 * Builds the picture files the sprite tests load, compares drawn targets, and sets up a game
 * folder with loader, sprites and script engine around each test. Picture bytes go from a writer
 * through WritePicture into the GRP folder, where the loader finds them. The sprites are created
 * on first use and register their handlers in the script host's table, which is why Run asks for
 * them before it starts a script. Teardown releases the script first, then the sprites.
 */
#include "sprite_fixture.h"

#include <filesystem>
#include <fstream>

#include "platform/encoding.h"
#include "platform/png.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;

BgraPicture Solid(int width, int height, uint32_t bgra) {
    return Painted(width, height, [bgra](int, int) { return bgra; });
}

namespace {

Bytes Checked(bool ok, Bytes out, const std::string& error) {
    // A failed writer marks the test as failed, but the bytes are still returned, so the caller
    // carries on with whatever was written.
    EXPECT_TRUE(ok) << error;
    return out;
}

}  // namespace

Bytes File24(const BgraPicture& p) {
    Bytes out;
    std::string error;
    // The writer runs in its own statement because the order of argument evaluation is
    // unspecified: inside the call to Checked, out could be copied before it is filled.
    bool ok = WritePicture24(p, out, error);
    return Checked(ok, out, error);
}

Bytes File32(const BgraPicture& p) {
    Bytes out;
    std::string error;
    bool ok = WritePicture32(p, out, error);
    return Checked(ok, out, error);
}

Bytes FileStrip(int kind, const std::vector<BgraPicture>& frames, const std::vector<PictureSequence>& seqs) {
    Bytes out;
    std::string error;
    bool ok = WriteFrameStrip(kind, frames, seqs, out, error);
    return Checked(ok, out, error);
}

Bytes FileParts(int width, int height, const std::vector<PartFrameSource>& frames,
                const std::vector<PictureSequence>& seqs) {
    Bytes out;
    std::string error;
    bool ok = WritePartAnimation(width, height, frames, seqs, out, error);
    return Checked(ok, out, error);
}

uint64_t Checksum(const Target& t) {
    uint64_t h = 1469598103934665603ull;
    for (uint32_t px : t.pixels)
        for (int i = 0; i < 4; ++i) {
            // Bytes are taken by shifting, low byte first, so the sum does not depend on the
            // machine's byte order. The size is not hashed and has to be compared separately.
            h ^= (px >> (8 * i)) & 0xFF;
            h *= 1099511628211ull;
        }
    return h;
}

void ExpectSamePicture(const Target& got, const Target& want, const std::string& name) {
    // A size mismatch ends only this function; the calling test goes on.
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    if (Checksum(got) == Checksum(want)) return;
    for (size_t i = 0; i < got.pixels.size(); ++i) {
        if (got.pixels[i] != want.pixels[i]) {
            ADD_FAILURE() << name << ": first difference at (" << i % got.width << ", " << i / got.width
                          << "): got " << std::hex << got.pixels[i] << " want " << want.pixels[i];
            break;
        }
    }
    const fs::path dir = fs::path(TAV_BINARY_DIR) / "test_sprite_output";
    fs::create_directories(dir);
    // name becomes part of a file name, and two mismatches under one name overwrite each other's
    // pictures.
    plat::WritePng((dir / (name + "_got.png")).string(), reinterpret_cast<const uint8_t*>(got.pixels.data()),
                   got.width, got.height, got.width * 4);
    plat::WritePng((dir / (name + "_want.png")).string(), reinterpret_cast<const uint8_t*>(want.pixels.data()),
                   want.width, want.height, want.width * 4);
}

void SpriteTest::SetUp() {
    m_Folder = testsupport::TestFolder("test_sprite_games");
    fs::create_directories(fs::path(m_Folder) / "GRP");
    plat::SetMessageBoxes(&boxLog);
    // Both buffers get their full size before m_Buffers takes their addresses; resizing them later
    // would leave those pointers dangling.
    m_Image.assign(8 << 20, 0);
    m_Packed.assign(1 << 20, 0);
    m_Buffers = ReadBuffers{m_Image.data(), m_Image.size(), m_Packed.data(), m_Packed.size()};
    m_pLoader = std::make_unique<CPictureLoader>(m_Buffers, m_Archive, m_Folder);
}

void SpriteTest::TearDown() {
    m_pScript.reset();
    m_pSprites.reset();
    // The recorder is a member of the fixture, so its pointer must be withdrawn before the fixture
    // is destroyed.
    plat::SetMessageBoxes(nullptr);
}

void SpriteTest::WritePicture(const std::string& file, const Bytes& bytes) {
    std::ofstream f(fs::path(m_Folder) / "GRP" / file, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

CSceneSprites& SpriteTest::Sprites() {
    if (!m_pSprites) {
        m_pSprites = std::make_unique<CSceneSprites>(*m_pLoader, m_Folder, host);
        // Done once, together with the creation, so repeated calls do not register the handlers
        // again.
        m_pSprites->RegisterCommands(scriptHost.table);
    }
    return *m_pSprites;
}

void SpriteTest::Run(const std::string& lines) {
    Sprites();
    ASSERT_TRUE(testsupport::ScriptStart::Write(m_Folder, lines));
    m_pScript = m_ScriptStart.Start(scriptHost, m_Folder);
    // The limit ends a script that never comes to rest; reaching it is not reported here.
    for (int frames = 0; frames < 1000 && !m_pScript->IsIdle(); ++frames) {
        // Cleared before each frame so that a wait set by a scene command does not hold up the
        // script.
        scriptHost.sceneWait = 0;
        int n = 0;
        do {
            // Reset before each line, so the loop goes on only if that line itself asked to
            // continue in the same frame; n stops an endless chain.
            scriptHost.continueLines = 0;
            m_pScript->ExecuteLine();
        } while (scriptHost.continueLines == 1 && ++n < 100000);
    }
}

