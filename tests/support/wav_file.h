// A silent 16-bit PCM WAV file, for tests that need a sound to play for a
// known time without caring what it sounds like.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace testsupport {

inline std::vector<uint8_t> SilentWav(uint32_t rate, uint16_t channels, uint32_t ms) {
    const uint32_t block = channels * 2u;
    const uint32_t data = uint32_t(uint64_t(rate) * ms / 1000) * block;
    std::vector<uint8_t> out;
    auto text = [&](const char* s) { out.insert(out.end(), s, s + 4); };
    auto word = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    text("RIFF");
    word(36 + data, 4);
    text("WAVE");
    text("fmt ");
    word(16, 4);
    word(1, 2);
    word(channels, 2);
    word(rate, 4);
    word(rate * block, 4);
    word(block, 2);
    word(16, 2);
    text("data");
    word(data, 4);
    out.resize(out.size() + data, 0);
    return out;
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace testsupport
