// The CG and scene gallery list files, as found in a game folder.
#include <cstddef>
#include <cstdint>

#include "engine/screens/gallerylist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GalleryList list;
    ParseCgList(data, size, list);
    ParseSceneList(data, size, list);
    return 0;
}
