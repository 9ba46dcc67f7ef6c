// imgtool as game makers run it: PNG in, engine picture out, decoded by
// the engine to the same pixels.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/archive/huffman.h"
#include "engine/graphics/picture/imageslot.h"
#include "engine/graphics/picture/screenimage.h"
#include "engine/core/heap.h"
#include "fixtures.h"
#include "support/bitmap.h"

namespace {

#ifdef IMGTOOL_PATH
const std::filesystem::path kTool = IMGTOOL_PATH;
#else
// Without IMGTOOL_PATH the path stays empty, and the fixture's SetUp skips its tests.
const std::filesystem::path kTool;
#endif

// libpng's simplified API wants the struct zeroed and the version set before the call. The stride
// of 0 means rows with no gaps, as BgraPicture holds them. ASSERT leaves only this helper, so the
// calling test runs on after a failure.
void WritePngFile(const std::filesystem::path& path, const BgraPicture& p) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(p.width);
    image.height = png_uint_32(p.height);
    image.format = PNG_FORMAT_BGRA;
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, p.pixels.data(), 0, nullptr));
}

// Reading takes two calls: the first fills in the size from the header, the second writes the
// pixels. The format has to be set between them and before PNG_IMAGE_SIZE, which works out the
// buffer size from it. EXPECT is used since ASSERT cannot stand in a function that returns a
// value.
BgraPicture ReadPngFile(const std::filesystem::path& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    BgraPicture p;
    EXPECT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    image.format = PNG_FORMAT_BGRA;
    p.width = int(image.width);
    p.height = int(image.height);
    p.pixels.resize(PNG_IMAGE_SIZE(image));
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, p.pixels.data(), 0, nullptr));
    return p;
}

Bytes ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int RunTool(const std::string& args) {
    std::string command = kTool.string() + " " + args + " 2>/dev/null";
    int status = std::system(command.c_str());
    // A tool ended by a signal gives -1, so a crash is not taken for the exit status 1 that the
    // error tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the tool and keeps what it printed on standard error.
int RunToolCapturing(const std::string& args, const std::filesystem::path& err, std::string& text) {
    std::string command = kTool.string() + " " + args + " 2>" + err.string();
    int status = std::system(command.c_str());
    std::ifstream in(err);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

uint32_t Crc32(const uint8_t* p, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // 0u - (c & 1) is all ones when the low bit is set and 0 otherwise, so the polynomial is
        // mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

// PNG stores numbers high byte first: 60000, or 0xEA60, goes out as 00 00 EA 60.
void PutBe32(Bytes& out, uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(uint8_t(v >> (8 * i)));
}

void Chunk(Bytes& out, const char* type, const Bytes& data) {
    PutBe32(out, uint32_t(data.size()));
    // The length counts the data alone, while the CRC covers the type and the data but not the
    // length; start is therefore taken after the length is written.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBe32(out, Crc32(out.data() + start, out.size() - start));
}

// A PNG whose header announces width x height RGB pixels and whose data is
// a few bytes: a reader that sizes its buffer from the header alone asks
// for gigabytes.
Bytes HugePngHeader(uint32_t width, uint32_t height) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    PutBe32(ihdr, width);
    PutBe32(ihdr, height);
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    Chunk(out, "IHDR", ihdr);
    Chunk(out, "IDAT", {0x78, 0x01, 0x01, 0x00, 0x00});
    Chunk(out, "IEND", {});
    return out;
}

// A part animation (kind 2) of `frames` frames of 1 x 1 whose header
// claims a width x height picture: the cells of its decoded strip come from
// the header alone (7000 x 7000 x 4 bytes each, for a file of 700 bytes).
Bytes HugePartHeader(int32_t width, int32_t height, int frames) {
    // One 4-byte offset per frame starts at 66, then come the 6-byte sequence table and the frame
    // records. For 24 frames table is 162 and first is 168; with 24 records of 22 bytes the file
    // ends at 696.
    const size_t table = 66 + 4 * size_t(frames), first = table + 6;
    Bytes f(first, 0);
    // Low byte first, as BMP stores numbers and unlike PutBe32. It writes in place, so f has to
    // reach at + 4 already.
    auto put32 = [&f](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) f[at + i] = uint8_t(v >> (8 * i));
    };
    f[0] = 'B';
    f[1] = 'M';
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(width));
    put32(22, uint32_t(-height));
    f[28] = 2;
    f[56] = 1;  // one sequence
    f[58] = uint8_t(frames);
    put32(62, 6);  // the table: one sequence holding frame 0
    f[table + 2] = 1;
    for (int k = 0; k < frames; ++k) {
        // Taken before the record is appended, so f.size() is where the record will start: 168 for
        // frame 0 and 190 for frame 1 when there are 24 frames.
        put32(66 + 4 * size_t(k), uint32_t(f.size()));
        Bytes rec(17, 0);
        rec[8] = 1;
        rec[12] = 1;
        f.insert(f.end(), rec.begin(), rec.end());
        f.insert(f.end(), {255, 3, 1, 2, 3});
    }
    return f;
}

