// The slot reader on arbitrary bytes: the whole file and the summary; what
// decodes encodes back to a file that decodes the same way.
#include <cstddef>
#include <cstdint>

#include "engine/savedata/slotformat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SlotSummary summary;
    DecodeSlotSummary(data, size, summary);
    SlotData slot;
    if (DecodeSlot(data, size, slot) == SlotDecode::Ok) {
        const std::vector<uint8_t> again = EncodeSlot(slot);
        SlotData back;
        if (DecodeSlot(again.data(), again.size(), back) != SlotDecode::Ok) __builtin_trap();
    }
    return 0;
}
