// The save folder and the picture export writer.
#include <filesystem>
#include <fstream>

#include "engine/core/savepicture.h"
#include "sprite_fixture.h"

namespace fs = std::filesystem;

namespace {

class SavePicture : public SpriteTest {
protected:
    std::string Read(const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
};

const uint8_t kBytes[] = {'B', 'M', 1, 2, 3};

}  // namespace

TEST_F(SavePicture, CreatesTheFoldersAndNeverOverwrites) {
    EXPECT_TRUE(EnsureSaveFolder(Folder()));
    EXPECT_TRUE(fs::is_directory(fs::path(Folder()) / "save"));
    EXPECT_FALSE(fs::exists(fs::path(Folder()) / "save" / "bmp"));
    fs::remove_all(fs::path(Folder()) / "save");

    // Both levels are made when the save folder is missing.
    ASSERT_TRUE(WriteSavePicture(Folder(), "ev01.bmp", kBytes, sizeof kBytes));
    const fs::path out = fs::path(Folder()) / "save" / "bmp" / "ev01.bmp";
    EXPECT_EQ(Read(out), std::string("BM\1\2\3", 5));
    const uint8_t other[] = {'X'};
    EXPECT_TRUE(WriteSavePicture(Folder(), "EV01.BMP", other, 1));  // names match without regard to case
    EXPECT_EQ(Read(out), std::string("BM\1\2\3", 5));

    // Only the last component names the file.
    EXPECT_TRUE(WriteSavePicture(Folder(), "..\\..\\up.bmp", kBytes, sizeof kBytes));
    EXPECT_TRUE(fs::exists(fs::path(Folder()) / "save" / "bmp" / "up.bmp"));
    EXPECT_FALSE(fs::exists(fs::path(Folder()) / "up.bmp"));
    EXPECT_TRUE(boxLog.Take().empty());
}

TEST_F(SavePicture, FailuresShowTheirMessages) {
    // Nothing to write: no file is left behind, so a later export tries again.
    EXPECT_FALSE(WriteSavePicture(Folder(), "empty.bmp", kBytes, 0));
    EXPECT_FALSE(fs::exists(fs::path(Folder()) / "save" / "bmp" / "empty.bmp"));
    // A file where the bmp folder should be: the picture cannot be created.
    fs::remove_all(fs::path(Folder()) / "save" / "bmp");
    std::ofstream(fs::path(Folder()) / "save" / "bmp") << "x";
    EXPECT_FALSE(WriteSavePicture(Folder(), "a.bmp", kBytes, sizeof kBytes));
    // A game folder that is a file: the save folder cannot be made.
    const std::string notFolder = Folder() + "/plain";
    std::ofstream(notFolder) << "x";
    EXPECT_FALSE(EnsureSaveFolder(notFolder, "bmp"));

    auto boxes = boxLog.Take();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].title, "TAV");
    EXPECT_EQ(boxes[0].text, "出力ＢＭＰファイルの書き込みに失敗しました。");
    EXPECT_EQ(boxes[1].text, "出力ＢＭＰファイルの生成に失敗しました。");
    EXPECT_EQ(boxes[2].text, "指定のフォルダ " + notFolder + "\\save が作成できません。");
}
