// The six image resources of type "IMG" that hold the weather sprites:
// "SNOW01", "RAIN01", "HANA01" for small particles and "SNOW02", "RAIN02",
// "HANA02" for large ones. Each is a whole picture file of kind 32 (one
// colour AlphaRun stream after the 54-byte header), the form the engine
// decodes at start-up; the pixels are painted by weather_art.h when a
// resource is first asked for, so no image file ships with the program.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "resources/tav28/weather_art.h"

namespace weather_art {

// Colour AlphaRun tokens for BGRA pixels: alpha 0 gives transparent runs,
// alpha 255 literal runs, anything else one (alpha, byte) token per colour
// byte. Runs cross pixel boundaries freely and hold at most 255 bytes.
inline std::vector<uint8_t> ColourRuns(const std::vector<uint8_t>& bgra) {
    std::vector<uint8_t> out;
    const size_t units = bgra.size() / 4 * 3;
    auto alphaOf = [&](size_t unit) { return bgra[unit / 3 * 4 + 3]; };
    auto byteOf = [&](size_t unit) { return bgra[unit / 3 * 4 + unit % 3]; };
    for (size_t u = 0; u < units;) {
        const uint8_t a = alphaOf(u);
        if (a != 0 && a != 255) {
            out.push_back(a);
            out.push_back(byteOf(u++));
            continue;
        }
        size_t n = 0;
        while (u + n < units && n < 255 && alphaOf(u + n) == a) ++n;
        out.push_back(a);
        out.push_back(uint8_t(n));
        if (a == 255)
            for (size_t i = 0; i < n; ++i) out.push_back(byteOf(u + i));
        u += n;
    }
    return out;
}

inline void PutLe(std::vector<uint8_t>& file, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + i] = uint8_t(v >> (8 * i));
}

// A kind 32 picture file of the whole sheet (rows top-down, so the height
// field is negative).
inline std::vector<uint8_t> PictureFile(const Sheet& sheet) {
    constexpr size_t kHeader = 54;
    std::vector<uint8_t> file(kHeader, 0);
    const std::vector<uint8_t> runs = ColourRuns(sheet.bgra);
    file.insert(file.end(), runs.begin(), runs.end());
    file[0] = 'B';
    file[1] = 'M';
    PutLe(file, 2, uint32_t(file.size()));
    PutLe(file, 10, uint32_t(kHeader));
    PutLe(file, 14, 40);
    PutLe(file, 18, uint32_t(sheet.width));
    PutLe(file, 22, uint32_t(-(sheet.frameHeight * sheet.frames)));
    file[26] = 1;   // planes
    file[28] = 32;  // the kind
    return file;
}

}  // namespace weather_art

// The bytes of the IMG resource `name` (compared exactly, as resource
// names are), or an empty block when the program has no such resource.
inline std::vector<uint8_t> LoadWeatherResource(std::string_view name) {
    using namespace weather_art;
    if (name == "SNOW01") return PictureFile(Snowflake(16, 7.0f));
    if (name == "SNOW02") return PictureFile(Snowflake(24, 11.0f));
    if (name == "RAIN01") return PictureFile(Raindrop(16, 64, 1.0f));
    if (name == "RAIN02") return PictureFile(Raindrop(24, 128, 1.4f));
    if (name == "HANA01") return PictureFile(Blossoms(16, 7.3f));
    if (name == "HANA02") return PictureFile(Blossoms(24, 11.2f));
    return {};
}
