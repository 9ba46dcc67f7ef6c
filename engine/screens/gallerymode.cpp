/*
 * Runs a gallery as categories of pages of nine thumbnails. RunMode counts the list files and
 * settles the starting category, Enter loads the shared pictures, and OpenCategory and OpenPage
 * then replace the list, background and thumbnail sheet. OpenPage has Mark rebuild the enabled and
 * unlocked flags, which drawing, hit testing and the cursor keys consult. Draw composes m_Clean
 * without buttons, then m_Back with them; hover changes repaint single buttons from m_Clean.
 * Derived classes supply the list format, the unlocking and what choosing a thumbnail does.
 */
#include "engine/screens/gallerymode.h"

#include <cstdio>
#include <vector>

#include "engine/sound/channelformat.h"
#include "engine/sound/soundmanager.h"

namespace {

constexpr ButtonItem Category(int x, int y, int nx, int ny, int hx, int hy, int px, int py, int fx, int fy) {
    return {x, y, 290, 64, nx, ny, hx, hy, px, py, fx, fy, 0, 0};
}
constexpr ButtonItem Tab(int k) { return {720 + 50 * k, 0, 42, 84, 42 * k, 192, 42 * k, 276, 42 * k, 360, 42 * k, 192, 0, 0}; }
// Column i % 3 and row i / 3 give both places: thumbnail 4 stands at (624, 300) and comes from
// (256, 144) of the sheet. The looks share one source, as thumbnails have no hover picture.
constexpr ButtonItem Thumb(int i) {
    return {346 + 278 * (i % 3), 134 + 166 * (i / 3), 256, 144,
            256 * (i % 3), 144 * (i / 3), 256 * (i % 3), 144 * (i / 3), 256 * (i % 3), 144 * (i / 3), 256 * (i % 3), 144 * (i / 3), 0, 0};
}

// The position in this array is the item number, so the order must follow the Item enum: ten
// categories, ten tabs, the back button, nine thumbnails.
constexpr ButtonItem kItems[CGalleryMode::kItemCount] = {
    Category(0, 134, 0, 0, 290, 0, 580, 0, 0, 0),
    Category(0, 213, 0, 64, 290, 64, 580, 64, 0, 64),
    Category(0, 292, 0, 128, 290, 128, 580, 128, 0, 128),
    Category(130, 331, 384, 0, 384, 128, 384, 256, 0, 0),
    Category(1, 397, 512, 0, 512, 128, 512, 256, 0, 0),
    Category(0, 365, 0, 240, 184, 240, 368, 240, 0, 0),
    Category(6, 423, 0, 288, 184, 288, 368, 288, 0, 0),
    Category(577, 465, 504, 0, 504, 104, 504, 208, 392, 144),
    Category(655, 465, 576, 0, 576, 104, 576, 208, 448, 144),
    Category(733, 465, 648, 0, 648, 104, 648, 208, 504, 144),
    Tab(0), Tab(1), Tab(2), Tab(3), Tab(4), Tab(5), Tab(6), Tab(7), Tab(8), Tab(9),
    {499, 628, 266, 84, 420, 192, 420, 276, 420, 360, 420, 192, 0, 0},
    Thumb(0), Thumb(1), Thumb(2), Thumb(3), Thumb(4), Thumb(5), Thumb(6), Thumb(7), Thumb(8),
};

}  // namespace

const ButtonItem& CGalleryMode::ItemAt(int item) { return kItems[item]; }

bool CGalleryMode::CreateSurfaces() {
    return CreateSurface(m_Back, "Back") && CreateSurface(m_Clean, "Chip") && CreateSurface(m_Backup, "Backup") &&
           CreateSurface(m_Album, "Album");
}

void CGalleryMode::ReleaseSurfaces() {
    for (ScreenImage* image : {&m_Background, &m_Chip, &m_Thumbs, &m_Locked}) image->m_Buffer.ReleaseBuffer();
    m_Clean.ReleaseBuffer();
    m_Backup.ReleaseBuffer();
    m_Album.ReleaseBuffer();
    IProgMode::ReleaseSurfaces();
}

