// The game check on an arbitrary START script (a game folder of one file).
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/check/gamecheck.h"
#include "fuzz/gamefolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static GameFolder folder("fuzz_game_check_");
    static const std::string dir = folder.Path();
    {
        std::ofstream f(dir + "/txt/START.TXT", std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CGameCheck check;
    check.Run(dir);
    // Every note names a line the source has, or none.
    for (const CheckNote& n : check.Notes())
        if (n.line < 0 || static_cast<size_t>(n.line) > size + 1) __builtin_trap();
    return 0;
}
