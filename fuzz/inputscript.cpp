// The headless runner's input script on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/inputscript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<plat::InputEvent> events;
    std::string error;
    plat::ParseInputScript(std::string_view(reinterpret_cast<const char*>(data), size), events, error);
    return 0;
}
