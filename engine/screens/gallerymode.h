// CGalleryMode: what the CG gallery and the scene gallery share. Up to ten
// categories (one list file each) with their buttons, up to ten pages of
// nine thumbnails with tabs, the back button, the hover and the cursor
// keys. Each item is unlocked by a persistent global of its name.
#pragma once
#include <string>

#include "engine/graphics/picture/screenimage.h"
#include "engine/screens/itemscreen.h"
#include "engine/screens/gallerylist.h"

// A gallery's pictures: button sheet, locked thumbnail, the background of
// each category and the thumbnail sheet of each page.
enum GalleryPicture { kGalleryChip = 0, kGalleryLocked = 1, kGalleryBack = 2, kGalleryPage = 3 };

class CGalleryMode : public CItemScreen {
public:
    enum Item { kCategory0 = 0, kTab0 = 10, kBack = 20, kThumb0 = 21, kItemCount = 30 };
    static const ButtonItem& ItemAt(int item);

    int DumpPage() const override { return m_nPage; }
    int Category() const { return m_nCategory; }
    // Slot 0-8 of the page: whether something of it is unlocked.
    bool SlotUnlocked(int slot) const { return m_bSlotUnlocked[slot]; }

protected:
    // `pictures` in the order of GalleryPicture, `list` the list files
    // ("cglist", "hmlist").
    CGalleryMode(const ScreenPicture* pictures, const char* list) : m_pPictures(pictures), m_szList(list) {}

    bool CreateSurfaces() override;
    void ReleaseSurfaces() override;
    int RunMode() override;
    void Enter() override;
    void Update() override;
    void OnDecide() override;
    void OnCancel() override;
    int Neighbour(int input) const override;
    bool Reachable(int item) const override { return item < kItemCount && m_bEnabled[item]; }
    const ButtonItem& Item(int item) const override { return ItemAt(item); }

    // The list file of the gallery's kind; false on a malformed file.
    virtual bool Parse(const uint8_t* data, size_t size, GalleryList& out) = 0;
    // Marks slot `slot` of the page from the globals: its unlocked flag,
    // and for the CG gallery the counts.
    virtual void MarkSlot(int slot, int thumbnail) = 0;
    virtual void DrawSlotExtra(int /*slot*/) {}
    virtual void ChooseThumbnail(int slot) = 0;
    // Whether the opening starts again at category 0, page 0.
    virtual bool StartsOver() const { return true; }

    // Loads the current category's list and pictures, marks page 0.
    bool OpenCategory(int category);
    bool OpenPage(int page);
    void Mark();
    // Draws the whole gallery and fades it in from black.
    void Draw();
    void DrawButton(int item, ItemLook look);

    const ScreenPicture* m_pPictures;
    const char* m_szList;
    int m_nCategories = 0;
    int m_nCategory = 0;
    int m_nPage = 0;
    int m_nPages = 0;
    bool m_bEnabled[kItemCount] = {};
    bool m_bSlotUnlocked[9] = {};
    GalleryList m_List;
    ScreenImage m_Background, m_Chip, m_Thumbs, m_Locked;
    CBuffer m_Clean;   // the drawn gallery without hover looks
    CBuffer m_Backup;  // the scene
    CBuffer m_Album;   // the viewer's picture / the composed gallery
};
