// A folder of the running test's own under the build tree,
// <build>/<group>/<suite>_<test>, emptied and made afresh: tests that run in
// parallel never share files, and a failed run leaves its files to look at.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace testsupport {

inline std::string TestFolder(const std::string& group) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    std::string folder = std::string(TAV_BINARY_DIR) + "/" + group + "/" + name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace testsupport
