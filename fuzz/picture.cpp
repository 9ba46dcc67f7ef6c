// The picture decoders on arbitrary files of every kind: the slot decoder
// behind LoadImageSlot (with and without the mask request, the expand flag
// and a reused store) and DecodeScreenImage.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/archive/huffman.h"
#include "engine/graphics/picture/imageslot.h"
#include "engine/graphics/picture/screenimage.h"
#include "engine/core/heap.h"
#include "platform/msgbox.h"

namespace {

class CSilentBoxes final : public plat::IMessageBoxes {
public:
    int Show(std::string_view, std::string_view, plat::MsgButtons, plat::MsgIcon) override { return plat::kMsgOk; }
};

const int8_t kKinds[] = {24, 8, 32, -8, 1, 2, 3};

void Decode(const std::vector<uint8_t>& file, uint8_t options) {
    int requestKind = options & 1 ? kRequestMask : 0;
    bool expand = options & 2;
    ImageSlot slot{};
    DecodeImageSlot(slot, file.data(), file.size(), "fuzz", requestKind, expand);
    // A second load over the first picture exercises the store reuse.
    DecodeImageSlot(slot, file.data(), file.size(), "fuzz", 0, !expand);
    FreeImageSlot(slot);

    ScreenImage image;
    auto* block = static_cast<uint8_t*>(EngineAlloc(file.size()));
    if (!block) return;
    if (!file.empty()) std::memcpy(block, file.data(), file.size());
    DecodeScreenImage(image, block, file.size(), "fuzz");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CSilentBoxes boxes;
    plat::SetMessageBoxes(&boxes);
    if (size < 1) return 0;
    // Option byte: bit 0 mask request, bit 1 expand, bit 2 the file is
    // packed, bits 4-7 force one of the seven kinds (0 keeps the file's).
    uint8_t options = data[0];
    std::vector<uint8_t> file(data + 1, data + size);
    if (options & 4) {
        std::vector<uint8_t> unpacked(1 << 20);
        int64_t n = UnpackHuffman(file.data(), file.size(), unpacked.data(), unpacked.size());
        if (n < 0) return 0;
        unpacked.resize(size_t(n));
        file.swap(unpacked);
    }
    unsigned pick = options >> 4;
    if (pick >= 1 && pick <= 7 && file.size() > 28) file[28] = uint8_t(kKinds[pick - 1]);
    Decode(file, options);
    return 0;
}
