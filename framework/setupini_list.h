// BuildItemList: the files of a section (ItemFull or ItemMini) of setup.ini
// text, patterns expanded with `list(root, folder)`, which gives the names in
// that folder of the source (the uninstaller lists the installed folder).
#pragma once
#include "framework/profile.h"
#include "framework/setupini.h"

namespace setupini_detail {
// Splits a pattern value into its folder part (with its trailing separator
// when not empty) and its name pattern.
void SplitPattern(std::string_view value, std::string& folder, std::string& pattern);
int DiscOfKey(std::string_view key);
}  // namespace setupini_detail

template <typename ListFolder>
ItemListResult BuildItemList(std::string_view ini, std::string_view section, std::string_view root,
                             ListFolder&& list) {
    ItemListResult out;
    for (const std::string& key : ProfileKeys(ini, section)) {
        std::string value = ProfileValue(ini, section, key, "");
        int disc = setupini_detail::DiscOfKey(key);
        if (!IsContainedPath(value)) {
            out.refused.push_back(value);
            continue;
        }
        if (value.find('*') == std::string::npos) {
            out.items.push_back(CopyItem{disc, value});
            continue;
        }
        std::string folder, pattern;
        setupini_detail::SplitPattern(value, folder, pattern);
        for (const std::string& name : list(std::string(root), folder)) {
            if (MatchPattern(pattern, name) && IsPlainName(name)) out.items.push_back(CopyItem{disc, folder + name});
        }
    }
    return out;
}
