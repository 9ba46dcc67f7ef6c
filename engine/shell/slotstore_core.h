// The save data as the save and load screen sees it (ISlotStore).
#pragma once
#include "engine/screens/slotstore.h"

class CTavBase;

class CCoreSlotStore final : public ISlotStore {
public:
    explicit CCoreSlotStore(CTavBase& core) : m_Core(core) {}

    bool Summary(int slot, SlotInfo& out) override;
    bool ReadThumbnail(int slot, uint32_t* pixels) override;
    int Save(int slot, const uint32_t* thumbnail, std::string_view comment) override;
    int Load(int slot) override;
    std::string CurrentMemo() override;

private:
    CTavBase& m_Core;
};
