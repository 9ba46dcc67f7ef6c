// The installer's answer file (headless runs) on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/dialogs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    plat::CreateScriptedDialogsFromText(std::string_view(reinterpret_cast<const char*>(data), size), error);
    return 0;
}
