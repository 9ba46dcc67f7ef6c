// Shared test fixtures: pictures, archives, game folders and a message-box
// recorder for the picture readers.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/picture/imageslot.h"
#include "engine/core/readbuffers.h"
#include "platform/msgbox.h"
#include "tools/common/picwriter.h"
#include "support/box_recorder.h"

using Bytes = std::vector<uint8_t>;

// A picture with varied colours; alpha per `alphaMode`: 0 all opaque,
// 1 a mix of transparent, opaque and partial pixels.
BgraPicture TestPicture(int width, int height, int seed, int alphaMode);

// What a colour AlphaRun keeps of a picture: pixels of alpha 0 become 0.
BgraPicture AsCoded(const BgraPicture& p);

// The picture a slot or screen buffer holds (BGRA, width x height).
BgraPicture FromPixels(const uint8_t* pixels, int width, int height);

Bytes Write24(const BgraPicture& p);
Bytes Write32(const BgraPicture& p);
Bytes Write8(const IndexedPicture& p);
Bytes WriteIndexRuns(const IndexedPicture& p);

// A kind 8 picture of `width` x `height`, index = (x + 3y) & 255, stored
// bottom-up (positive height) with rows padded to `pitch` bytes.
Bytes Kind8File(int width, int height, int pitch);

// Kind 24 stored bottom-up: positive height, rows padded to 4 bytes when
// `padded`.
Bytes BottomUp24(const BgraPicture& p, bool padded);

// An AOS archive holding the named entries.
Bytes ArchiveBytes(const std::vector<std::pair<std::string, Bytes>>& entries);

// Small read buffers owned by the test.
struct TestBuffers {
    explicit TestBuffers(size_t image = 8 << 20, size_t packed = 1 << 20) : image(image), packed(packed) {
        buffers.image = this->image.data();
        buffers.imageSize = image;
        buffers.packed = this->packed.data();
        buffers.packedSize = packed;
    }
    Bytes image;
    Bytes packed;
    ReadBuffers buffers;
};

// A slot that frees itself.
struct OwnedSlot {
    OwnedSlot() : slot{} {}
    ~OwnedSlot() { FreeImageSlot(slot); }
    ImageSlot slot;
};

// A fresh, empty folder under the build tree.
std::filesystem::path ScratchFolder(const std::string& name);