int CGalleryMode::RunMode() {
    // The number of categories: list files 0-9 that exist.
    m_nCategories = 0;
    std::vector<uint8_t> bytes;
    char name[32];
    for (int c = 0; c < 10; ++c) {
        std::snprintf(name, sizeof name, "%s%02d.dat", m_szList, c);
        if (m_pExtra && m_pExtra->ReadGameFile(name, bytes)) ++m_nCategories;
    }
    // StartsOver is asked before the screen is entered, since Enter may reset what it answers
    // from. With no list file at all the category is 0 and OpenCategory fails on it.
    if (StartsOver() || m_nCategory >= m_nCategories) m_nCategory = m_nPage = 0;
    if (CSoundManager* sound = Sound()) sound->StopChannel(kVoiceChannel);
    return RunOverScene(m_Backup, false);
}

void CGalleryMode::Enter() {
    m_nRunning = 1;
    m_nResult = 0;
    m_nHover = kNoItem;
    if (!LoadPicture(m_Chip, m_pPictures[kGalleryChip])) return Fail();
    if (!LoadPicture(m_Locked, m_pPictures[kGalleryLocked])) return Fail();
    // OpenCategory ends on page 0 and overwrites m_nPage, so the page to return to is kept aside.
    const int page = m_nPage;
    if (!OpenCategory(m_nCategory)) return;
    if (page != 0 && page < m_nPages && !OpenPage(page)) return;
    Draw();
}

bool CGalleryMode::OpenCategory(int category) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%02d.dat", m_szList, category);
    std::vector<uint8_t> bytes;
    if (!m_pExtra || !m_pExtra->ReadGameFile(name, bytes) || !Parse(bytes.data(), bytes.size(), m_List)) {
        Fail();
        return false;
    }
    m_nCategory = category;
    // Rounds up: 9 groups make one page, 10 make two, and the limit of 90 fills the ten tabs.
    m_nPages = (m_List.groups + 8) / 9;
    m_Background.m_Buffer.ReleaseBuffer();
    if (!LoadPicture(m_Background, m_pPictures[kGalleryBack], category)) {
        Fail();
        return false;
    }
    return OpenPage(0);
}

bool CGalleryMode::OpenPage(int page) {
    m_nPage = page;
    Mark();
    m_Thumbs.m_Buffer.ReleaseBuffer();
    if (!LoadPicture(m_Thumbs, m_pPictures[kGalleryPage], m_nCategory, page)) {
        Fail();
        return false;
    }
    return true;
}

// Rebuilds the flags for the current page. A locked thumbnail is still enabled, so it can be
// hovered; slots past the end of the list are not. With 12 groups, page 1 enables slots 0 to 2 for
// thumbnails 9 to 11.
void CGalleryMode::Mark() {
    for (int i = 0; i < kItemCount; ++i) m_bEnabled[i] = (i < kTab0 && i < m_nCategories) ||
                                                        (i >= kTab0 && i < kBack && i - kTab0 < m_nPages) || i == kBack;
    for (int slot = 0; slot < 9; ++slot) {
        m_bSlotUnlocked[slot] = false;
        const int thumbnail = 9 * m_nPage + slot;
        if (thumbnail >= m_List.groups) continue;
        MarkSlot(slot, thumbnail);
        m_bEnabled[kThumb0 + slot] = true;
    }
}

void CGalleryMode::DrawButton(int item, ItemLook look) {
    if (item == kNoItem || item >= kThumb0 || !m_bEnabled[item]) return;
    // Tabs and categories show only when there is more than one.
    if (item < kTab0 && m_nCategories < 2) return;
    if (item >= kTab0 && item < kBack && m_nPages < 2) return;
    // The open category and page keep their own look even under the pointer; only a press shows
    // over it.
    const bool current = item == m_nCategory || item == kTab0 + m_nPage;
    DrawItem(kItems[item], current && look != ItemLook::Pressed ? ItemLook::Fourth : look, m_Clean, m_Chip.m_Buffer.View());
}

