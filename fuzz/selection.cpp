// The selection statement's parsing and the line count of its choices on
// arbitrary script bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/scene/choice/selection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    Choice choices[kMaxChoices];
    bool tooMany = false;
    const int count = ParseSelection(line.c_str(), choices, tooMany);
    if (count < 0 || count > kMaxChoices) __builtin_trap();
    for (int i = 0; i < count; ++i) {
        if (std::strlen(choices[i].m_szText) >= kChoiceTextSize) __builtin_trap();
        for (int max : {1, 20, 255}) ChoiceLines(choices[i].m_szText, max);
    }
    return 0;
}