class Imgtool : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so no body sees an unset m_Dir.
        // The folder is asked for by the test's name, which keeps the output files of the tests
        // apart.
        if (kTool.empty() || !std::filesystem::exists(kTool)) GTEST_SKIP() << "imgtool is not built";
        m_Dir = ScratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    std::string Path(const std::string& name) const { return (m_Dir / name).string(); }
    std::filesystem::path m_Dir;
};

}  // namespace

// Each kind is encoded by the tool, then decoded by DecodeImageSlot, by DecodeScreenImage and by
// the tool itself. For -8 the way back to PNG only has to succeed; its pixels are not compared.
TEST_F(Imgtool, EncodeThenEngineDecodeGivesTheSamePixels) {
    BgraPicture opaque = TestPicture(30, 9, 1, 0);
    BgraPicture mixed = TestPicture(30, 9, 2, 1);
    WritePngFile(m_Dir / "opaque.png", opaque);
    WritePngFile(m_Dir / "mixed.png", mixed);
    // A picture of few colours so that kinds 8 and -8 are exact.
    BgraPicture few = mixed;
    for (size_t i = 0; i < few.pixels.size(); i += 4) {
        // Four levels of blue and of green and two of red leave at most 32 colours, which fit a
        // palette of 256. The alpha byte is not touched.
        few.pixels[i] &= 0xC0;
        few.pixels[i + 1] &= 0xC0;
        few.pixels[i + 2] &= 0x80;
    }
    WritePngFile(m_Dir / "few.png", few);

    struct Case {
        const char* png;
        const char* kind;
        BgraPicture expected;
    };
    BgraPicture fewOpaque = few;
    // Kind 8 is expected back with alpha 255 throughout, while kind -8 keeps the alpha of few in
    // its mask.
    for (size_t i = 3; i < fewOpaque.pixels.size(); i += 4) fewOpaque.pixels[i] = 255;
    std::vector<Case> cases = {
        {"opaque.png", "24", opaque},
        {"mixed.png", "32", AsCoded(mixed)},
        {"few.png", "8", fewOpaque},
        {"few.png", "-8", few},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::string out = Path(std::string("out") + c.kind + ".abm");
        ASSERT_EQ(RunTool("encode " + Path(c.png) + " " + out + " --kind " + c.kind), 0);
        Bytes file = ReadAll(out);
        OwnedSlot s;
        // With expand set, kind 8 comes out as four bytes a pixel and can be compared like 24 and
        // 32.
        ASSERT_EQ(DecodeImageSlot(s.slot, file.data(), file.size(), "x", 0, true), kSlotDecoded);
        ScreenImage image;
        auto* block = static_cast<uint8_t*>(EngineAlloc(file.size()));
        std::memcpy(block, file.data(), file.size());
        ASSERT_EQ(DecodeScreenImage(image, block, file.size(), "x"), 1);
        BgraPicture screen = FromPixels(image.m_Buffer.m_pPixels, 30, 9);
        if (std::string(c.kind) == "-8") {
            // Transparent pixels show palette entry 0 with alpha 0.
            for (size_t i = 0; i < screen.pixels.size(); i += 4) {
                if (screen.pixels[i + 3] == 0) std::memset(&screen.pixels[i], 0, 4);
            }
            BgraPicture expect = AsCoded(c.expected);
            EXPECT_EQ(screen.pixels, expect.pixels);
            // 270 is 30 x 9, one mask byte a pixel, held against every fourth byte of few, its
            // alpha.
            EXPECT_EQ(Bytes(s.slot.m_pcMask, s.slot.m_pcMask + 270), [&] {
                Bytes m;
                for (size_t i = 3; i < few.pixels.size(); i += 4) m.push_back(few.pixels[i]);
                return m;
            }());
        } else {
            EXPECT_EQ(FromPixels(s.slot.m_pcPix, 30, 9).pixels, c.expected.pixels);
            EXPECT_EQ(screen.pixels, c.expected.pixels);
        }
        // And back to PNG.
        ASSERT_EQ(RunTool("decode " + out + " " + Path("back.png")), 0);
        BgraPicture back = ReadPngFile(m_Dir / "back.png");
        if (std::string(c.kind) != "-8") {
            EXPECT_EQ(back.pixels, c.expected.pixels);
        }
    }
}

