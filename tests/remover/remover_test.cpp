#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "../setup/setup_fixture.h"
#include "platform/instance.h"
#include "platform/registry.h"
#include "remover/removerapp.h"

namespace setuptest {
namespace {

using plat::Hive;
using plat::Registry;

class Remover : public SetupWorld {
protected:
    // An installation made by hand, as setup leaves it, in `folder`.
    void FakeInstall(const fs::path& folder, const std::string& items = "") {
        std::string ini =
            "[Default]\nFolder=Game\n[Reg]\nSubKey=small\n[Start]\nGroup=Morvi\n1=game,SmallGame\n"
            "[ItemFull]\n1:1=game\n1:2=GRP.AOS\n1:3=DATA\\*.dat\n1:4=setup.ini\n1:5=remover\n" + items;
        WriteText(folder / "setup.ini", ini);
        WriteText(folder / "game", "g");
        WriteText(folder / "GRP.AOS", "grp");
        WriteText(folder / "DATA/a.dat", "a");
        WriteText(folder / "remover", "r");
        WriteText(home / ".local/share/applications/Morvi/SmallGame.desktop", "[Desktop Entry]\n");
        Registry::WriteString(Hive::CurrentUser, "Software\\Morvi\\small", "Path", folder.string() + "/");
        Registry::WriteString(Hive::LocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\UnInstall\\small",
                              "DisplayName", "Small");
    }

    int RunRemover(const fs::path& program, const std::string& answers) {
        std::string error;
        auto dialogs = plat::CreateScriptedDialogsFromText(answers, error);
        EXPECT_TRUE(dialogs) << error;
        remover::RemoverOptions options;
        options.programPath = program.string();
        options.headless = true;
        options.selfDelete = false;  // the test program is no uninstaller to delete
        options.runAtEnd = "/disc/setup";
        ::testing::internal::CaptureStderr();
        int rc;
        {
            remover::CRemoverApp app(*dialogs, clock, options);
            rc = app.Run();
        }
        output = ::testing::internal::GetCapturedStderr();
        return rc;
    }

    static constexpr const char* kRemoveAll = "press 1019\nanswer ok\n";

