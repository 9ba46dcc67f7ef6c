// CHMode: the scene gallery. One thumbnail per scene; choosing an unlocked
// one closes the gallery and leaves the scene's number in the script's
// result variable for the replay script (-1 from the back button).
#pragma once
#include "engine/screens/gallerymode.h"

class CHMode : public CGalleryMode {
public:
    static constexpr ScreenPicture kPictures[] = {{"hm_cp.abm"},
                                                  {"hm_no.abm"},
                                                  {"hm_bk%01d.bmp", PictureNumbers::Category},
                                                  {"hm%01d%02d.bmp", PictureNumbers::CategoryPage}};
    CHMode() : CGalleryMode(kPictures, "hmlist") {}
    const char* DumpKind() const override { return "scene"; }

protected:
    void Enter() override;
    bool Parse(const uint8_t* data, size_t size, GalleryList& out) override { return ParseSceneList(data, size, out); }
    void MarkSlot(int slot, int thumbnail) override;
    void ChooseThumbnail(int slot) override;
    // A chosen scene brings the player back to the same page afterwards.
    bool StartsOver() const override { return !m_bChosen; }

private:
    void Answer(int32_t value);

    bool m_bChosen = false;
};
