// The gallery list files. A CG list is 48-byte records (name, unlocked
// word, group number, two unused words) followed by the record count and
// the group count; a scene list is records (name, unlocked word, two
// unused words, scene number) followed by a word whose low byte counts
// them. The counts are trusted only as far as the file has records.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct GalleryRecord {
    std::string name;   // also the global that unlocks it
    int32_t group = 0;  // CG: thumbnail group; scene: the scene number
    bool unlocked = false;
};

struct GalleryList {
    std::vector<GalleryRecord> records;
    int groups = 0;  // thumbnails: CG groups, or one per scene record
};

constexpr size_t kGalleryRecordSize = 48;
// Ten pages of nine.
constexpr int kGalleryMaxThumbnails = 90;

bool ParseCgList(const uint8_t* data, size_t size, GalleryList& out);
bool ParseSceneList(const uint8_t* data, size_t size, GalleryList& out);
