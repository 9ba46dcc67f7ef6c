// The setup.ini reader on arbitrary bytes: lookups and key lists.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const char* section : {"Default", "Init", "ItemFull", "Start"}) {
        for (const auto& key : ProfileKeys(text, section)) ProfileValue(text, section, key, "0");
        ProfileValue(text, section, "1:1", "0");
    }
    return 0;
}
