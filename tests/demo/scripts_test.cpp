// The demo's scripts as a player sees them: an event picture shows a scene
// of its own, so no standing character (sprites 1-3) stays on top of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

int SpriteIndex(const std::string& line, const std::string& command) {
    if (line.rfind(command + "(", 0) != 0) return -99;
    return std::stoi(line.substr(command.size() + 1));
}

TEST(DemoScripts, NoCharacterStandsOverAnEventPicture) {
    const fs::path folder = fs::path(TAV_SOURCE_DIR) / "demo" / "scripts";
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        ++files;
        std::ifstream in(entry.path());
        bool shown[4] = {};
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            // Each section is entered with its own scene.
            if (line.rfind("::", 0) == 0) std::fill(std::begin(shown), std::end(shown), false);
            if (int i = SpriteIndex(line, "chon"); i >= 1 && i <= 3) shown[i] = true;
            if (int i = SpriteIndex(line, "choff"); i == -1) std::fill(std::begin(shown), std::end(shown), false);
            else if (i >= 1 && i <= 3) shown[i] = false;
            if (line.rfind("cgon(", 0) == 0)
                for (int i = 1; i <= 3; ++i)
                    EXPECT_FALSE(shown[i]) << entry.path().filename() << ":" << number << ": sprite " << i
                                           << " stands over " << line;
        }
    }
    EXPECT_GT(files, 0);
}

}  // namespace
