// CSaveMode: the save screen (mode 0) and the load screen (mode 1). Ten
// pages of ten slots with tabs, each slot's number, date and comment, the
// thumbnail of the hovered slot, a mark on the newest slot and, on the
// load screen, the quick slot. Choosing a slot asks in a panel; the save
// panel carries the comment box.
#pragma once
#include <memory>
#include <string>

#include "engine/graphics/picture/screenimage.h"
#include "engine/screens/progmode.h"
#include "engine/screens/slotstore.h"

namespace plat {
class FontFace;
}

class CSaveMode : public IProgMode {
public:
    enum Mode { kSave = 0, kLoad = 1 };
    // Background, button sheet, prompt panel.
    static constexpr ScreenPicture kSavePictures[] = {{"save_bk.bmp"}, {"save_cp.abm"}, {"save_yn.abm"}};
    static constexpr ScreenPicture kLoadPictures[] = {{"load_bk.bmp"}, {"load_cp.abm"}, {"load_yn.abm"}};
    enum Item {
        kSlot0 = 0,
        kTab0 = 10,
        kBack = 20,
        kNewMark = 21,
        kThumbnail = 22,
        kQuick = 23,
        kSavePanel = 24,
        kSaveYes = 25,
        kSaveNo = 26,
        kComment = 27,
        kLoadPanel = 28,
        kLoadYes = 29,
        kLoadNo = 30,
        kItemCount = 31,
    };

    CSaveMode();
    ~CSaveMode() override;

    void SetStore(ISlotStore* store, ICommentBox* box) {
        m_pStore = store;
        m_pBox = box;
    }
    int RunMode() override;

    const char* DumpKind() const override { return m_nMode == kSave ? "save" : "load"; }
    int DumpPage() const override { return m_nPage; }
    int DumpHover() const override { return m_nPanelOpen ? m_nPanelHover : m_nHover; }
    static const ButtonItem& ItemAt(int item);
    // The label of a slot: "No.NN" (No.00 for the last), "QSave:" for the
    // quick slot, then the date or dashes.
    static std::string Label(int slot, const SlotInfo* info);
    int NewestSlot() const { return m_nNewest; }

protected:
    bool CreateSurfaces() override;
    void ReleaseSurfaces() override;
    void Enter() override;
    void Update() override;
    void OnDecide() override;
    void OnCancel() override;
    void OnUp() override;
    void OnDown() override;
    void OnLeft() override;
    void OnRight() override;
    // Turns the page, back or on, stopping at the first and the last.
    void OnWheel(int delta) override;
    intptr_t OnMessage(WindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam) override;

private:
    struct SlotText {
        std::string label, memo, comment;
        bool exists = false;
    };

    int SlotOf(int item) const { return item == kQuick ? kQuickSlot : m_nPage * 10 + item; }
    void FindNewest();
    void ReadLabels();
    void ReadLabel(int slot, SlotText& text);
    void DrawAll();
    void DrawItemLook(int item, ItemLook look);
    void DrawTexts(int item);
    void DrawText(int x, int y, const std::string& text);
    void ShowThumbnail(int item);
    void RestoreThumbnailArea();
    int HitTest(int x, int y) const;
    void MoveTo(int input, int item);

    // The confirmation panel (savepanel.cpp).
    bool RunPanel(int item);
    void PanelDecide(int slot);
    void DrawPanelButton(int item, ItemLook look);
    bool DoSave(int slot);
    bool DoLoad(int slot);
    void PrefillComment(int slot);

    ISlotStore* m_pStore = nullptr;
    ICommentBox* m_pBox = nullptr;
    int m_nMode = kSave;
    int m_nPage = 0;
    int m_nHover = kNoItem;
    int m_nNewest = kNoItem;
    int m_nPanelOpen = 0;
    int m_nPanelHover = kNoItem;
    int m_nPanelResult = 0;
    bool m_bLoaded = false;
    bool m_bEnterInBox = false;
    SlotText m_Slots[10];
    SlotText m_Quick;
    ScreenImage m_Background;
    ScreenImage m_Chip;
    ScreenImage m_YesNo;
    CBuffer m_Capture;
    CBuffer m_Backup;      // the scene behind the screen
    CBuffer m_PanelBackup; // the screen behind the panel
    std::unique_ptr<plat::FontFace> m_pFont;
};
