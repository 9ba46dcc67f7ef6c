// The bounded RIFF reader on good and damaged files, and the entry stream
// the decoders read archive entries through.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/archive/arc.h"
#include "engine/sound/entrystream.h"
#include "engine/sound/riffreader.h"
#include "sound_fixture.h"

namespace {

using soundtest::Ramp;
using soundtest::WavBytes;

// Serves a byte vector as a file, so damaged images can be parsed without touching the disk. It
// keeps its own copy of the bytes, and therefore a temporary vector may be passed in.
class MemorySource final : public IByteSource {
public:
    explicit MemorySource(std::vector<uint8_t> b) : bytes(std::move(b)) {}
    uint64_t Length() const override { return bytes.size(); }
    int64_t ReadAt(uint64_t offset, void* dst, size_t n) const override {
        // This test must come before the subtraction below, which would wrap for an offset past
        // the end. A read that crosses the end is shortened: 16 bytes at offset 440 of a 444-byte
        // file return 4.
        if (offset >= bytes.size()) return 0;
        n = std::min<size_t>(n, bytes.size() - size_t(offset));
        std::memcpy(dst, bytes.data() + offset, n);
        return int64_t(n);
    }
    std::vector<uint8_t> bytes;
};

// Writes the value with its lowest byte first, as RIFF sizes are stored: 401 becomes 91 01 00 00
// in hex. The four bytes must already exist in `b`.
void Set32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// The fixture's WAV layout: RIFF header 12, "fmt " chunk at 12 (size at
// 16, body at 20), "data" chunk at 36 (size at 40, samples from 44).
std::vector<uint8_t> Good() { return WavBytes(Ramp(22050, 2, 100)); }

// A "fmt " chunk of `size` bytes with format tag `tag` and `extra` bytes
// behind an extra-size word, then a data chunk.
std::vector<uint8_t> WithFormat(uint32_t size, uint16_t tag, uint16_t extraSize) {
    std::vector<uint8_t> fmt(size, 0);
    // Only the low byte of the tag is stored, so this helper serves tags up to 255. The next line
    // sets two channels; rate and sample size stay 0.
    fmt[0] = uint8_t(tag);
    fmt[2] = 2;
    if (size >= 18) {
        fmt[16] = uint8_t(extraSize);
        fmt[17] = uint8_t(extraSize >> 8);
    }
    std::vector<uint8_t> b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    b.resize(b.size() + 4);
    Set32(b, 16, size);
    b.insert(b.end(), fmt.begin(), fmt.end());
    // RIFF chunks start on even offsets, so an odd body gets a pad byte that its size field does
    // not count.
    if (size & 1) b.push_back(0);
    const uint8_t data[] = {'d', 'a', 't', 'a', 4, 0, 0, 0, 1, 2, 3, 4};
    b.insert(b.end(), data, data + sizeof data);
    // The RIFF size leaves out the first 8 bytes and can be set only once all chunks are in place.
    // A 20-byte fmt body gives a 52-byte file and a size of 44.
    Set32(b, 4, uint32_t(b.size() - 8));
    return b;
}

TEST(RiffReader, FindsTheFormatAndTheDataOfAPcmFile) {
    WavLayout w;
    ASSERT_EQ(ParseRiffWave(MemorySource(Good()), w), 1);
    EXPECT_EQ(w.format.tag, 1);
    EXPECT_EQ(w.format.channels, 2);
    EXPECT_EQ(w.format.rate, 22050u);
    EXPECT_EQ(w.format.bitsPerSample, 16);
    // The fmt body in the file has 16 bytes, but the record has 18, because the reader adds room
    // for the extra-size word. The 400 data bytes below are 100 frames of two 16-bit samples.
    EXPECT_EQ(w.format.record.size(), 18u);
    EXPECT_EQ(w.dataOffset, 44u);
    EXPECT_EQ(w.dataSize, 400u);
}

TEST(RiffReader, ANonPcmFormatKeepsItsExtraBytes) {
    WavLayout w;
    ASSERT_EQ(ParseRiffWave(MemorySource(WithFormat(20, 2, 2)), w), 1);
    EXPECT_EQ(w.format.tag, 2);
    EXPECT_EQ(w.format.record.size(), 20u);
}

TEST(RiffReader, RefusesDamagedFiles) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"a 14-byte fmt chunk", WithFormat(14, 1, 0)});
    // A 20-byte body has 2 bytes behind the extra-size word at 16, yet the word claims 8.
    cases.push_back({"extra bytes past the fmt chunk", WithFormat(20, 2, 8)});
    cases.push_back({"no extra-size word in a non-PCM fmt", WithFormat(16, 2, 0)});
    auto b = Good();
    Set32(b, 40, 401);
    cases.push_back({"a data chunk longer than the file", b});
    b = Good();
    // The good value is 436 for the 444-byte file; 444 would put the end at 452.
    Set32(b, 4, uint32_t(b.size()));
    cases.push_back({"a RIFF size past the end of the file", b});
    b = Good();
    // The body starts at 20, and 20 + 0xFFFFFFF0 in 32 bits wraps to 4, which would look like a
    // place inside the file. The bound must hold without that wrap.
    Set32(b, 16, 0xFFFFFFF0u);
    cases.push_back({"a fmt size that wraps", b});
    b = Good();
    std::memcpy(&b[8], "AVI ", 4);
    cases.push_back({"another form type", b});
    b = Good();
    std::memcpy(&b[36], "junk", 4);
    cases.push_back({"no data chunk", b});
    b = Good();
    b.resize(30);
    cases.push_back({"cut inside the fmt chunk", b});
    for (const Case& c : cases) {
        WavLayout w;
        EXPECT_EQ(ParseRiffWave(MemorySource(c.bytes), w), 0) << c.what;
    }
}

