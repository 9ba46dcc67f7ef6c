#include "samename.h"

#include <string>
#include <unordered_map>

#include "engine/archive/arcname.h"

bool FindSameNames(const std::vector<std::string_view>& names, size_t& first, size_t& second) {
    // Folding every byte is coarser than the engine's rule, so equal names
    // always share a bucket and only bucket mates need the real comparison.
    std::unordered_map<std::string, std::vector<size_t>> buckets;
    for (size_t i = 0; i < names.size(); ++i) {
        std::string key(names[i]);
        for (char& c : key)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        std::vector<size_t>& mates = buckets[key];
        for (size_t j : mates)
            if (ArcNameEqual(names[j], names[i])) {
                first = j;
                second = i;
                return true;
            }
        mates.push_back(i);
    }
    return false;
}