TEST_F(Imgtool, AnimationsAndPacking) {
    WritePngFile(m_Dir / "f0.png", TestPicture(6, 4, 1, 0));
    WritePngFile(m_Dir / "f1.png", TestPicture(6, 4, 2, 1));
    WritePngFile(m_Dir / "eye.png", TestPicture(2, 1, 3, 0));
    // Frame numbers follow the order of the files, and voice: stands for mode 2, as checked below.
    ASSERT_EQ(RunTool("anim " + Path("s.abm") + " --kind 3 " + Path("f0.png") + " " + Path("f1.png") +
                  " --seq 0,1,1 --seq voice:1"),
              0);
    Bytes strip = ReadAll(Path("s.abm"));
    OwnedSlot s;
    ASSERT_EQ(DecodeImageSlot(s.slot, strip.data(), strip.size(), "s", 0, false), kSlotDecoded);
    EXPECT_EQ(s.slot.m_wFrames, 2);
    SequenceView seq;
    ASSERT_TRUE(SlotSequence(s.slot, 1, seq));
    EXPECT_EQ(seq.mode, 2);
    // 6 * 4 * 4 is 96 bytes, one whole frame, so this is the second one.
    EXPECT_EQ(FromPixels(s.slot.m_pcPix + 6 * 4 * 4, 6, 4).pixels, AsCoded(TestPicture(6, 4, 2, 1)).pixels);

    // The option --part 1:2,1: puts eye.png in group 1 at x 2, y 1. Part frames are numbered after
    // the base frames, so blink:0,1 lists f0.png and then eye.png.
    ASSERT_EQ(RunTool("anim " + Path("p.abm") + " --kind 2 " + Path("f0.png") + " --part 1:2,1:" + Path("eye.png") +
                  " --seq 0 --seq blink:0,1"),
              0);
    Bytes parts = ReadAll(Path("p.abm"));
    ASSERT_EQ(DecodeImageSlot(s.slot, parts.data(), parts.size(), "p", 0, false), kSlotDecoded);
    ASSERT_EQ(s.slot.m_Parts.nGroups, 2);
    EXPECT_EQ(s.slot.m_Parts.pGroups[1].nX, 2);

    ASSERT_EQ(RunTool("pack " + Path("p.abm") + " " + Path("p.cmp")), 0);
    Bytes packed = ReadAll(Path("p.cmp"));
    Bytes unpacked(parts.size());
    EXPECT_EQ(UnpackHuffman(packed.data(), packed.size(), unpacked.data(), unpacked.size()), int64_t(parts.size()));
    EXPECT_EQ(unpacked, parts);
    // The decode command is given the packed file and has to unpack it by itself.
    ASSERT_EQ(RunTool("decode " + Path("p.cmp") + " " + Path("p.png")), 0);
    EXPECT_EQ(ReadPngFile(m_Dir / "p.png").height, 8);  // one 6 x 4 cell per frame
}

