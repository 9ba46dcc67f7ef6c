// CSaveMode: opening, labels, drawing, hover, the thumbnail and the
// cursor keys. The confirmation panel is in savepanel.cpp.
#include "engine/screens/savemode.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/graphics/font/plaintext.h"
#include "engine/graphics/font/screenfont.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "platform/clock.h"
#include "platform/fonts.h"

namespace {

// Ten rows 60 pixels apart and 58 high, so 2 pixels separate neighbours; slot 9 starts at y 643
// and ends at 701, inside the 720-pixel screen.
constexpr ButtonItem Slot(int k) { return {675, 103 + 60 * k, 584, 58, 0, 0, 0, 58, 0, 116, 0, 0, 0, 0}; }
// The current page's tab shows the pressed row, so the page can be told.
constexpr ButtonItem Tab(int k) {
    // Each tab has its own 42-pixel column in the sheet, and its looks lie 84 pixels apart. Tab 3
    // stands at x 870 and reads from sheet x 126. The fourth look repeats the row at 342, and
    // DrawItemLook picks it for the current page.
    return {720 + 50 * k, 0, 42, 84, 42 * k, 174, 42 * k, 258, 42 * k, 342, 42 * k, 342, 0, 0};
}

// Indexed directly by the Item enum, so the order must match it. The mark's x of 486 is an offset
// that DrawTexts adds to the slot's x: 675 + 486 = 1161.
constexpr ButtonItem kItems[CSaveMode::kItemCount] = {
    Slot(0), Slot(1), Slot(2), Slot(3), Slot(4), Slot(5), Slot(6), Slot(7), Slot(8), Slot(9),
    Tab(0),  Tab(1),  Tab(2),  Tab(3),  Tab(4),  Tab(5),  Tab(6),  Tab(7),  Tab(8),  Tab(9),
    {174, 623, 266, 84, 420, 174, 420, 258, 420, 342, 0, 0, 0, 0},
    {486, 0, 40, 16, 584, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {11, 118, 640, 360, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {24, 532, 584, 58, 0, 0, 0, 58, 0, 116, 0, 0, 0, 0},
    {453, 230, 374, 194, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {489, 375, 118, 39, 0, 194, 0, 233, 0, 272, 0, 0, 0, 0},
    {668, 375, 118, 39, 118, 194, 118, 233, 118, 272, 0, 0, 0, 0},
    {512, 311, 256, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {453, 230, 374, 194, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {489, 375, 118, 39, 0, 194, 0, 233, 0, 272, 0, 0, 0, 0},
    {668, 375, 118, 39, 118, 194, 118, 233, 118, 272, 0, 0, 0, 0},
};

constexpr const char* kNoDate = "----/--/-- --:--";
// The system voice's clips: a slot chosen to save into, to load from.
constexpr int kSaveSlotClip = 5;
constexpr int kLoadSlotClip = 7;
// Larger than the classic 12 pixels, so labels read well at 1280 x 720.
constexpr int kTextHeight = 16;

}  // namespace

CSaveMode::CSaveMode() = default;
CSaveMode::~CSaveMode() = default;

const ButtonItem& CSaveMode::ItemAt(int item) { return kItems[item]; }

std::string CSaveMode::Label(int slot, const SlotInfo* info) {
    char prefix[16];
    if (slot == kQuickSlot) std::snprintf(prefix, sizeof prefix, "QSave:");
    else std::snprintf(prefix, sizeof prefix, "No.%02d", slot == 99 ? 0 : slot + 1);
    plat::LocalDate d;
    // A null info and a time that cannot be converted both end in the dashes.
    if (!info || !plat::ToLocalDate(info->writeTime, d)) return std::string(prefix) + " " + kNoDate;
    char label[64];
    std::snprintf(label, sizeof label, "%s %04d/%02d/%02d %02d:%02d", prefix, d.year, d.month, d.day, d.hour, d.minute);
    return label;
}

bool CSaveMode::CreateSurfaces() {
    // The other methods use the store without checking it, so the screen refuses to open without
    // one, before any surface is made.
    if (!m_pStore) return false;
    return CreateSurface(m_Back, "Back") && CreateSurface(m_Capture, "Capture", kThumbnailWidth, kThumbnailHeight) &&
           CreateSurface(m_Backup, "Backup") && CreateSurface(m_PanelBackup, "Backup");
}

void CSaveMode::ReleaseSurfaces() {
    m_pFont.reset();
    m_Background.m_Buffer.ReleaseBuffer();
    m_Chip.m_Buffer.ReleaseBuffer();
    m_YesNo.m_Buffer.ReleaseBuffer();
    m_Capture.ReleaseBuffer();
    m_Backup.ReleaseBuffer();
    m_PanelBackup.ReleaseBuffer();
    IProgMode::ReleaseSurfaces();
}

int CSaveMode::RunMode() {
    // The mode is fixed before the base runs, because Enter picks its pictures and labels by it.
    m_nMode = m_Surfaces.kind == 2 ? kLoad : kSave;
    const CBuffer* scene = m_Surfaces.secondary;
    // The scene is copied before the loop draws anything: DoSave reduces this copy to the
    // thumbnail, and DoLoad puts it back on the display screen.
    if (scene && scene->m_pPixels) CopyRect(m_Backup.View(), scene->View(), 0, 0, 1280, 720, 0, 0);
    // The object outlives each opening, so a load from an earlier one must not count here.
    m_bLoaded = false;
    PickSpeaker();
    IProgMode::RunMode();
    // A loaded game draws itself; anything else gets the scene back.
    if (!m_bLoaded) ShowPicture(m_Backup);
    return m_nResult;
}

void CSaveMode::Enter() {
    m_nRunning = 1;
    m_nResult = 0;
    m_nPage = 0;
    m_nHover = m_nPanelHover = kNoItem;
    m_nPanelOpen = 0;
    FindNewest();
    // Opens on the page that holds the newest save: slot 37 gives page 3. With no saves it stays
    // on page 0.
    if (m_nNewest != kNoItem) m_nPage = m_nNewest / 10;
    const ScreenPicture* pictures = m_nMode == kSave ? kSavePictures : kLoadPictures;
    if (!LoadPicture(m_Background, pictures[0]) || !LoadPicture(m_Chip, pictures[1]) ||
        !LoadPicture(m_YesNo, pictures[2])) {
        // Leaves before any label is read or drawn; the cleared running flag ends the screen with
        // -1.
        m_nResult = -1;
        m_nRunning = 0;
        return;
    }
    LogFontRecord lf{};
    lf.lfWeight = 400;
    lf.lfCharSet = 128;
    std::strcpy(lf.lfFaceName, "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e");  // ＭＳ ゴシック
    m_pFont = OpenLogFont(lf, kTextHeight);
    // DrawTexts works from the cached texts, so they must be read before the first drawing.
    ReadLabels();
    DrawAll();
}

void CSaveMode::FindNewest() {
    m_nNewest = kNoItem;
    int64_t newest = 0;
    SlotInfo info;
    for (int slot = 0; slot < kListedSlots; ++slot) {
        // Ties keep the earlier slot.
        if (m_pStore->Summary(slot, info) && (m_nNewest == kNoItem || info.writeTime > newest)) {
            newest = info.writeTime;
            m_nNewest = slot;
        }
    }
}

// An empty slot overwrites all its texts, so nothing from the previous page lingers. The comment
// is cut to 31 bytes, the same limit DoSave applies.
void CSaveMode::ReadLabel(int slot, SlotText& text) {
    SlotInfo info;
    text.exists = m_pStore->Summary(slot, info);
    text.label = Label(slot, text.exists ? &info : nullptr);
    text.memo = text.exists ? info.memo : std::string();
    text.comment = text.exists ? info.comment.substr(0, 31) : std::string();
}

// Must run after every page change or save and before drawing: on page 3 the ten entries become
// slots 30 to 39.
void CSaveMode::ReadLabels() {
    for (int k = 0; k < 10; ++k) ReadLabel(m_nPage * 10 + k, m_Slots[k]);
    if (m_nMode == kLoad) ReadLabel(kQuickSlot, m_Quick);
}

void CSaveMode::DrawText(int x, int y, const std::string& text) {
    if (m_pFont && !text.empty()) DrawPlainText(m_Back.View(), m_pFont.get(), x, y, text.data(), int(text.size()), 0xFFFFFF);
}

// Expects a slot row or kQuick. Slot items start at 0, so the item number also indexes m_Slots.
void CSaveMode::DrawTexts(int item) {
    const ButtonItem& it = kItems[item];
    const SlotText& t = item == kQuick ? m_Quick : m_Slots[item];
    DrawText(it.x + 56, it.y + 10, t.label);
    if (t.exists) DrawText(it.x + 98, it.y + 28, t.comment);
    if (item != kQuick && SlotOf(item) == m_nNewest) {
        const ButtonItem& mark = kItems[kNewMark];
        BlendAlpha(m_Back.View(), m_Chip.m_Buffer.View(), it.x + mark.x, it.y, mark.width, mark.height, mark.normalX,
                   mark.normalY);
    }
}

// Drawing an item first restores its area from the background, which wipes its text, so slot rows
// get their texts again each time. Only the normal look is swapped on the current tab; hover and
// pressed still show there.
void CSaveMode::DrawItemLook(int item, ItemLook look) {
    if (item == kNoItem) return;
    if (item >= kTab0 && item < kTab0 + 10 && look == ItemLook::Normal && item - kTab0 == m_nPage) look = ItemLook::Fourth;
    DrawItem(kItems[item], look, m_Background.m_Buffer, m_Chip.m_Buffer.View());
    if (item < kTab0 || item == kQuick) DrawTexts(item);
}

// Puts every item back to its normal look, so a caller that wants one highlighted draws it again
// afterwards.
void CSaveMode::DrawAll() {
    CopyRect(m_Back.View(), m_Background.m_Buffer.View(), 0, 0, 1280, 720, 0, 0);
    for (int item = 0; item <= kBack; ++item) DrawItemLook(item, ItemLook::Normal);
    if (m_nMode == kLoad) DrawItemLook(kQuick, ItemLook::Normal);
    ShowThumbnail(m_nHover);
    PaintAll();
}

void CSaveMode::RestoreThumbnailArea() {
    const ButtonItem& t = kItems[kThumbnail];
    CopyRect(m_Back.View(), m_Background.m_Buffer.View(), t.x, t.y, t.width, t.height, t.x, t.y);
}

// Reads into m_Capture, which DoSave also uses as scratch, so its content holds only until the
// next use. Without a slot or a readable thumbnail the plain background returns.
void CSaveMode::ShowThumbnail(int item) {
    const bool slot = (item >= kSlot0 && item < kTab0) || (item == kQuick && m_nMode == kLoad);
    const ButtonItem& t = kItems[kThumbnail];
    if (slot && m_pStore->ReadThumbnail(SlotOf(item), reinterpret_cast<uint32_t*>(m_Capture.m_pPixels)))
        CopyRect(m_Back.View(), m_Capture.View(), t.x, t.y, t.width, t.height, 0, 0);
    else RestoreThumbnailArea();
}

// The quick slot lies beyond kBack in the table, outside the range tested first, and answers only
// on the load screen.
int CSaveMode::HitTest(int x, int y) const {
    const int hit = HitTestItems(kItems, 0, kBack, x, y);
    if (hit != kNoItem || m_nMode != kLoad) return hit;
    return ItemHit(kItems[kQuick], x, y) ? kQuick : kNoItem;
}

void CSaveMode::Update() {
    const int hit = HitTest(m_nInputX, m_nInputY);
    // Redraws only when the hovered item changes; DrawItemLook ignores kNoItem on either side.
    if (hit == m_nHover) return;
    DrawItemLook(m_nHover, ItemLook::Normal);
    DrawItemLook(hit, ItemLook::Hover);
    m_nHover = hit;
    ShowThumbnail(hit);
    PaintAll();
}

void CSaveMode::OnDecide() {
    // Kept in a local because RunPanel resets m_nHover, while the item is still needed for the
    // redraw below.
    const int item = m_nHover;
    if (item == kNoItem) {
        WaitRelease(kScreenInputDecide);
        return;
    }
    DrawItemLook(item, ItemLook::Pressed);
    PaintAll();
    WaitRelease(kScreenInputDecide);
    // The wait pumps messages, so the screen may have been ended meanwhile; then no panel may
    // open.
    if (!m_nRunning) return;
    if (item < kTab0 || item == kQuick) {
        const SlotText& t = item == kQuick ? m_Quick : m_Slots[item];
        // The load screen ignores empty slots.
        if (m_nMode == kSave || t.exists) {
            PlayClip(m_nMode == kSave ? kSaveSlotClip : kLoadSlotClip);
            // True means a game was loaded: the screen has already stopped and must not paint over
            // it.
            if (RunPanel(item)) return;
        }
        DrawItemLook(item, ItemLook::Hover);
        ShowThumbnail(item);
        PaintAll();
    } else if (item < kBack) {
        m_nPage = item - kTab0;
        ReadLabels();
        DrawAll();
        // DrawAll has just given the chosen tab its current-page look, so the hover look is laid
        // on again.
        DrawItemLook(item, ItemLook::Hover);
        PaintAll();
    } else {
        m_nRunning = 0;
        return;
    }
    WaitRelease(kScreenInputDecide);
}

void CSaveMode::OnWheel(int delta) {
    // As in the text log: a turn away from the player goes back a page.
    const int page = std::clamp(m_nPage + (delta > 0 ? -1 : 1), 0, 9);
    if (page == m_nPage) return;
    m_nPage = page;
    // The next pass hovers what lies under the pointer on the new page.
    m_nHover = kNoItem;
    ReadLabels();
    DrawAll();
}

void CSaveMode::OnCancel() {
    WaitRelease(kScreenInputCancel);
    // The result keeps the 0 set by Enter, as it does when the back button is chosen.
    m_nRunning = 0;
}

// Moves the pointer, not m_nHover; Update then finds the new item under it. Waiting for the
// release makes one key press move one step, and kNoItem only waits.
void CSaveMode::MoveTo(int input, int item) {
    WaitRelease(input);
    if (item != kNoItem) PointAt(kItems[item]);
    WaitRelease(input);
}

// Slot 0 and the quick slot lead up to the current page's tab, and the back button to slot 9. Tabs
// have nothing above them.
void CSaveMode::OnUp() {
    const int h = m_nHover, tab = kTab0 + m_nPage;
    int to = kNoItem;
    if (h == kNoItem) to = kSlot0;
    else if (h >= 1 && h <= 9) to = h - 1;
    else if (h == 0 || h == kQuick) to = tab;
    else if (h == kBack) to = 9;
    MoveTo(kScreenInputUp, to);
}

// Every tab leads down to slot 0, and slot 9 to the back button, where the path ends.
void CSaveMode::OnDown() {
    const int h = m_nHover;
    int to = kNoItem;
    if (h == kNoItem || (h >= kTab0 && h < kBack)) to = kSlot0;
    else if (h >= 0 && h <= 8) to = h + 1;
    else if (h == 9) to = kBack;
    MoveTo(kScreenInputDown, to);
}

// Slots lead left to the quick slot on the load screen only; tabs step left and stop at the first.
void CSaveMode::OnLeft() {
    const int h = m_nHover;
    int to = kNoItem;
    if (h == kNoItem) to = kSlot0;
    else if (h >= 0 && h <= 9 && m_nMode == kLoad) to = kQuick;
    else if (h > kTab0 && h < kBack) to = h - 1;
    MoveTo(kScreenInputLeft, to);
}

// Only tabs have a right neighbour: item 18 moves to 19, the last.
void CSaveMode::OnRight() {
    const int h = m_nHover;
    int to = kNoItem;
    if (h == kNoItem) to = kSlot0;
    else if (h >= kTab0 && h < kTab0 + 9) to = h + 1;
    MoveTo(kScreenInputRight, to);
}
