// CCGMode: the CG gallery. Event pictures grouped into thumbnails; a
// thumbnail with anything unlocked shows its unlocked and total counts, and
// choosing it shows each unlocked picture of its group full-screen in turn.
#pragma once
#include <memory>

#include "engine/screens/gallerymode.h"

class CCGMode : public CGalleryMode {
public:
    static constexpr ScreenPicture kPictures[] = {{"cgm_cp.abm"},
                                                  {"cgm_no.abm"},
                                                  {"cgm_bk%01d.bmp", PictureNumbers::Category},
                                                  {"cgm%01d%02d.bmp", PictureNumbers::CategoryPage}};
    CCGMode();
    ~CCGMode() override;
    const char* DumpKind() const override { return m_nViewing >= 0 ? "cg_view" : "cg"; }
    // In the viewer, the record on show; else the hovered item.
    int DumpHover() const override { return m_nViewing >= 0 ? m_nViewing : m_nHover; }
    int UnlockedCount(int slot) const { return m_nUnlocked[slot]; }
    int TotalCount(int slot) const { return m_nTotal[slot]; }
    // 1 (the bottom rows) for the tall pictures' groups, else 0.
    static int ScrollKind(int group);

protected:
    void ReleaseSurfaces() override;
    bool Parse(const uint8_t* data, size_t size, GalleryList& out) override { return ParseCgList(data, size, out); }
    void MarkSlot(int slot, int thumbnail) override;
    void DrawSlotExtra(int slot) override;
    void ChooseThumbnail(int slot) override;

private:
    // Shows record `r` with a cross-fade; false when it cannot be read.
    bool ShowRecord(int r);
    // Waits in the viewer: 1 decide, 0 cancel, -1 the screen ended.
    int ViewerInput();

    int m_nFirst[9] = {};  // first record of each slot's group
    int m_nUnlocked[9] = {};
    int m_nTotal[9] = {};
    int m_nViewing = -1;
    ScreenImage m_Picture;
    std::unique_ptr<plat::FontFace> m_pFont;
};