// b.png is one pixel wider than a.png, so the two cannot share a strip. Exactly 1 is asked for,
// not just any status but 0, so a crash fails the test too.
TEST_F(Imgtool, ErrorsExitWithStatusOne) {
    WritePngFile(m_Dir / "a.png", TestPicture(4, 4, 1, 0));
    WritePngFile(m_Dir / "b.png", TestPicture(5, 4, 1, 0));
    std::vector<std::string> bad = {
        "",
        "frobnicate",
        "encode " + Path("a.png") + " " + Path("o") + " --kind 16",
        "encode " + Path("missing.png") + " " + Path("o") + " --kind 24",
        "encode " + Path("a.png") + " --kind 24",
        "anim " + Path("o") + " --kind 1 " + Path("a.png") + " " + Path("b.png") + " --seq 0,1",  // sizes differ
        "anim " + Path("o") + " --kind 3 " + Path("a.png") + " --seq 0,5",                       // no frame 5
        "anim " + Path("o") + " --kind 2 " + Path("a.png") + " --part 2:0,0:" + Path("b.png") + " --seq 0",
        "anim " + Path("o") + " --kind 2 " + Path("a.png") + " --seq 0 --seq 0",  // more sequences than groups
        "pack " + Path("missing") + " " + Path("o"),
        "decode " + Path("a.png") + " " + Path("o.png"),  // a PNG is no engine picture
    };
    for (const std::string& args : bad) EXPECT_EQ(RunTool(args), 1) << args;
}

TEST_F(Imgtool, HostileInputsAreRefusedWithAReason) {
    testsupport::WriteFileBytes(m_Dir / "huge.png", HugePngHeader(60000, 60000));
    // Each cell would take 7000 x 7000 x 4 bytes, 196 MB, and the 24 cells about 4.7 GB. A tool
    // that went by the header would ask for all that on behalf of a file below 1 KB.
    testsupport::WriteFileBytes(m_Dir / "huge.abm", HugePartHeader(7000, 7000, 24));
    testsupport::WriteFileBytes(m_Dir / "empty.abm", {});
    std::filesystem::create_directories(m_Dir / "folder");
    const std::string folder = Path("folder");
    struct Case {
        std::string args, message;
    } cases[] = {
        {"encode " + Path("huge.png") + " " + Path("o") + " --kind 24",
         Path("huge.png") + ": 60000 x 60000 is larger than the engine's largest picture"},
        {"decode " + Path("huge.abm") + " " + Path("o.png"), Path("huge.abm") + ": damaged part animation"},
        {"decode " + Path("empty.abm") + " " + Path("o.png"), Path("empty.abm") + ": the file is empty"},
        {"decode " + folder + " " + Path("o.png"), folder + ": is a folder, not a file"},
        {"pack " + folder + " " + Path("o"), folder + ": is a folder, not a file"},
        {"pack " + Path("empty.abm") + " " + folder, folder + ": cannot write: is a folder"},
    };
    const std::filesystem::path err = m_Dir / "err.txt";
    for (const Case& c : cases) {
        std::string text;
        EXPECT_EQ(RunToolCapturing(c.args, err, text), 1) << c.args;
        EXPECT_NE(text.find("imgtool: " + c.message), std::string::npos) << text;
    }
    // A refused input must leave no output file, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(m_Dir / "o.png"));
    EXPECT_FALSE(std::filesystem::exists(m_Dir / "o"));
}
