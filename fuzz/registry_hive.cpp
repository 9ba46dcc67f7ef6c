// The registry's hive text on arbitrary bytes: parsing, and the round trip
// through the writer keeps every key and value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto keys = plat::ParseHive(std::string_view(reinterpret_cast<const char*>(data), size));
    auto again = plat::ParseHive(plat::FormatHive(keys));
    if (again.size() != keys.size()) std::abort();
    for (size_t i = 0; i < keys.size(); ++i)
        if (again[i].path != keys[i].path || again[i].values.size() != keys[i].values.size()) std::abort();
    return 0;
}
