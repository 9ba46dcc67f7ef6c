/*
 * Turns PNG files into the engine's picture files, packs files, and turns pictures back into PNG.
 * Encoding and animation share one option parser, build the whole output in memory and write it
 * only when every step has succeeded. Decoding unpacks the input if its name asks for it, runs the
 * engine's own decoder as the test of soundness, and then exports either the decoded screen image
 * or, for part animations, cells rebuilt from the file bytes. Errors go through one function whose
 * result doubles as the exit status, so a command can stop with a single return.
 */
#include "tools/imgtool/commands.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/graphics/picture/alpharun.h"
#include "engine/archive/huffman.h"
#include "engine/graphics/picture/format.h"
#include "engine/core/readbuffers.h"
#include "engine/graphics/picture/screenimage.h"
#include "engine/core/heap.h"
#include "platform/msgbox.h"
#include "tools/common/huffpack.h"
#include "tools/common/picwriter.h"
#include "tools/common/toolfile.h"
#include "tools/imgtool/pngio.h"
#include "tools/imgtool/sequences.h"

namespace {

// What ParseOptions collects. An option that was not given leaves its member empty, and the
// commands rely on that to notice a missing --kind or --seq.
struct Options {
    std::vector<std::string> positional;
    std::string kind;
    std::vector<std::string> sequences;
    std::vector<std::string> parts;
};

// Sorts arguments into options and positionals, in any mixture. A repeated --kind replaces the
// earlier one, while --seq and --part pile up in the order given. On false the error has already
// been printed, so callers just return 1.
bool ParseOptions(const Arguments& args, bool animation, Options& out) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Without `animation`, --seq and --part do not count as known and end in the
        // unknown-option error below.
        bool takesValue = a == "--kind" || (animation && (a == "--seq" || a == "--part"));
        if (takesValue) {
            if (i + 1 >= args.size()) {
                Fail(a + " needs a value");
                return false;
            }
            // Takes the next argument whatever it looks like, which is what lets "--kind -8"
            // through, and steps over it so that it is not read again as a positional.
            const std::string& v = args[++i];
            if (a == "--kind") out.kind = v;
            else if (a == "--seq") out.sequences.push_back(v);
            else out.parts.push_back(v);
        } else if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
            Fail("unknown option " + a);
            return false;
        } else {
            // A single dash or a bare "--" does not make an option, so "-8" without --kind before
            // it ends up here as a file name.
            out.positional.push_back(a);
        }
    }
    return true;
}

int WriteFile(const std::string& path, const std::vector<uint8_t>& data) {
    std::string error;
    if (!WriteOutputFile(path, data.data(), data.size(), error)) return Fail(error);
    return 0;
}

// Lowers only the letters of `s`, and only ASCII ones, so `tail` must be given in lower case:
// "BG.CMP" matches ".cmp", but nothing with a letter at the end would match ".CMP".
bool EndsWith(const std::string& s, const char* tail) {
    size_t n = std::strlen(tail);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char c = s[s.size() - n + i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != tail[i]) return false;
    }
    return true;
}

// Keeps the engine's message boxes for the tool's own error line.
class CCapturedBoxes final : public plat::IMessageBoxes {
public:
    // Answers OK at once without showing anything. A second box overwrites the first, so the last
    // text is the one reported.
    int Show(std::string_view, std::string_view text, plat::MsgButtons, plat::MsgIcon) override {
        m_strText = std::string(text);
        return plat::kMsgOk;
    }
    std::string m_strText;
};

