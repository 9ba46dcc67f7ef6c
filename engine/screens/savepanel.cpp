// The confirmation panel of the save and load screen: its own loop over
// the yes and no buttons and, when saving, the comment box; then the save
// or load itself through the save data.
#include <cctype>

#include "engine/core/display.h"
#include "engine/graphics/screen/virtualscreen.h"
#include "engine/screens/savemode.h"

namespace {

constexpr uint32_t kVkTab = 0x09;
// The system voice's clip of a confirmed save.
constexpr int kSavedClip = 6;
constexpr uint32_t kVkReturn = 0x0D;

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

}  // namespace

intptr_t CSaveMode::OnMessage(WindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    if (message == kMsgKeyDown && m_pBox && m_nPanelOpen) {
        if (wparam == kVkTab) m_pBox->SetFocus(m_nMode == kSave && !m_pBox->HasFocus());
        else if (wparam == kVkReturn && m_pBox->HasFocus()) m_bEnterInBox = true;
    }
    return IProgMode::OnMessage(window, message, wparam, lparam);
}

void CSaveMode::DrawPanelButton(int item, ItemLook look) {
    if (item == kNoItem) return;
    // The buttons lie on the panel, which the backup does not hold: the
    // panel part is laid again under each look.
    const ButtonItem& b = ItemAt(item);
    const ButtonItem& panel = ItemAt(kSavePanel);
    CopyRect(m_Back.View(), m_PanelBackup.View(), b.x, b.y, b.width, b.height, b.x, b.y);
    BlendAlpha(m_Back.View(), m_YesNo.m_Buffer.View(), b.x, b.y, b.width, b.height, b.x - panel.x, b.y - panel.y);
    DrawItemAt(b, look, m_YesNo.m_Buffer.View(), b.x, b.y);
}

void CSaveMode::PrefillComment(int slot) {
    const SlotText& t = slot == kQuickSlot ? m_Quick : m_Slots[slot % 10];
    std::string text = t.comment;
    if (text.empty() || SameIgnoringCase(text, t.memo)) text = m_pStore->CurrentMemo();
    const ButtonItem& box = ItemAt(kComment);
    m_pBox->Open(box.x, box.y, box.width, box.height, text.substr(0, 31));
}

bool CSaveMode::RunPanel(int item) {
    const int slot = SlotOf(item);
    const bool saving = m_nMode == kSave;
    const int panel = saving ? kSavePanel : kLoadPanel, yes = panel + 1, no = panel + 2;
    CopyRect(m_PanelBackup.View(), m_Back.View(), 0, 0, 1280, 720, 0, 0);
    const ButtonItem& p = ItemAt(panel);
    BlendAlpha(m_Back.View(), m_YesNo.m_Buffer.View(), p.x, p.y, p.width, p.height, 0, 0);
    for (int b : {yes, no}) DrawItemAt(ItemAt(b), ItemLook::Normal, m_YesNo.m_Buffer.View(), ItemAt(b).x, ItemAt(b).y);
    PaintAll();
    PointAt(ItemAt(yes));
    m_nPanelOpen = 1;
    m_nPanelHover = kNoItem;
    m_nPanelResult = 0;
    m_bEnterInBox = false;
    if (saving && m_pBox) PrefillComment(slot);

    while (m_nPanelResult == 0 && PumpPass()) {
        // The pages stay as they are while the panel asks.
        m_pHost->TakeWheel();
        if (m_bEnterInBox) {
            // Enter ends the typing: the pointer goes to yes for the answer.
            m_bEnterInBox = false;
            m_pBox->SetFocus(false);
            PointAt(ItemAt(yes));
            WaitRelease(kScreenInputDecide);
        }
        m_pHost->Pointer(m_nInputX, m_nInputY);
        const int hit = HitTestItems(&ItemAt(0), yes, no, m_nInputX, m_nInputY);
        if (hit != m_nPanelHover) {
            DrawPanelButton(m_nPanelHover, ItemLook::Normal);
            DrawPanelButton(hit, ItemLook::Hover);
            m_nPanelHover = hit;
            PaintAll();
        }
        if (saving && m_pBox) m_pBox->Draw();
        // While the box has the keys, Space and Enter are typing; a click
        // on a button still answers.
        const bool typing = saving && m_pBox && m_pBox->HasFocus();
        if (typing ? hit != kNoItem && Held(kScreenInputClick) : Held(kScreenInputDecide)) {
            if (typing) m_pBox->SetFocus(false);
            PanelDecide(slot);
        } else if (!typing && Held(kScreenInputCancel)) {
            WaitRelease(kScreenInputCancel);
            m_nPanelResult = 2;
        }
        if (m_pHost->DisplayMode() == kFullScreenScaled) PresentCollected();
    }
    if (saving && m_pBox) m_pBox->Close();
    m_nPanelOpen = 0;
    if (m_bLoaded) {
        StopClip();
        m_nRunning = 0;
        return true;
    }
    CopyRect(m_Back.View(), m_PanelBackup.View(), 0, 0, 1280, 720, 0, 0);
    if (m_nPanelResult == 1) {
        ReadLabels();
        DrawAll();
    }
    m_nHover = kNoItem;
    PaintAll();
    return false;
}

void CSaveMode::PanelDecide(int slot) {
    const int item = m_nPanelHover;
    const int yes = m_nMode == kSave ? kSaveYes : kLoadYes;
    if (item == kNoItem) {
        WaitRelease(kScreenInputDecide);
        return;
    }
    DrawPanelButton(item, ItemLook::Pressed);
    PaintAll();
    WaitRelease(kScreenInputDecide);
    if (!m_nRunning) return;
    if (item != yes) {
        m_nPanelResult = 2;
        return;
    }
    const bool done = m_nMode == kSave ? DoSave(slot) : DoLoad(slot);
    // A failure has shown its message; the panel closes and the screen stays.
    m_nPanelResult = done ? 1 : 2;
    if (done && m_nMode == kSave) m_nNewest = slot;
}

bool CSaveMode::DoSave(int slot) {
    PlayClip(kSavedClip);
    const std::string comment = m_pBox ? m_pBox->Text().substr(0, 31) : std::string();
    ReduceToThumbnail(m_Backup.m_pPixels, reinterpret_cast<uint32_t*>(m_Capture.m_pPixels));
    if (m_pStore->Save(slot, reinterpret_cast<const uint32_t*>(m_Capture.m_pPixels), comment) != 1) return false;
    m_nResult = slot + 1;
    return true;
}

bool CSaveMode::DoLoad(int slot) {
    if (m_Surfaces.display) CopyRect(m_Surfaces.display->View(), m_Backup.View(), 0, 0, 1280, 720, 0, 0);
    if (m_pStore->Load(slot) != 1) return false;
    m_nResult = slot == kQuickSlot ? 101 : slot + 1;
    m_bLoaded = true;
    return true;
}
