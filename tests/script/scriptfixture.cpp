/*
 * Builds the surroundings of a script test and drives the engine through them. Sources are
 * converted to CP932 and written below the test's folder as text, packed files or an archive; the
 * engine is made on the first call of Engine() and then run line by line against the host double.
 * WriteArchive has to come before that first call, because the archive is handed over only when
 * the engine is made. Resetting the engine pointer gives a new engine on the same files and the
 * same host.
 */
#include "scriptfixture.h"

#include <filesystem>
#include <fstream>

#include "platform/encoding.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;

std::string Sj(std::string_view utf8) {
    std::string out;
    EXPECT_TRUE(plat::Utf8ToCp932(utf8, out)) << utf8;
    return out;
}

std::string U8(std::string_view cp932) { return plat::Cp932ToUtf8(cp932); }

namespace {

// Fills each byte from its highest bit down; the unused bits of the last byte stay 0.
class BitWriter {
public:
    void Bit(int b) {
        if (m_nBits % 8 == 0) m_Bytes.push_back(0);
        if (b) m_Bytes.back() |= static_cast<uint8_t>(0x80 >> (m_nBits % 8));
        ++m_nBits;
    }
    void Byte(uint8_t v) {
        for (int i = 7; i >= 0; --i) Bit((v >> i) & 1);
    }
    std::vector<uint8_t> m_Bytes;

private:
    size_t m_nBits = 0;
};

// Pre-order: a full tree of depth 8 whose leaves are 0 .. 255 from the left.
void WriteTree(BitWriter& w, int depth, int first) {
    // A leaf is a 0 bit and its eight value bits; an inner node is a 1 bit followed by its left
    // and right subtrees.
    if (depth == 8) {
        w.Bit(0);
        w.Byte(static_cast<uint8_t>(first));
        return;
    }
    w.Bit(1);
    // Number of leaves in the left half: 128 at depth 0, so the right subtree starts at 128, and 1
    // at depth 7.
    int half = 1 << (7 - depth);
    WriteTree(w, depth + 1, first);
    WriteTree(w, depth + 1, first + half);
}

// Expects LF only; a CR LF in the source would come out as CR CR LF.
std::string CrLf(std::string_view source) {
    std::string out;
    for (char c : source) {
        if (c == '\n') out += "\r\n";
        else out += c;
    }
    return out;
}

void WriteFile(const fs::path& path, const void* data, size_t size) {
    fs::create_directories(path.parent_path());
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Lowest byte first, into bytes that must already exist, since v is not grown.
void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(x >> (8 * i));
}

}  // namespace

// The tree takes 255 inner bits and 256 leaves of 9 bits, 2559 bits in all, so the codes start on
// the last bit of a byte and are not aligned.
std::vector<uint8_t> PackForTest(std::string_view data) {
    BitWriter w;
    WriteTree(w, 0, 0);
    for (char c : data) w.Byte(static_cast<uint8_t>(c));
    std::vector<uint8_t> out(4);
    Put32(out, 0, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), w.m_Bytes.begin(), w.m_Bytes.end());
    return out;
}

void ScriptTest::SetUp() {
    m_Folder = testsupport::TestFolder("test_script_games");
    plat::SetMessageBoxes(&boxes);
    image.assign(1 << 20, 0);
    packed.assign(1 << 20, 0);
}

void ScriptTest::TearDown() {
    engine.reset();
    plat::SetMessageBoxes(nullptr);
}

void ScriptTest::WriteText(const std::string& name, std::string_view source) {
    std::string bytes = Sj(CrLf(source));
    WriteFile(fs::path(m_Folder) / "txt" / (name + ".TXT"), bytes.data(), bytes.size());
}

void ScriptTest::WritePacked(const std::string& name, std::string_view source) {
    std::vector<uint8_t> bytes = PackForTest(Sj(CrLf(source)));
    WriteFile(fs::path(m_Folder) / "SCR" / (name + ".scr"), bytes.data(), bytes.size());
}

// Lays out the header, one record per entry, then the data. A record holds the name, the offset at
// 32 and the size at 36, so a name has at most 32 bytes. Offsets count from the end of the
// directory: entries of 10 and 20 bytes get 0 and 10.
void ScriptTest::WriteArchive(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries) {
    const size_t dir = entries.size() * CArc::kRecordSize;
    std::vector<uint8_t> file(CArc::kHeaderSize + dir);
    const uint32_t base = static_cast<uint32_t>(file.size());
    Put32(file, 4, base);
    Put32(file, 8, static_cast<uint32_t>(dir));
    uint32_t offset = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        size_t rec = CArc::kHeaderSize + i * CArc::kRecordSize;
        std::copy(entries[i].first.begin(), entries[i].first.end(), file.begin() + static_cast<long>(rec));
        Put32(file, rec + 32, offset);
        Put32(file, rec + 36, static_cast<uint32_t>(entries[i].second.size()));
        offset += static_cast<uint32_t>(entries[i].second.size());
    }
    for (const auto& e : entries) file.insert(file.end(), e.second.begin(), e.second.end());
    WriteFile(fs::path(m_Folder) / "SCR.AOS", file.data(), file.size());
    ASSERT_EQ(archive.Open(m_Folder + "/SCR.AOS", 0), 1);
    useArchive = true;
}

CScriptEngine& ScriptTest::Engine() {
    if (!engine) {
        ScriptEnvironment env;
        env.gameFolder = m_Folder;
        env.archive = useArchive ? &archive : nullptr;
        // The engine gets raw pointers into these vectors, so they must not be resized while it
        // lives.
        env.buffers = ReadBuffers{image.data(), image.size(), packed.data(), packed.size()};
        engine = std::make_unique<CScriptEngine>(host, env);
    }
    return *engine;
}

void ScriptTest::StartWith(std::string_view source) {
    WriteText("START", source);
    Engine().Start();
}

int ScriptTest::RunFrame(int limit) {
    int lines = 0;
    do {
        // Cleared before each line, so the frame goes on only if this line asks for it. At least
        // one line runs, whatever the limit.
        host.continueLines = 0;
        Engine().ExecuteLine();
        ++lines;
    } while (host.continueLines == 1 && lines < limit);
    return lines;
}

// Returns maxFrames for a script that never rests, so a test that cares must check IsIdle as well.
int ScriptTest::RunToIdle(int maxFrames) {
    int frames = 0;
    while (frames < maxFrames && !Engine().IsIdle()) {
        host.sceneWait = 0;
        RunFrame();
        ++frames;
    }
    return frames;
}

int32_t ScriptTest::Int(const char* name) {
    const NamedItem* v = Engine().Variables().FindItem(Sj(name));
    // A missing variable fails the test but does not end it; the 0 below keeps the null pointer
    // from being read.
    EXPECT_TRUE(v) << name;
    return v ? v->AsInt() : 0;
}

std::string ScriptTest::Str(const char* name) {
    const NamedItem* v = Engine().Variables().FindItem(Sj(name));
    EXPECT_TRUE(v) << name;
    return v ? U8(v->Str()) : "";
}

std::string ScriptTest::SubLabel() { return U8(Engine().CurrentSubLabel()); }
