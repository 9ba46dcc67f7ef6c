/*
 * Fills in the scene gallery: a thumbnail is a record, unlocked when a global of its name exists,
 * and choosing one answers the script and ends the loop.
 */
#include "engine/screens/hmmode.h"

#include "engine/script/namedlist.h"
#include "engine/script/scriptengine.h"

void CHMode::Enter() {
    // RunMode has asked StartsOver by now, so the choice of the last opening can be forgotten.
    m_bChosen = false;
    CGalleryMode::Enter();
}

void CHMode::MarkSlot(int slot, int thumbnail) {
    GalleryRecord& rec = m_List.records[thumbnail];
    rec.unlocked = Global(rec.name) != nullptr;
    m_bSlotUnlocked[slot] = rec.unlocked;
}

void CHMode::Answer(int32_t value) {
    CScriptEngine* script = m_pExtra ? m_pExtra->Script() : nullptr;
    if (!script) return;
    // The result variable is the first of the list.
    NamedItem* result = script->Variables().Head();
    if (result) NamedList::SetInt(result, value);
    else script->Variables().AddInt("reg", value);
}

void CHMode::ChooseThumbnail(int slot) {
    if (slot < 0) {
        Answer(-1);
        m_nRunning = 0;
        return;
    }
    // Page 2, slot 4 is record 22.
    const int r = 9 * m_nPage + slot;
    if (r < int(m_List.records.size()) && m_List.records[r].unlocked) {
        Answer(m_List.records[r].group);
        m_bChosen = true;
        m_nRunning = 0;
        return;
    }
    DrawButton(m_nHover, ItemLook::Hover);
    PaintAll();
}
