/*
 * Builds picture file names from printf patterns and gathers the picture tables of the game
 * screens into one list, which pairs the two galleries with the readers of their list files.
 */
#include "engine/screens/screenpictures.h"

#include <cstdio>
#include <iterator>

#include "engine/screens/bgmmode.h"
#include "engine/screens/blandlogo.h"
#include "engine/screens/cgmode.h"
#include "engine/screens/configmode.h"
#include "engine/screens/endmode.h"
#include "engine/screens/gallerylist.h"
#include "engine/screens/hmmode.h"
#include "engine/screens/msgmode.h"
#include "engine/screens/savemode.h"
#include "engine/screens/stigmamode.h"

// The surplus numbers are ignored when the pattern has fewer places: "sti_bk%02d.bmp" with 1 gives
// "sti_bk01.bmp". A name longer than 63 bytes is cut to fit the buffer.
std::string PictureName(const ScreenPicture& picture, int first, int second) {
    char name[64];
    std::snprintf(name, sizeof name, picture.pattern, first, second);
    return name;
}

// The array is static because the returned span only points at it. Rows that leave out the gallery
// fields get a null list name and reader.
std::span<const ScreenPictureTable> ScreenPictureTables() {
    static const ScreenPictureTable kTables[] = {
        {"save screen", CSaveMode::kSavePictures},
        {"load screen", CSaveMode::kLoadPictures},
        {"configuration screen", CConfigMode::kPictures},
        {"yes/no prompt", CMsgMode::kPictures},
        {"CG gallery", CCGMode::kPictures, "cglist", ParseCgList, true},
        {"scene gallery", CHMode::kPictures, "hmlist", ParseSceneList},
        {"music room", CBGMMode::kPictures},
        {"ending list", CEndMode::kPictures},
        {"brand logo", CBlandLogo::kPictures},
        {"status screen", CStigmaMode::kPictures},
    };
    return kTables;
}
