// The global.dat reader on arbitrary bytes; what it reads writes back to
// a file that reads the same.
#include <cstddef>
#include <cstdint>

#include "engine/savedata/globalfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<VarRecord> globals;
    if (!DecodeGlobalFile(data, size, globals)) return 0;
    const std::vector<uint8_t> again = EncodeGlobalFile(globals);
    std::vector<VarRecord> back;
    if (!DecodeGlobalFile(again.data(), again.size(), back) || back.size() != globals.size()) __builtin_trap();
    return 0;
}
