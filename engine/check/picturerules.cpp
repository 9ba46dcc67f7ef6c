// The pictures the engine loads by name whatever the scripts say: the name
// plate and its cells, and every picture of the game screens' tables,
// numbered by the screens' page counts and the galleries' list files.
#include <cstdio>
#include <iterator>

#include "engine/check/gamecheck.h"
#include "engine/scene/message/nameplate.h"
#include "engine/screens/gallerylist.h"
#include "engine/screens/screenpictures.h"

namespace {

// List files are numbered from 00 to 09, one for each category.
constexpr int kGalleryCategories = 10;
constexpr int kThumbnailsPerPage = 9;

}  // namespace

// Adds a note only when the picture is missing. The flag in the note is true for a picture the
// screen needs and false for an optional one.
void CGameCheck::RequirePicture(const std::string& name, const char* who, bool optional) {
    if (m_Files.HasScreenPicture(name)) return;
    std::string text = optional ? std::string("the ") + who + " shows " + name + " when it is there; it is not"
                                : std::string("the ") + who + " loads " + name + ", which is neither in GRP nor in GRP.AOS";
    m_Notes.push_back({"GRP", 0, !optional, text});
}

// Works table by table: the list files are read first, because they decide which numbered pictures
// the later loops ask for.
void CGameCheck::CheckFixedPictures() {
    for (const char* name : CNamePlate::kPictures) RequirePicture(name, "message window", false);
    for (const ScreenPictureTable& table : ScreenPictureTables()) {
        // Declared inside the loop so that each table starts with empty lists and no category
        // present.
        GalleryList lists[kGalleryCategories];
        bool present[kGalleryCategories] = {};
        // A table without a list name skips this loop, so present stays false throughout and its
        // category pictures are not asked for.
        for (int c = 0; table.galleryList && c < kGalleryCategories; ++c) {
            char name[32];
            std::snprintf(name, sizeof name, "%s%02d.dat", table.galleryList, c);
            std::vector<uint8_t> bytes;
            // A missing list file is no fault: the category simply does not exist. Only a file
            // that is there but cannot be parsed gets a note.
            if (!m_Files.ReadGameFile(name, bytes)) continue;
            present[c] = table.parseList(bytes.data(), bytes.size(), lists[c]);
            if (!present[c])
                m_Notes.push_back({name, 0, true, std::string("the ") + table.screen + " cannot read this list file"});
        }
        for (const ScreenPicture& p : table.pictures) {
            switch (p.numbers) {
                case PictureNumbers::None:
                    RequirePicture(PictureName(p), table.screen, p.optional);
                    break;
                case PictureNumbers::Count:
                    for (int i = 0; i < p.count; ++i) RequirePicture(PictureName(p, i), table.screen, p.optional);
                    break;
                case PictureNumbers::Category:
                    for (int c = 0; c < kGalleryCategories; ++c)
                        if (present[c]) RequirePicture(PictureName(p, c), table.screen, p.optional);
                    break;
                // Pages are asked for while their first thumbnail is below the group count: 9
                // groups need page 0 only, 10 need pages 0 and 1, and 0 groups need none.
                case PictureNumbers::CategoryPage:
                    for (int c = 0; c < kGalleryCategories; ++c)
                        for (int page = 0; present[c] && page * kThumbnailsPerPage < lists[c].groups; ++page)
                            RequirePicture(PictureName(p, c, page), table.screen, p.optional);
                    break;
            }
        }
        // The CG viewer shows NAME.bmp, else NAME.abm, for each entry.
        for (int c = 0; table.listedPictures && c < kGalleryCategories; ++c)
            for (const GalleryRecord& r : lists[c].records)
                if (!m_Files.HasScreenPicture(r.name + ".bmp")) RequirePicture(r.name + ".abm", table.screen, false);
    }
}

// Gives the names that are the same for every game folder. Category and page pictures are left
// out, since their numbers come from the list files. A name used by several tables appears once
// for each use.
std::vector<std::string> FixedPictureNames() {
    std::vector<std::string> names(std::begin(CNamePlate::kPictures), std::end(CNamePlate::kPictures));
    for (const ScreenPictureTable& table : ScreenPictureTables())
        for (const ScreenPicture& p : table.pictures) {
            // An entry is either unnumbered or counted here, so at most one of these two lines
            // adds names; a count of 3 gives the numbers 0, 1 and 2.
            if (p.numbers == PictureNumbers::None) names.push_back(PictureName(p));
            for (int i = 0; p.numbers == PictureNumbers::Count && i < p.count; ++i) names.push_back(PictureName(p, i));
        }
    return names;
}