void CGalleryMode::Draw() {
    CopyRect(m_Clean.View(), m_Background.m_Buffer.View(), 0, 0, 1280, 720, 0, 0);
    for (int slot = 0; slot < 9; ++slot) {
        const ButtonItem& it = kItems[kThumb0 + slot];
        if (!m_bEnabled[kThumb0 + slot]) continue;
        if (m_bSlotUnlocked[slot])
            CopyRect(m_Clean.View(), m_Thumbs.m_Buffer.View(), it.x, it.y, it.width, it.height, it.normalX, it.normalY);
        else
            CopyRect(m_Clean.View(), m_Locked.m_Buffer.View(), it.x, it.y, it.width, it.height, 0, 0);
        DrawSlotExtra(slot);
    }
    CopyRect(m_Back.View(), m_Clean.View(), 0, 0, 1280, 720, 0, 0);
    for (int item = 0; item <= kBack; ++item) DrawButton(item, item == m_nHover ? ItemLook::Hover : ItemLook::Normal);
    CopyRect(m_Album.View(), m_Back.View(), 0, 0, 1280, 720, 0, 0);
    FadeIn(m_Album);
}

void CGalleryMode::Update() {
    int hit = HitTestItems(kItems, 0, kItemCount - 1, m_nInputX, m_nInputY);
    // Disabled items count as empty space, so the hover is kNoItem there.
    if (hit != kNoItem && !m_bEnabled[hit]) hit = kNoItem;
    if (hit == m_nHover) return;
    DrawButton(m_nHover, ItemLook::Normal);
    DrawButton(hit, ItemLook::Hover);
    m_nHover = hit;
    PaintAll();
}

void CGalleryMode::OnDecide() {
    const int item = m_nHover;
    if (item == kNoItem) return WaitRelease(kScreenInputDecide);
    DrawButton(item, ItemLook::Pressed);
    PaintAll();
    WaitRelease(kScreenInputDecide);
    // The window can close during the wait, which clears m_nRunning; the choice is then dropped.
    if (!m_nRunning) return;
    if (item < kTab0) {
        if (item != m_nCategory && OpenCategory(item)) Draw();
        else DrawButton(item, ItemLook::Hover);
    } else if (item < kBack) {
        if (OpenPage(item - kTab0)) Draw();
    } else if (item == kBack) {
        ChooseThumbnail(-1);
    } else {
        ChooseThumbnail(item - kThumb0);
    }
    WaitRelease(kScreenInputDecide);
}

void CGalleryMode::OnCancel() {
    WaitRelease(kScreenInputCancel);
    m_nRunning = 0;
}

// Works on positions and may name a disabled item, such as the empty slot to the right of the last
// thumbnail; MoveTo checks Reachable before moving.
int CGalleryMode::Neighbour(int input) const {
    const int h = m_nHover;
    if (h == kNoItem) return kThumb0;
    const bool category = h < kTab0, tab = h >= kTab0 && h < kBack, thumb = h >= kThumb0;
    const int column = thumb ? (h - kThumb0) % 3 : 0;
    switch (input) {
    case kScreenInputUp:
        if (category) return h == 0 ? kNoItem : h - 1;
        if (tab) return kNoItem;
        // The first slot of the lowest filled row. Slots fill in order, so testing the row's first
        // one is enough.
        if (h == kBack) return m_bEnabled[27] ? 27 : m_bEnabled[24] ? 24 : 21;
        if (h < 24) return m_nPages > 1 ? kTab0 + m_nPage : kNoItem;
        return h - 3;
    case kScreenInputDown:
        if (category) return h == m_nCategories - 1 ? kBack : h + 1;
        if (tab) return kThumb0;
        if (h == kBack) return kNoItem;
        // The h < 27 test keeps h + 3 inside the flags; from the last row, or above an empty slot,
        // Down leads to the back button.
        return h < 27 && m_bEnabled[h + 3] ? h + 3 : kBack;
    case kScreenInputLeft:
        if (category || h == kBack) return kNoItem;
        if (tab) return h == kTab0 ? kNoItem : h - 1;
        return column == 0 ? m_nCategory : h - 1;
    default:
        if (category) return kThumb0;
        if (h == kBack) return kNoItem;
        if (tab) return h - kTab0 == m_nPages - 1 ? kNoItem : h + 1;
        return column == 2 ? kNoItem : h + 1;
    }
}
