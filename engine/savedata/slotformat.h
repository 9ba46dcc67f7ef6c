// The slot file: a header with fixed and padded texts, the 34-word scene
// block, then the parts found by their tags (STK VAR DEF SEL WND SPR BUF
// BTN ANM GG), in that order, up to the end of the file.
//
// Each window's button list ends with the word "EBT", so the buttons of
// every window (not only the last one's) read back to their window.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/savedata/slotdata.h"

// The header's first word: 1 holds a save.
constexpr int32_t kSlotInUse = 1;
// Files larger than this are refused without reading them.
constexpr size_t kSlotFileMax = 16u << 20;

std::vector<uint8_t> EncodeSlot(const SlotData& slot);

enum class SlotDecode { Ok, Empty, Damaged };
// Empty: the first word is not 1. Damaged: a tag missing or out of order,
// a text without its NUL, a count or a record running past the end.
SlotDecode DecodeSlot(const uint8_t* bytes, size_t size, SlotData& slot);
// The memo and the comment of the header; false for an empty or short file.
bool DecodeSlotSummary(const uint8_t* bytes, size_t size, SlotSummary& summary);
