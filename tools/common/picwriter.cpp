/*
 * Builds picture files in memory: a bitmap-style header followed by plain pixels, alpha runs or an
 * animation of several frames. Each public writer first checks its input, then starts the file
 * with Header or AnimHeader, appends the data and lets Finish fill in the sizes, which are known
 * only at the end. FitsFile has the last word, since the file's size and offsets are 32-bit words.
 * When an input check fails, the error text is set and the output vector is left as it was.
 * EncodeColourRuns and EncodeIndexRuns supply the run coding.
 */
#include "tools/common/picwriter.h"

#include <cstring>

namespace {

constexpr int kMaxExtent = 65535;
constexpr size_t kHeaderSize = 54;
constexpr size_t kPaletteSize = 1024;

// The Put functions overwrite bytes that must already exist, while the Append functions grow the
// buffer. Both store the low byte first.
void Put16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    out[at] = uint8_t(v);
    out[at + 1] = uint8_t(v >> 8);
}
void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + size_t(i)] = uint8_t(v >> (8 * i));
}
void Append16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void Append32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// The bitmap file and information headers; the file size is filled in by
// Finish once the whole file is known.
std::vector<uint8_t> Header(int kind, int width, int height, uint32_t dataOffset) {
    std::vector<uint8_t> out(kHeaderSize, 0);
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 10, dataOffset);
    Put32(out, 14, 40);
    Put32(out, 18, uint32_t(width));
    // A negative height, the bitmap sign for top row first, is stored in two's complement: -240
    // becomes 0xFFFFFF10.
    Put32(out, 22, uint32_t(height));
    Put16(out, 26, 1);
    // The kind takes the place of the bit count. Only its low byte is kept, so -8 is stored as
    // 0xF8 with a zero high byte.
    Put16(out, 28, uint8_t(int8_t(kind)));
    Put32(out, 38, 2835);  // 72 dpi
    Put32(out, 42, 2835);
    // Both palette kinds declare 256 colours, matching the 1024 palette bytes their writers
    // append.
    if (kind == 8 || kind == -8) Put32(out, 46, 256);
    return out;
}

// Must run after the last byte is appended, because both words come from out.size(). The animation
// writers pass 0, which makes the data size at 34 equal to the file size.
void Finish(std::vector<uint8_t>& out, uint32_t dataOffset) {
    Put32(out, 2, uint32_t(out.size()));
    Put32(out, 34, uint32_t(out.size() - dataOffset));
}

bool CheckSize(int width, int height, std::string& error) {
    if (width < 1 || height < 1 || width > kMaxExtent || height > kMaxExtent) {
        error = "picture size " + std::to_string(width) + "x" + std::to_string(height) +
                " is outside 1x1 to 65535x65535";
        return false;
    }
    return true;
}

bool CheckBgra(const BgraPicture& p, std::string& error) {
    if (!CheckSize(p.width, p.height, error)) return false;
    // The encoders index the pixels without further checks, so the length must match exactly. The
    // product is formed in size_t because 65535 x 65535 x 4 does not fit 32 bits.
    if (p.pixels.size() != size_t(p.width) * size_t(p.height) * 4) {
        error = "pixel data does not match the picture size";
        return false;
    }
    return true;
}

// The mask is checked only for the writer that stores it; WritePicture8 accepts any mask, even an
// empty one.
bool CheckIndexed(const IndexedPicture& p, bool needMask, std::string& error) {
    if (!CheckSize(p.width, p.height, error)) return false;
    size_t n = size_t(p.width) * size_t(p.height);
    if (p.index.size() != n || (needMask && p.mask.size() != n)) {
        error = "index data does not match the picture size";
        return false;
    }
    return true;
}

// The limits come from the 16-bit count words in the file. A sequence without entries passes, but
// each entry it has must name an existing frame.
bool CheckSequences(const std::vector<PictureSequence>& sequences, size_t frames, std::string& error) {
    if (sequences.empty() || sequences.size() > 65535) {
        error = "an animation needs 1 to 65535 sequences";
        return false;
    }
    for (size_t s = 0; s < sequences.size(); ++s) {
        if (sequences[s].frames.size() > 65535) {
            error = "sequence " + std::to_string(s) + " has more than 65535 entries";
            return false;
        }
        for (uint16_t f : sequences[s].frames) {
            if (f >= frames) {
                error = "sequence " + std::to_string(s) + " names frame " + std::to_string(f) + " of " +
                        std::to_string(frames);
                return false;
            }
        }
    }
    return true;
}

