// The pictures the game screens load by name. Each screen takes every name
// it loads from its own table (IProgMode::LoadPicture takes a table entry),
// and ScreenPictureTables() lists the tables, so a check of a game folder
// knows every picture a screen can ask for. A new screen adds its table to
// that list (screenpictures.cpp).
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// How the numbers of a pattern run.
enum class PictureNumbers : uint8_t {
    None,          // the pattern is the name
    Count,         // one number, 0 to count - 1
    Category,      // one number: each category of the gallery's list files
    CategoryPage,  // two numbers: each category, then each page of it
};

struct ScreenPicture {
    const char* pattern;  // printf pattern of the file name, extension included
    PictureNumbers numbers = PictureNumbers::None;
    int count = 0;
    bool optional = false;  // the screen goes on without it, silently
};

// `picture`'s file name with its numbers filled in.
std::string PictureName(const ScreenPicture& picture, int first = 0, int second = 0);

struct GalleryList;

struct ScreenPictureTable {
    const char* screen;  // as a game maker knows it ("save screen")
    std::span<const ScreenPicture> pictures;
    // A gallery's list files ("cglist" for cglist00.dat ...), which number
    // its categories and pages, and their reader.
    const char* galleryList = nullptr;
    bool (*parseList)(const uint8_t* data, size_t size, GalleryList& out) = nullptr;
    bool listedPictures = false;  // the list entries are pictures too (the CG viewer)
};

std::span<const ScreenPictureTable> ScreenPictureTables();
