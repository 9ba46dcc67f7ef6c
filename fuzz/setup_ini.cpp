// The installer's reading of setup.ini and disk_id.ini on arbitrary bytes:
// the item lists with their pattern expansion and refusals, the shortcut
// entries and the disc numbers. Every listed path stays contained.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "framework/profile.h"
#include "framework/setupini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto listing = [](const std::string&, const std::string&) {
        return std::vector<std::string>{"a.dat", "B.DAT", "..", "x\\y", "setup.ini"};
    };
    for (const char* section : {"ItemFull", "ItemMini"}) {
        ItemListResult list = BuildItemList(text, section, "/disc", listing);
        for (const auto& item : list.items)
            if (!IsContainedPath(item.path)) std::abort();
    }
    for (const auto& key : ProfileKeys(text, "Start")) ParseShortcut(ProfileValue(text, "Start", key, ""));
    DiskNumbers(text);
    ParseSize(ProfileValue(text, "Init", "FullSize", "0"));
    return 0;
}
