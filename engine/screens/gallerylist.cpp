/*
 * Decodes the two kinds of gallery list from raw bytes. Both parsers find the record count at the
 * tail of the data and limit it to the whole records in front of it. They share one record loop,
 * which differs just in the offset of the value word.
 */
#include "engine/screens/gallerylist.h"

#include <algorithm>
#include <cstring>

namespace {

int32_t WordAt(const uint8_t* p) {
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

void ReadRecords(const uint8_t* data, size_t count, size_t valueOffset, GalleryList& out) {
    out.records.clear();
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* r = data + i * kGalleryRecordSize;
        GalleryRecord rec;
        // A name that fills all 32 bytes has no terminator, so the length is bounded.
        rec.name.assign(reinterpret_cast<const char*>(r), strnlen(reinterpret_cast<const char*>(r), 32));
        rec.group = WordAt(r + valueOffset);
        out.records.push_back(std::move(rec));
    }
}

}  // namespace

bool ParseCgList(const uint8_t* data, size_t size, GalleryList& out) {
    if (!data || size < 8) return false;
    const size_t present = (size - 8) / kGalleryRecordSize;
    // Read as unsigned, a negative count becomes huge and min falls back to the records present:
    // 104 bytes hold (104 - 8) / 48 = 2.
    const uint32_t count = uint32_t(WordAt(data + size - 8));
    ReadRecords(data, std::min<size_t>(count, present), 36, out);
    const int32_t groups = WordAt(data + size - 4);
    out.groups = std::clamp(groups, 0, kGalleryMaxThumbnails);
    return true;
}

bool ParseSceneList(const uint8_t* data, size_t size, GalleryList& out) {
    if (!data || size < 4) return false;
    const size_t present = (size - 4) / kGalleryRecordSize;
    const size_t count = data[size - 4];
    ReadRecords(data, std::min(count, present), 44, out);
    out.groups = std::min<int>(int(out.records.size()), kGalleryMaxThumbnails);
    return true;
}