// Header, animation header and sequence table of kinds 1, 2 and 3; the
// frame offsets are left for AnimFinish.
std::vector<uint8_t> AnimHeader(int kind, int width, int height, size_t frames,
                                const std::vector<PictureSequence>& sequences) {
    std::vector<uint8_t> table;
    for (const PictureSequence& s : sequences) {
        // The mode sits in the high byte of its word: mode 1 is written as the bytes 00 01. A
        // sequence takes 4 bytes plus 2 for each entry.
        Append16(table, uint32_t(s.mode) << 8);
        Append16(table, uint32_t(s.frames.size()));
        for (uint16_t f : s.frames) Append16(table, f);
    }
    // The fixed part is 54 header bytes plus the 12 appended below. Two frames and one sequence of
    // two entries give 66 + 8 + 8 = 82, where the first frame starts.
    uint32_t dataStart = uint32_t(66 + 4 * frames + table.size());
    std::vector<uint8_t> out = Header(kind, width, height, dataStart);
    Append16(out, 0);
    Append16(out, uint32_t(sequences.size()));
    Append16(out, uint32_t(frames));
    Append16(out, 0);
    Append32(out, uint32_t(table.size()));
    // Reserves one zeroed word per frame at offset 66, ahead of the sequence table; SetFrameOffset
    // fills them in later.
    out.resize(out.size() + 4 * frames, 0);
    out.insert(out.end(), table.begin(), table.end());
    return out;
}

// Records the current end of the file as the start of frame k, so it must be called right before
// that frame's first byte is appended.
void SetFrameOffset(std::vector<uint8_t>& out, size_t k) { Put32(out, 66 + 4 * k, uint32_t(out.size())); }

// Keeps blue, green and red and drops the alpha byte. Rows follow each other without padding: a
// row of 3 pixels takes 9 bytes.
void AppendPlain24(std::vector<uint8_t>& out, const BgraPicture& p) {
    const size_t n = size_t(p.width) * size_t(p.height);
    for (size_t i = 0; i < n; ++i) out.insert(out.end(), &p.pixels[4 * i], &p.pixels[4 * i] + 3);
}

bool FitsFile(const std::vector<uint8_t>& out, std::string& error) {
    // Offsets and sizes written earlier would have wrapped in a larger file, so the finished
    // result is refused here.
    if (out.size() > 0xFFFFFFFFu) {
        error = "the picture file would exceed 4 GiB";
        return false;
    }
    return true;
}

}  // namespace

// Codes pixels by their alpha. Fully transparent and fully opaque stretches become runs headed by
// 0 or 255 and a count of colour bytes; any other alpha is written per colour byte. The first byte
// of each group therefore tells a reader which form follows. No pixels give an empty result.
std::vector<uint8_t> EncodeColourRuns(const uint8_t* bgra, size_t pixels) {
    std::vector<uint8_t> out;
    size_t i = 0;
    while (i < pixels) {
        uint8_t a = bgra[4 * i + 3];
        size_t j = i + 1;
        if (a == 0 || a == 255) {
            while (j < pixels && bgra[4 * j + 3] == a) ++j;
        }
        if (a == 0) {
            // Runs count colour bytes and may end inside a pixel.
            for (size_t left = 3 * (j - i); left;) {
                // A count fits one byte, so 100 transparent pixels, 300 colour bytes, become the
                // pairs 0 255 and 0 45. Their colours are not stored.
                uint8_t v = uint8_t(left < 255 ? left : 255);
                out.push_back(0);
                out.push_back(v);
                left -= v;
            }
        } else if (a == 255) {
            std::vector<uint8_t> bytes;
            bytes.reserve(3 * (j - i));
            // The colour bytes are gathered without alpha first, so that the cut at 255 can be
            // made by bytes: 100 opaque pixels give blocks of 255 and 45 bytes, 304 bytes with
            // their heads.
            for (size_t k = i; k < j; ++k) bytes.insert(bytes.end(), &bgra[4 * k], &bgra[4 * k] + 3);
            for (size_t at = 0; at < bytes.size();) {
                size_t v = bytes.size() - at < 255 ? bytes.size() - at : 255;
                out.push_back(255);
                out.push_back(uint8_t(v));
                out.insert(out.end(), bytes.begin() + long(at), bytes.begin() + long(at + v));
                at += v;
            }
        } else {
            // A partly transparent pixel takes 6 bytes: its alpha before each of blue, green and
            // red. Neighbours with the same alpha are not joined, since j is still i + 1.
            for (int c = 0; c < 3; ++c) {
                out.push_back(a);
                out.push_back(bgra[4 * i + size_t(c)]);
            }
        }
        i = j;
    }
    return out;
}

