// The example game of docs/SCRIPTING.md, built as a game maker would: the
// script blocks of the page through scrtool, PNG pictures through imgtool,
// then played to both of its endings.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/png.h"
#include "scenario_fixture.h"

namespace scenario {
namespace {

namespace fs = std::filesystem;

// The blocks that follow "<!-- example: NAME -->" lines, by NAME.
std::vector<std::pair<std::string, std::string>> ExampleFiles() {
    // Read from the source tree; if the page can't be opened the list stays empty, and the count
    // check in SetUp stops the test.
    std::ifstream in(fs::path(TAV_SOURCE_DIR) / "docs" / "SCRIPTING.md");
    std::vector<std::pair<std::string, std::string>> files;
    std::string line, name;
    bool inBlock = false;
    while (std::getline(in, line)) {
        const std::string marker = "<!-- example: ";
        if (line.rfind(marker, 0) == 0) {
            // The name runs up to the next space: in "<!-- example: A.txt -->" the marker is 14
            // characters, the space is found at 19, and 5 characters are taken.
            name = line.substr(marker.size(), line.find(' ', marker.size()) - marker.size());
        } else if (line.rfind("```", 0) == 0 && !name.empty()) {
            // Clearing the name at the closing fence makes later fences without a marker of their
            // own fail the test above, so ordinary code samples on the page are passed over.
            if (inBlock) name.clear();
            else files.push_back({name, ""});
            inBlock = !inBlock;
        } else if (inBlock) {
            files.back().second += line + "\n";
        }
    }
    return files;
}

// std::system returns a wait status, not the exit code. A tool that ended by a signal gives -1, so
// callers comparing with 0 see that as a failure too.
int RunTool(const std::string& command) {
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Colours are 0xRRGGBB: the low byte goes to p[0], blue. Row 360 of the 720-row sky gets blue 16 +
// 48 * 360 / 719 = 40. The ASSERT leaves only this helper; the caller carries on with the failure
// recorded.
void WritePngOf(const fs::path& path, int w, int h, uint32_t top, uint32_t bottom, uint8_t alpha = 255) {
    std::vector<uint8_t> bgra(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &bgra[(size_t(y) * w + x) * 4];
            for (int c = 0; c < 3; ++c) {
                int a = int(top >> (8 * c) & 255), b = int(bottom >> (8 * c) & 255);
                // Dividing by h - 1 lets the last row reach `bottom` exactly; a single row divides
                // by 1 instead of 0.
                p[c] = uint8_t(a + (b - a) * y / (h > 1 ? h - 1 : 1));
            }
            p[3] = alpha;
        }
    ASSERT_TRUE(plat::WritePng(path.string(), bgra.data(), w, h, w * 4)) << path;
}

class ExampleGame : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        if (!fs::exists(SCRTOOL_PATH) || !fs::exists(IMGTOOL_PATH)) GTEST_SKIP() << "scrtool or imgtool is not built";
        const fs::path src = runtime / "src";
        fs::create_directories(src);
        // Drops whatever the base SetUp put there, so the game runs only on what the tools produce
        // below.
        fs::remove_all(game);
        fs::create_directories(game / "txt");
        fs::create_directories(game / "GRP");
        auto files = ExampleFiles();
        ASSERT_EQ(files.size(), 2u) << "the example's script blocks";
        for (const auto& [name, text] : files) {
            std::ofstream(src / name, std::ios::binary) << text;
            std::string out = name.substr(0, name.find('.')) + ".TXT";
            ASSERT_EQ(RunTool(std::string(SCRTOOL_PATH) + " text " + (src / name).string() + " " +
                              (game / "txt" / out).string()), 0) << name;
        }
        WritePngOf(src / "sky.png", 1280, 720, 0x402010, 0xC08040);
        WritePngOf(src / "frame.png", 1040, 200, 0x101010, 0x303030, 160);
        WritePngOf(src / "plate.png", 200, 40, 0x303030, 0x303030);
        WritePngOf(src / "cell.png", 8, 8, 0, 0);
        const std::string tool = IMGTOOL_PATH;
        // Only the first entry spells out std::tuple; the loop deduces its element type from it.
        for (auto [png, picture, kind] : {std::tuple{"sky.png", "sky.bmp", "24"}, {"frame.png", "frame.abm", "32"},
                                          {"plate.png", "namewnd1.abm", "32"},
                                          {"cell.png", "msgcell1.bmp", "24"}, {"cell.png", "namecell1.bmp", "24"}})
            ASSERT_EQ(RunTool(tool + " encode " + (src / png).string() + " " + (game / "GRP" / picture).string() +
                              " --kind " + kind), 0) << picture;
    }
};

TEST_F(ExampleGame, PlaysToEitherEndingWithOnlyTheQuitQuestion) {
    // --choose counts from 1 while the script's variable counts from 0, so "2" must leave route at
    // 1.
    struct Route {
        const char* choose;
        int route;
        const char* lastText;
    } routes[] = {{"1", 0, "灯りがひとつ揺れました。"}, {"2", 1, "星がひとつ光りました。"}};
    for (const Route& r : routes) {
        nlohmann::json s = Run({"--auto-click", "--choose", r.choose, "--dump-frame", FramePath(0)});
        // Run parses without exceptions, so a missing or broken state dump arrives as a discarded
        // value and must be caught before it is indexed.
        ASSERT_FALSE(s.is_discarded()) << r.choose;
        EXPECT_EQ(s["file"], "STORY") << r.choose;
        EXPECT_EQ(Integer(s["variables"], "route"), r.route) << r.choose;
        ASSERT_EQ(s["message_boxes"].size(), 1u) << s["message_boxes"].dump();
        EXPECT_EQ(s["message_boxes"][0]["title"], "確認") << s["message_boxes"].dump();
        bool logged = false;
        // A substring match anywhere in the log, since the ending's line need not be the last
        // entry or stand alone.
        for (const auto& e : s["text_log"]) logged |= e["text"].get<std::string>().find(r.lastText) != std::string::npos;
        EXPECT_TRUE(logged) << s["text_log"].dump();
    }
}

}  // namespace
}  // namespace scenario
