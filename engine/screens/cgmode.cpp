/*
 * Maps each thumbnail to a run of neighbouring records with the same group number. MarkSlot finds
 * the run and counts its unlocked records, and DrawSlotExtra prints those counts. ChooseThumbnail
 * walks the same run, alternating ShowRecord and ViewerInput, and relies on the first index and
 * unlocked flags that MarkSlot stored.
 */
#include "engine/screens/cgmode.h"

#include <algorithm>
#include <cstdio>

#include "engine/graphics/font/plaintext.h"
#include "engine/screens/mixtable.h"
#include "platform/fonts.h"

CCGMode::CCGMode() : CGalleryMode(kPictures, "cglist") {}
CCGMode::~CCGMode() = default;

int CCGMode::ScrollKind(int group) {
    const bool tall = (group >= 101 && group <= 149) || (group >= 201 && group <= 218) ||
                      (group >= 301 && group <= 316) || (group >= 401 && group <= 404);
    return tall ? 1 : 0;
}

void CCGMode::ReleaseSurfaces() {
    m_pFont.reset();
    m_Picture.m_Buffer.ReleaseBuffer();
    CGalleryMode::ReleaseSurfaces();
}

void CCGMode::MarkSlot(int slot, int thumbnail) {
    m_nUnlocked[slot] = m_nTotal[slot] = 0;
    m_nFirst[slot] = -1;
    // The thumbnail-th run of records that share a group number.
    const auto& records = m_List.records;
    // Only neighbours form a run: with groups 101, 101, 102, thumbnail 1 begins at record 2. A
    // group number that returns later in the list starts a new run.
    int run = -1;
    size_t r = 0;
    for (; r < records.size(); ++r) {
        if (r == 0 || records[r].group != records[r - 1].group) ++run;
        if (run == thumbnail) break;
    }
    // A slot past the last run keeps zero counts and first record -1, which ChooseThumbnail takes
    // as nothing to show.
    if (r >= records.size()) return;
    m_nFirst[slot] = int(r);
    for (size_t i = r; i < records.size() && records[i].group == records[r].group; ++i) {
        // The global only has to exist; its value does not matter.
        m_List.records[i].unlocked = Global(records[i].name) != nullptr;
        ++m_nTotal[slot];
        if (m_List.records[i].unlocked) {
            ++m_nUnlocked[slot];
            m_bSlotUnlocked[slot] = true;
        }
    }
}

void CCGMode::DrawSlotExtra(int slot) {
    if (!m_bSlotUnlocked[slot]) return;
    if (!m_pFont) m_pFont = OpenGothic(18, false);
    if (!m_pFont) return;
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%d/%d", m_nUnlocked[slot], m_nTotal[slot]);
    const ButtonItem& it = ItemAt(kThumb0 + slot);
    // Right-aligned by allowing 9 pixels a character and a 4-pixel margin: "3/12" starts 40 pixels
    // before the right edge.
    DrawPlainText(m_Clean.View(), m_pFont.get(), it.x + it.width - 9 * n - 4, it.y + 2, text, n, 0xFFFFFF);
}

bool CCGMode::ShowRecord(int r) {
    const GalleryRecord& rec = m_List.records[r];
    m_Picture.m_Buffer.ReleaseBuffer();
    if (!LoadNamedPicture(m_Picture, rec.name + ".bmp", true) && !LoadNamedPicture(m_Picture, rec.name + ".abm", false))
        return false;
    m_nViewing = r;
    const CBuffer& pic = m_Picture.m_Buffer;
    int sx = 0, sy = 0;
    const int kind = ScrollKind(rec.group);
    // A picture 1440 rows high is shown from row 720 down.
    if (kind == 1 && pic.Height() > 720) sy = pic.Height() - 720;
    if (kind == 3 && pic.Width() > 1280) sx = pic.Width() - 1280;
    FillRect(m_Album.View(), 0, 0, 1280, 720, 0);
    CopyRect(m_Album.View(), pic.View(), 0, 0, 1280, 720, sx, sy);
    // The screen as it is now is the old picture of the cross-fade.
    CopyRect(m_Clean.View(), m_Back.View(), 0, 0, 1280, 720, 0, 0);
    if (!m_pHost->Settings().transitionsOff && m_Surfaces.mixProduct) {
        // The steps stop at 224, short of the full picture; the copy after the loop completes it,
        // also when the fade is skipped or broken off.
        for (int k = 32; k <= 224; k += 32) {
            const uint32_t start = m_pHost->Now();
            MixStep(m_Back.View(), m_Album.View(), m_Clean.View(), k, m_Surfaces.mixProduct);
            PaintAll();
            if (!Wait(15 - std::min<uint32_t>(15, m_pHost->Now() - start), false) || Held(kScreenInputCtrl)) break;
        }
    }
    CopyRect(m_Back.View(), m_Album.View(), 0, 0, 1280, 720, 0, 0);
    PaintAll();
    return true;
}

int CCGMode::ViewerInput() {
    while (PumpPass()) {
        if (Held(kScreenInputDecide)) {
            WaitRelease(kScreenInputDecide);
            // The screen can end during the wait for release, which then counts as -1 and not as a
            // decide.
            return m_nRunning ? 1 : -1;
        }
        if (Held(kScreenInputCancel)) {
            WaitRelease(kScreenInputCancel);
            return m_nRunning ? 0 : -1;
        }
    }
    return -1;
}

void CCGMode::ChooseThumbnail(int slot) {
    if (slot < 0) {
        m_nRunning = 0;
        return;
    }
    const int first = m_nFirst[slot];
    if (first >= 0 && m_nUnlocked[slot] > 0) {
        const auto& records = m_List.records;
        const int32_t group = records[first].group;
        for (size_t r = first; r < records.size() && records[r].group == group; ++r) {
            // Locked records are passed over without a pause.
            if (!records[r].unlocked) continue;
            if (!ShowRecord(int(r))) {
                m_nViewing = -1;
                return Fail();
            }
            const int input = ViewerInput();
            // The screen has ended, so the gallery is not drawn again.
            if (input < 0) {
                m_nViewing = -1;
                return;
            }
            if (input == 0) break;
            bool more = false;
            // Fades out only after the last unlocked picture. With records unlocked, locked,
            // unlocked, locked, that is after the third; before it, the next picture cross-fades
            // in directly.
            for (size_t n = r + 1; n < records.size() && records[n].group == group; ++n) more |= records[n].unlocked;
            if (!more) FadeOut(m_Album);
        }
    }
    m_nViewing = -1;
    Draw();
}