// The palette counterpart of EncodeColourRuns: here a count means pixels, because each pixel has a
// single index byte.
std::vector<uint8_t> EncodeIndexRuns(const uint8_t* index, const uint8_t* mask, size_t pixels) {
    std::vector<uint8_t> out;
    size_t i = 0;
    while (i < pixels) {
        uint8_t m = mask[i];
        size_t j = i + 1;
        // Runs stop at 255 pixels and the outer loop starts the next one, so 300 transparent
        // pixels become 0 255 and 0 45. Three opaque pixels become 255 3 and their three indexes.
        if (m == 0 || m == 255) {
            while (j < pixels && mask[j] == m && j - i < 255) ++j;
            out.push_back(m);
            out.push_back(uint8_t(j - i));
            if (m == 255) out.insert(out.end(), index + i, index + j);
        } else {
            // Any other mask value stands for one pixel and is followed directly by its index,
            // with no count.
            out.push_back(m);
            out.push_back(index[i]);
        }
        i = j;
    }
    return out;
}

bool WritePicture24(const BgraPicture& p, std::vector<uint8_t>& out, std::string& error) {
    if (!CheckBgra(p, error)) return false;
    // The height is negated because AppendPlain24 writes the rows from the top down.
    out = Header(24, p.width, -p.height, kHeaderSize);
    AppendPlain24(out, p);
    Finish(out, kHeaderSize);
    return FitsFile(out, error);
}

bool WritePicture8(const IndexedPicture& p, std::vector<uint8_t>& out, std::string& error) {
    if (!CheckIndexed(p, false, error)) return false;
    // The offset counts on p.palette holding exactly 1024 bytes, which places the pixels at 54 +
    // 1024 = 1078.
    const uint32_t offset = uint32_t(kHeaderSize + kPaletteSize);
    out = Header(8, p.width, p.height, offset);
    out.insert(out.end(), p.palette.begin(), p.palette.end());
    // The height is positive here, so the bottom row goes first, as in an ordinary bitmap.
    for (int y = p.height - 1; y >= 0; --y) {
        const uint8_t* row = &p.index[size_t(y) * size_t(p.width)];
        out.insert(out.end(), row, row + p.width);
    }
    Finish(out, offset);
    return FitsFile(out, error);
}

bool WritePicture32(const BgraPicture& p, std::vector<uint8_t>& out, std::string& error) {
    if (!CheckBgra(p, error)) return false;
    out = Header(32, p.width, -p.height, kHeaderSize);
    // The picture is coded as one stretch of pixels, so a run may continue from one row into the
    // next.
    std::vector<uint8_t> runs = EncodeColourRuns(p.pixels.data(), size_t(p.width) * size_t(p.height));
    out.insert(out.end(), runs.begin(), runs.end());
    Finish(out, kHeaderSize);
    return FitsFile(out, error);
}

bool WritePictureIndexRuns(const IndexedPicture& p, std::vector<uint8_t>& out, std::string& error) {
    if (!CheckIndexed(p, true, error)) return false;
    const uint32_t offset = uint32_t(kHeaderSize + kPaletteSize);
    out = Header(-8, p.width, -p.height, offset);
    out.insert(out.end(), p.palette.begin(), p.palette.end());
    std::vector<uint8_t> runs = EncodeIndexRuns(p.index.data(), p.mask.data(), size_t(p.width) * size_t(p.height));
    out.insert(out.end(), runs.begin(), runs.end());
    Finish(out, offset);
    return FitsFile(out, error);
}