TEST(EntryStream, ReadsAndSeeksOnlyInsideItsEntry) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tav_entry_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // An archive with "a.ogg" (10 bytes) followed by "b.ogg" (6 bytes).
    std::vector<uint8_t> arcBytes(273, 0);
    // The directory has two records of 40 bytes: a 32-byte name, an offset and a size. It follows
    // the 273-byte header, so the entry data begin at 353, and record offsets count from there.
    const uint32_t dir80 = 80;
    for (int i = 0; i < 4; ++i) arcBytes[4 + size_t(i)] = uint8_t((273 + dir80) >> (8 * i));
    arcBytes[8] = 80;
    auto record = [&](const char* name, uint32_t off, uint32_t size) {
        char field[32] = {};
        std::strcpy(field, name);
        arcBytes.insert(arcBytes.end(), field, field + 32);
        for (int i = 0; i < 4; ++i) arcBytes.push_back(uint8_t(off >> (8 * i)));
        for (int i = 0; i < 4; ++i) arcBytes.push_back(uint8_t(size >> (8 * i)));
    };
    record("a.ogg", 0, 10);
    record("b.ogg", 10, 6);
    for (int i = 0; i < 16; ++i) arcBytes.push_back(uint8_t('A' + i));
    const std::string path = (dir / "SE.AOS").string();
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before the archive opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(arcBytes.data()), std::streamsize(arcBytes.size()));
    CArc arc;
    ASSERT_EQ(arc.Open(path, 0), 1);

    CEntryStream s;
    // The entry is stored as "a.ogg", so this also checks that lookup ignores case.
    ASSERT_TRUE(s.OpenEntry(arc, path, "A.OGG"));
    char buf[16] = {};
    ASSERT_EQ(s.Seek(-3, CEntryStream::kEnd), 0);
    EXPECT_EQ(s.Read(buf, 1, 16), 3u) << "a read near the end stops at the entry's end";
    EXPECT_EQ(std::string(buf, 3), "HIJ");
    EXPECT_EQ(s.Read(buf, 1, 16), 0u);
    EXPECT_EQ(s.Seek(0, 3), -1) << "an unknown origin";
    EXPECT_EQ(s.Seek(11, CEntryStream::kBegin), -1) << "past the end";
    EXPECT_EQ(s.Seek(-1, CEntryStream::kBegin), -1) << "before the start";
    // The three refused seeks left the position at 10, where the last read ended.
    EXPECT_EQ(s.Tell(), 10);
    ASSERT_EQ(s.Seek(4, CEntryStream::kBegin), 0);
    EXPECT_EQ(s.Read(buf, 4, 3), 1u) << "whole elements only: 6 bytes are left";
    // One 4-byte element was read from position 4, so the stream stands at 8; the 2 bytes left
    // over are not consumed.
    EXPECT_EQ(s.Tell(), 8);
    // A second stream on the same archive reads on its own.
    CEntryStream t;
    ASSERT_TRUE(t.OpenEntry(arc, path, "b.ogg"));
    EXPECT_EQ(t.Read(buf, 1, 16), 6u);
    EXPECT_EQ(std::string(buf, 6), "KLMNOP");
    EXPECT_FALSE(t.OpenEntry(arc, path, "c.ogg"));
    std::filesystem::remove_all(dir);
}

}  // namespace