// Kind 2 as the file stores it: one picture-sized cell per frame, the
// frame drawn at its position.
bool PartCells(const std::vector<uint8_t>& file, const PictureHeader& h, BgraPicture& out) {
    AnimHeader anim;
    if (!ReadAnimHeader(file.data(), file.size(), anim)) return false;
    // The height can be stored negative; only its magnitude counts for the cell size.
    const int32_t height = h.height < 0 ? -h.height : h.height;
    if (h.width < 0 || h.width > kMaxPictureExtent || height > kMaxPictureExtent) return false;
    const size_t cell = size_t(h.width) * size_t(height) * 4;
    // The cells come from the header alone; they must fit where the engine
    // keeps its largest decoded pictures before any is allocated.
    if (cell * size_t(anim.frameCount) > kImageReadBufferSize) return false;
    out.width = h.width;
    out.height = height * anim.frameCount;
    // Zero-filled, so pixels that a frame does not cover stay fully transparent.
    out.pixels.assign(cell * anim.frameCount, 0);
    for (int k = 0; k < anim.frameCount; ++k) {
        size_t at = FrameOffset(file.data(), k);
        // A frame record opens with 17 bytes: x, y, width and height as 32-bit values at 0, 4, 8
        // and 12, then one byte not used here. The colour runs start at 17.
        if (file.size() - at < 17) return false;
        const uint8_t* rec = file.data() + at;
        int32_t x = int32_t(ReadLe32(rec)), y = int32_t(ReadLe32(rec + 4));
        int32_t w = int32_t(ReadLe32(rec + 8)), fh = int32_t(ReadLe32(rec + 12));
        // Checked before the allocation, since a negative size would turn into a huge one when
        // cast to size_t.
        if (w < 0 || fh < 0 || w > kMaxPictureExtent || fh > kMaxPictureExtent) return false;
        std::vector<uint8_t> frame(size_t(w) * size_t(fh) * 4);
        if (DecodeColourRuns(rec + 17, file.size() - at - 17, frame.data(), size_t(w) * size_t(fh)) < 0) return false;
        for (int32_t fy = 0; fy < fh; ++fy) {
            for (int32_t fx = 0; fx < w; ++fx) {
                // Added in 64 bits, because a position near the int32 limit plus an offset would
                // overflow.
                int64_t px = int64_t(x) + fx, py = int64_t(y) + fy;
                if (px < 0 || py < 0 || px >= h.width || py >= height) continue;
                // With 100 x 50 cells, one cell is 20000 bytes; pixel (3, 1) of frame 2 goes to 2
                // * 20000 + (100 + 3) * 4 = 40412.
                std::memcpy(&out.pixels[size_t(k) * cell + (size_t(py) * size_t(h.width) + size_t(px)) * 4],
                            &frame[(size_t(fy) * size_t(w) + size_t(fx)) * 4], 4);
            }
        }
    }
    return true;
}

}  // namespace

int Fail(const std::string& text) {
    std::fprintf(stderr, "imgtool: %s\n", text.c_str());
    return 1;
}

int CommandEncode(const Arguments& args) {
    Options o;
    if (!ParseOptions(args, false, o)) return 1;
    if (o.positional.size() != 2) return Fail("encode needs IN.png OUT and --kind 24|8|32|-8");
    BgraPicture picture;
    std::string error;
    if (!ReadPng(o.positional[0], picture, error)) return Fail(error);
    std::vector<uint8_t> out;
    // Left unset on purpose of the chain below: each known kind assigns it, and an unknown one
    // returns.
    bool ok;
    if (o.kind == "24") ok = WritePicture24(picture, out, error);
    else if (o.kind == "32") ok = WritePicture32(picture, out, error);
    else if (o.kind == "8") ok = WritePicture8(QuantisePicture(picture, false), out, error);
    else if (o.kind == "-8") ok = WritePictureIndexRuns(QuantisePicture(picture, true), out, error);
    else return Fail("encode needs --kind 24, 8, 32 or -8" + (o.kind.empty() ? "" : ", not " + o.kind));
    if (!ok) return Fail(o.positional[0] + ": " + error);
    return WriteFile(o.positional[1], out);
}

int CommandAnim(const Arguments& args) {
    Options o;
    if (!ParseOptions(args, true, o)) return 1;
    if (o.kind != "1" && o.kind != "2" && o.kind != "3") return Fail("anim needs --kind 1, 2 or 3");
    if (o.positional.size() < 2) return Fail("anim needs OUT and at least one frame picture");
    if (o.sequences.empty()) return Fail("anim needs at least one --seq");
    std::string error;
    // All sequences are parsed before a picture is read, so a typing error shows up first.
    std::vector<PictureSequence> sequences(o.sequences.size());
    for (size_t i = 0; i < o.sequences.size(); ++i) {
        if (!ParseSequence(o.sequences[i], sequences[i], error)) return Fail(error);
    }
    const std::string& outPath = o.positional[0];
    std::vector<uint8_t> out;
    if (o.kind == "2") {
        if (o.positional.size() != 2) return Fail("anim --kind 2 takes one base picture; parts go in --part");
        // The base picture is frame 0, so the first --part becomes frame 1 in the numbering that
        // --seq uses.
        std::vector<PartFrameSource> frames(1);
        if (!ReadPng(o.positional[1], frames[0].picture, error)) return Fail(error);
        for (const std::string& text : o.parts) {
            PartArgument part;
            if (!ParsePart(text, part, error)) return Fail(error);
            PartFrameSource f;
            f.x = part.x;
            f.y = part.y;
            f.group = uint8_t(part.group);
            if (!ReadPng(part.file, f.picture, error)) return Fail(error);
            frames.push_back(std::move(f));
        }
        // Taken only after the last push_back, which may move the frames and would leave an
        // earlier reference dangling.
        const BgraPicture& base = frames[0].picture;
        if (!WritePartAnimation(base.width, base.height, frames, sequences, out, error)) return Fail(error);
    } else {
        if (!o.parts.empty()) return Fail("--part belongs to --kind 2");
        // The first positional is the output, hence one frame fewer than positionals and the shift
        // to i - 1.
        std::vector<BgraPicture> frames(o.positional.size() - 1);
        for (size_t i = 1; i < o.positional.size(); ++i) {
            if (!ReadPng(o.positional[i], frames[i - 1], error)) return Fail(error);
        }
        if (!WriteFrameStrip(o.kind == "1" ? 1 : 3, frames, sequences, out, error)) return Fail(error);
    }
    return WriteFile(outPath, out);
}