// Writes frames of one common size. In kind 1 the first frame is plain 24-bit colour and the
// others are alpha runs; in kind 3 all frames are alpha runs.
bool WriteFrameStrip(int kind, const std::vector<BgraPicture>& frames, const std::vector<PictureSequence>& sequences,
                     std::vector<uint8_t>& out, std::string& error) {
    if (kind != 1 && kind != 3) {
        error = "a frame strip is kind 1 or 3";
        return false;
    }
    if (frames.empty() || frames.size() > 65535) {
        error = "a frame strip needs 1 to 65535 frames";
        return false;
    }
    for (size_t k = 0; k < frames.size(); ++k) {
        if (!CheckBgra(frames[k], error)) return false;
        // The file holds a single width and height for the whole strip, so a frame of another size
        // could not be described.
        if (frames[k].width != frames[0].width || frames[k].height != frames[0].height) {
            error = "frame " + std::to_string(k) + " is not the size of frame 0";
            return false;
        }
    }
    if (!CheckSequences(sequences, frames.size(), error)) return false;
    const BgraPicture& first = frames[0];
    // The frames are stored top row first although the height is positive.
    out = AnimHeader(kind, first.width, first.height, frames.size(), sequences);
    for (size_t k = 0; k < frames.size(); ++k) {
        SetFrameOffset(out, k);
        // The alpha of this frame is lost, as AppendPlain24 stores colour only.
        if (k == 0 && kind == 1) {
            AppendPlain24(out, first);
        } else {
            std::vector<uint8_t> runs =
                EncodeColourRuns(frames[k].pixels.data(), size_t(first.width) * size_t(first.height));
            out.insert(out.end(), runs.begin(), runs.end());
        }
    }
    Finish(out, 0);
    return FitsFile(out, error);
}

// Writes kind 2: a base figure and part frames, each with its own position and size. Width and
// height describe the whole picture, while each frame is checked against its own dimensions.
bool WritePartAnimation(int width, int height, const std::vector<PartFrameSource>& frames,
                        const std::vector<PictureSequence>& sequences, std::vector<uint8_t>& out,
                        std::string& error) {
    if (!CheckSize(width, height, error)) return false;
    if (frames.empty() || frames.size() > 65535) {
        error = "a part animation needs 1 to 65535 frames";
        return false;
    }
    // Groups are numbered by their order: each new id starts the next one.
    size_t groups = 1;
    for (size_t k = 0; k < frames.size(); ++k) {
        const PartFrameSource& f = frames[k];
        if (!CheckBgra(f.picture, error)) return false;
        if (k == 0 && f.group != 0) {
            error = "frame 0 must be the base figure (group 0)";
            return false;
        }
        // The group may stay the same or rise by one. Groups 0 0 1 1 2 count as three; 0 2 and 0 1
        // 0 are refused.
        if (k > 0 && f.group != frames[k - 1].group) {
            if (f.group != frames[k - 1].group + 1) {
                error = "frame " + std::to_string(k) + ": groups must follow one another (0, 1, 2, ...)";
                return false;
            }
            ++groups;
        }
    }
    // Compared only after the loop, when the number of groups is final.
    if (sequences.size() != groups) {
        error = "a part animation needs one sequence per group: " + std::to_string(groups) + " groups, " +
                std::to_string(sequences.size()) + " sequences";
        return false;
    }
    if (!CheckSequences(sequences, frames.size(), error)) return false;
    out = AnimHeader(2, width, height, frames.size(), sequences);
    for (size_t k = 0; k < frames.size(); ++k) {
        const PartFrameSource& f = frames[k];
        SetFrameOffset(out, k);
        // Each frame starts with 17 bytes, four 32-bit words and the group byte, and its runs
        // follow. The frame offset points at these bytes, not at the runs.
        Append32(out, uint32_t(f.x));
        Append32(out, uint32_t(f.y));
        Append32(out, uint32_t(f.picture.width));
        Append32(out, uint32_t(f.picture.height));
        out.push_back(f.group);
        std::vector<uint8_t> runs =
            EncodeColourRuns(f.picture.pixels.data(), size_t(f.picture.width) * size_t(f.picture.height));
        out.insert(out.end(), runs.begin(), runs.end());
    }
    Finish(out, 0);
    return FitsFile(out, error);
}
