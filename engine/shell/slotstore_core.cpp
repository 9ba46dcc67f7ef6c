#include "engine/shell/slotstore_core.h"

#include <cstring>
#include <vector>

#include "engine/shell/tavbase.h"
#include "platform/file.h"

bool CCoreSlotStore::Summary(int slot, SlotInfo& out) {
    SlotSummary s;
    if (!m_Core.SaveData().ReadSlotSummary(slot, s)) return false;
    out.memo = s.memo;
    out.comment = s.comment;
    out.writeTime = s.writeTime;
    return true;
}

bool CCoreSlotStore::ReadThumbnail(int slot, uint32_t* pixels) {
    constexpr size_t kBytes = size_t(kThumbnailWidth) * kThumbnailHeight * 4;
    std::vector<uint8_t> bytes;
    // A file of any other size is no thumbnail: the area shows the background.
    if (!plat::ReadWholeFile(m_Core.SaveData().ThumbnailPath(slot), bytes, kBytes) || bytes.size() != kBytes)
        return false;
    std::memcpy(pixels, bytes.data(), kBytes);
    return true;
}

int CCoreSlotStore::Save(int slot, const uint32_t* thumbnail, std::string_view comment) {
    return m_Core.SaveData().SaveSlot(slot, thumbnail, kThumbnailWidth, kThumbnailHeight, comment);
}

int CCoreSlotStore::Load(int slot) {
    const int result = m_Core.SaveData().LoadSlot(slot, 0);
    // A game loaded from the screen may be saved and loaded again, whatever
    // its text mode.
    if (result == 1) {
        m_Core.m_Flags.m_SaveEnabled = 1;
        m_Core.m_Flags.m_LoadEnabled = 1;
    }
    return result;
}

std::string CCoreSlotStore::CurrentMemo() {
    CScriptEngine* script = m_Core.Script();
    return script ? std::string(script->SubTitle()) : std::string();
}
