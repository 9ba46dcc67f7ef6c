// Writers of the engine's picture kinds, for imgtool and the demo builder.
//
// Every writer produces a whole file in memory; the layouts are those the
// engine reads (a 54-byte Windows bitmap header whose bit-count byte is the
// kind). Kind 24 is written top-down (negative height) without row padding
// and kind 8 bottom-up without padding, the two forms both of the engine's
// readers take alike; transition masks that are not 1280 x 720 are read
// with rows padded to 4 bytes, so give them a width that is a multiple of
// 4. Writers return false with a message in `error` when the input cannot
// be written as that kind.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A 32-bit picture: bytes blue, green, red, alpha, rows top-down.
struct BgraPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// An 8-bit picture: one index per pixel, a mask value per pixel (kind -8;
// 0 transparent, 255 opaque) and 256 palette entries (blue, green, red, 0).
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> index;
    std::vector<uint8_t> mask;
    std::array<uint8_t, 1024> palette{};
};

// One sequence of a SequenceTable: the play mode (2 follows the voice, 1
// blinks for part groups, others run freely) and the frame indexes.
struct PictureSequence {
    uint8_t mode = 0;
    std::vector<uint16_t> frames;
};

// One frame of a part animation (kind 2): its place in the picture and its
// group (0 = the base figure; frames are given group by group).
struct PartFrameSource {
    int x = 0;
    int y = 0;
    uint8_t group = 0;
    BgraPicture picture;
};

// AlphaRun streams: colour bytes with per-pixel alpha (alpha-0 pixels
// become transparent runs), and indexes with their mask.
std::vector<uint8_t> EncodeColourRuns(const uint8_t* bgra, size_t pixels);
std::vector<uint8_t> EncodeIndexRuns(const uint8_t* index, const uint8_t* mask, size_t pixels);

bool WritePicture24(const BgraPicture& picture, std::vector<uint8_t>& out, std::string& error);
bool WritePicture8(const IndexedPicture& picture, std::vector<uint8_t>& out, std::string& error);
bool WritePicture32(const BgraPicture& picture, std::vector<uint8_t>& out, std::string& error);
bool WritePictureIndexRuns(const IndexedPicture& picture, std::vector<uint8_t>& out, std::string& error);

// Kinds 1 and 3: frames of one size; kind 1 keeps frame 0 opaque.
bool WriteFrameStrip(int kind, const std::vector<BgraPicture>& frames, const std::vector<PictureSequence>& sequences,
                     std::vector<uint8_t>& out, std::string& error);

// Kind 2: a width x height picture of positioned frames; one sequence per
// group, frame indexes counting all frames (frame 0 is the base figure).
bool WritePartAnimation(int width, int height, const std::vector<PartFrameSource>& frames,
                        const std::vector<PictureSequence>& sequences, std::vector<uint8_t>& out,
                        std::string& error);

// Palette and indexes for a 32-bit picture: exact when it has at most 256
// colours, else reduced by median cut. With `alphaAsMask` the alpha bytes
// become the mask and fully transparent pixels do not count as colours;
// otherwise alpha is ignored and the mask is all 255.
IndexedPicture QuantisePicture(const BgraPicture& picture, bool alphaAsMask);