// Takes exactly two names and no options, and does not look at what the input contains.
int CommandPack(const Arguments& args) {
    if (args.size() != 2) return Fail("pack needs IN OUT");
    std::vector<uint8_t> data;
    std::string error;
    if (!ReadInputFile(args[0], data, error, 0xFFFFFFFFu)) return Fail(error);
    return WriteFile(args[1], PackHuffman(data.data(), data.size()));
}

int CommandDecode(const Arguments& args) {
    if (args.size() != 2) return Fail("decode needs IN OUT.png");
    const std::string& in = args[0];
    std::vector<uint8_t> file;
    std::string error;
    if (!ReadInputFile(in, file, error)) return Fail(error);
    if (file.empty()) return Fail(in + ": the file is empty, not a picture");
    // The name alone decides whether to unpack, not the content.
    if (EndsWith(in, ".cmp")) {
        if (file.size() < 4) return Fail(in + ": not a packed file");
        // The first four bytes hold the unpacked length, low byte first: 00 10 00 00 means 4096.
        // It is checked against the limit before memory of that size is requested.
        size_t length = ReadLe32(file.data());
        if (length > kImageReadBufferSize) return Fail(in + ": unpacked length exceeds the engine's read buffer");
        std::vector<uint8_t> unpacked(length);
        if (UnpackHuffman(file.data(), file.size(), unpacked.data(), unpacked.size()) < 0)
            return Fail(in + ": damaged packed file");
        // From here on `file` holds the plain picture bytes, whether or not the input was packed.
        file.swap(unpacked);
    }

    // The engine's own decoder decides whether the picture is sound.
    CCapturedBoxes boxes;
    plat::SetMessageBoxes(&boxes);
    ScreenImage image;
    auto* block = static_cast<uint8_t*>(EngineAlloc(file.size()));
    if (!block) return Fail("out of memory");
    // The decoder works on its own copy; `file` is still needed afterwards for the header and for
    // PartCells.
    std::memcpy(block, file.data(), file.size());
    int decoded = DecodeScreenImage(image, block, file.size(), in);
    // `boxes` is local, so the global pointer to it is withdrawn before the function goes on.
    plat::SetMessageBoxes(nullptr);
    if (!decoded) return Fail(in + ": damaged picture (" + boxes.m_strText + ")");

    PictureHeader h;
    ReadPictureHeader(file.data(), file.size(), h);
    if (!IsKnownKind(h.kind)) return Fail(in + ": unknown picture kind " + std::to_string(int(h.kind)));
    BgraPicture picture;
    // Here the decoder's image serves only as a check; the output comes from the file bytes, one
    // cell per frame.
    if (h.kind == kPictureParts) {
        if (!PartCells(file, h, picture))
            return Fail(in + ": damaged part animation, or its cells would not fit the engine's " +
                        std::to_string(kImageReadBufferSize) + "-byte picture buffer");
    } else {
        picture.width = image.m_Buffer.Width();
        picture.height = image.m_Buffer.Height();
        picture.pixels.resize(size_t(picture.width) * size_t(picture.height) * 4);
        // Copied row by row, because the source steps by its pitch, which need not equal width *
        // 4, while the target rows are packed tightly.
        for (int y = 0; y < picture.height; ++y)
            std::memcpy(&picture.pixels[size_t(y) * size_t(picture.width) * 4],
                        image.m_Buffer.m_pPixels + size_t(y) * size_t(image.m_Buffer.m_Pitch),
                        size_t(picture.width) * 4);
    }
    if (!WritePng(args[1], picture, error)) return Fail(error);
    return 0;
}
