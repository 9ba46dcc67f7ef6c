// The game check on an arbitrary START script (a game folder of one file).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <random>

#include "engine/check/gamecheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        std::string d = (std::filesystem::temp_directory_path() / ("fuzz_game_check_" + std::to_string(std::random_device{}()))).string();
        std::filesystem::create_directories(d + "/txt");
        return d;
    }();
    std::ofstream(dir + "/txt/START.TXT", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    CGameCheck check;
    check.Run(dir);
    return 0;
}