    static bool GoneWithin(const fs::path& p, int seconds) {
        for (int i = 0; i < seconds * 20 && fs::exists(p); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return !fs::exists(p);
    }
};

TEST_F(Remover, InstalledDemoIsRemovedWholeAndItsNeighboursAreNot) {
    fs::path demo = fs::path(TAV_BINARY_DIR) / "disc";
    for (const auto& e : fs::directory_iterator(demo)) fs::copy(e.path(), disc / e.path().filename());
    ASSERT_EQ(RunSetup(std::string(kInstallAll) + kThenQuit), 0) << output;
    fs::path dest = home / "Morvi" / "LanternTideDemo";
    fs::path sibling = home / "Morvi" / "Other";
    WriteText(sibling / "keep.txt", "sibling");
    WriteText(home / "outside.txt", "outside");
    fs::create_symlink(home / "outside.txt", dest / "GRP.AOS.link");
    ASSERT_TRUE(fs::exists(dest / "remover"));

    // The installed uninstaller, as the launcher starts it.
    WriteText(root / "answers", "press 1019\nanswer ok\n");
    std::string cmd = "ASAN_OPTIONS=detect_leaks=0 '" + (dest / "remover").string() + "' --answers '" +
                      (root / "answers").string() + "' 2>'" + (root / "remover.log").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadText(root / "remover.log");
    EXPECT_NE(ReadText(root / "remover.log").find("アンインストールは終了しました"), std::string::npos);
    // The clean-up script ends the job once the uninstaller has ended; the
    // link's target and the neighbours stay.
    fs::remove(dest / "GRP.AOS.link");  // not listed: the user's own file
    EXPECT_TRUE(GoneWithin(dest, 10)) << "left: " << ::testing::PrintToString(FilesUnder(dest));
    EXPECT_EQ(ReadText(sibling / "keep.txt"), "sibling");
    EXPECT_EQ(ReadText(home / "outside.txt"), "outside");
    EXPECT_FALSE(fs::exists(home / ".local/share/applications/LanternTide"));
    EXPECT_FALSE(Registry::KeyExists(Hive::CurrentUser, "Software\\Morvi\\LanternTideDemo"));
    EXPECT_FALSE(Registry::KeyExists(Hive::LocalMachine,
                                     "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\UnInstall\\LanternTideDemo"));

    // A second run finds nothing to remove and says so.
    WriteText(root / "ini" / "setup.ini", ReadText(disc / "setup.ini"));
    EXPECT_EQ(RunRemover(root / "ini" / "remover", ""), 1);
    EXPECT_TRUE(Said("このゲームはインストールされていません。")) << output;
}

TEST_F(Remover, AFolderNamedWithQuotesBlanksAndCommandsIsRemovedExactly) {
    fs::path folder = home / "it's \"my\" $(touch PWNED) `id` game\nnext";
    FakeInstall(folder);
    std::string answers = (root / "answers").string();
    WriteText(answers, kRemoveAll);
    // The built uninstaller under the installed name, so its clean-up script runs for real.
    fs::copy_file(fs::path(TAV_BINARY_DIR) / "remover", folder / "remover", fs::copy_options::overwrite_existing);
    std::string cmd = "cd '" + root.string() + "' && ASAN_OPTIONS=detect_leaks=0 \"$REMOVER\" --answers '" + answers +
                      "' 2>/dev/null";
    ::setenv("REMOVER", (folder / "remover").c_str(), 1);
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    ::unsetenv("REMOVER");
    EXPECT_TRUE(GoneWithin(folder, 10)) << ::testing::PrintToString(FilesUnder(folder));
    for (const auto& f : FilesUnder(root)) EXPECT_EQ(f.find("PWNED"), std::string::npos) << f;
    EXPECT_TRUE(fs::exists(home));
}

TEST_F(Remover, HostileEntriesAreSkippedAndReported) {
    fs::path folder = home / "Morvi" / "Game";
    WriteText(home / "victim.txt", "stay");
    WriteText(home / "elsewhere" / "x.dat", "stay");
    FakeInstall(folder, "1:6=../../victim.txt\n1:7=/etc/hostname\n1:8=link\\x.dat\n1:9=link\\*.dat\n");
    fs::create_directory_symlink(home / "elsewhere", folder / "link");
    // A listed file that is a link: the link goes, its target stays.
    WriteText(home / "target.txt", "stay");
    fs::remove(folder / "GRP.AOS");
    fs::create_symlink(home / "target.txt", folder / "GRP.AOS");
    ASSERT_EQ(RunRemover(folder / "remover", kRemoveAll), 0) << output;
    EXPECT_FALSE(fs::is_symlink(folder / "GRP.AOS"));
    EXPECT_EQ(ReadText(home / "target.txt"), "stay");
    EXPECT_TRUE(Said("次の項目はゲームのフォルダの外を指すため削除しませんでした。")) << output;
    EXPECT_TRUE(Said("../../victim.txt"));
    EXPECT_EQ(ReadText(home / "victim.txt"), "stay");
    EXPECT_EQ(ReadText(home / "elsewhere" / "x.dat"), "stay");
    EXPECT_FALSE(fs::exists(folder / "game"));
    EXPECT_FALSE(fs::exists(folder / "DATA"));
    // setup.ini and the uninstaller are left to the clean-up script.
    EXPECT_TRUE(fs::exists(folder / "setup.ini"));
    EXPECT_TRUE(Said("start: /disc/setup"));
}

TEST_F(Remover, ARegistryThatNamesAForeignFolderIsRefused) {
    const fs::path places[] = {"/", home, home.parent_path()};
    for (const auto& p : places) {
        FakeInstall(home / "Morvi" / "Game");
        WriteText(home / "Morvi/Game/setup.ini", ReadText(home / "Morvi/Game/setup.ini"));
        Registry::WriteString(Hive::CurrentUser, "Software\\Morvi\\small", "Path", p.string());
        EXPECT_EQ(RunRemover(home / "Morvi/Game/remover", kRemoveAll), 1) << p;
        EXPECT_TRUE(Said("はゲームのフォルダではないため削除できません。")) << p << output;
        EXPECT_TRUE(fs::exists(home / "Morvi/Game/game"));
    }
}

TEST_F(Remover, CancelKeepsWhatIsNotYetDeleted) {
    fs::path folder = home / "Morvi" / "Game";
    FakeInstall(folder);
    ASSERT_EQ(RunRemover(folder / "remover", "press 1019\nanswer ok\npress 2\nanswer yes\nclose\n"), 0) << output;
    EXPECT_TRUE(Said("アンインストールは中止されました"));
    EXPECT_TRUE(fs::exists(folder / "GRP.AOS"));
    EXPECT_TRUE(Registry::KeyExists(Hive::CurrentUser, "Software\\Morvi\\small"));
    EXPECT_TRUE(fs::exists(home / ".local/share/applications/Morvi/SmallGame.desktop"));
    // Saying no at the question goes on with the removal; a listed file that
    // is gone already is no reason for a word.
    fs::remove(folder / "game");
    ASSERT_EQ(RunRemover(folder / "remover", "press 1019\nanswer ok\npress 2\nanswer no\n"), 0) << output;
    EXPECT_FALSE(fs::exists(folder / "GRP.AOS"));
    EXPECT_FALSE(Said("削除しませんでした"));
}

TEST_F(Remover, WhileTheGameRunsItEndsSilently) {
    FakeInstall(home / "Morvi" / "Game");
    intptr_t game = plat::AcquireInstanceLock("_T_A_V_2_8_");
    ASSERT_GE(game, 0);
    EXPECT_EQ(RunRemover(home / "Morvi/Game/remover", kRemoveAll), 0);
    plat::ReleaseInstanceLock(game);
    EXPECT_TRUE(output.empty()) << output;
    EXPECT_TRUE(fs::exists(home / "Morvi/Game/GRP.AOS"));
    // The installer keeps the same rule.
    MakeSmallDisc();
    game = plat::AcquireInstanceLock("_T_A_V_2_8_");
    EXPECT_EQ(RunSetup(kInstallAll), 0);
    plat::ReleaseInstanceLock(game);
    EXPECT_TRUE(output.empty()) << output;
}

TEST(RemoverScript, EveryPathReachesTheShellUnchanged) {
    fs::path dir = fs::path(TAV_BINARY_DIR) / "remover_script";
    fs::remove_all(dir);
    fs::path odd = dir / "a 'b' \"c\" $(touch X) `touch Y` ;rm -rf ~;\nz";
    fs::create_directories(odd);
    std::ofstream(odd / "f") << "x";
    std::string script = remover::SelfDeleteScript(999999, {(odd / "f").string()}, odd.string());
    fs::path file = dir / "s.sh";
    std::ofstream(file) << script;
    std::string cmd = "cd '" + dir.string() + "' && sh s.sh";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_FALSE(fs::exists(odd));
    EXPECT_FALSE(fs::exists(file)) << "the script deletes itself";
    EXPECT_EQ(SetupWorld::FilesUnder(dir).size(), 0u);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace setuptest
