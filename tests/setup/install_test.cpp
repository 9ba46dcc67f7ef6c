/*
 * Installs from a disc into a private home and checks what is left behind: files, registry values,
 * the menu entry and the launcher's state. The demo disc from the build is used for whole
 * installs, including one through the disc's own setup program, and the small made-up disc for
 * single situations. Cancelled and failed runs must put the destination back as it was, including
 * files they replaced and folders they made. Where a disc has to change during a run, the clock's
 * sleep hook plays the user.
 */
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "platform/registry.h"
#include "setup/desktopentry.h"
#include "setup_fixture.h"

namespace setuptest {
namespace {

using plat::Hive;
using plat::Registry;

class Install : public SetupWorld {
protected:
    // Installs the build's demo disc and checks every listed file against it.
    void InstallDemo(const char* kindAnswer, const std::vector<std::string>& absent) {
        fs::path demo = fs::path(TAV_BINARY_DIR) / "disc";
        // The ASSERT macros leave the function with a plain return, so this helper has to be void,
        // and a failure ends only the helper and not the test that called it.
        ASSERT_TRUE(fs::exists(demo / "setup.ini")) << "the demo disc is built with the project";
        fs::copy(demo, disc, fs::copy_options::recursive);
        // kindAnswer goes in after the install dialog is open and before install is pressed; an
        // empty string keeps the preselected full install.
        ASSERT_EQ(RunSetup(std::string("press 3\n") + kindAnswer + "press 1\nanswer ok\nanswer yes\n" + kThenQuit), 0)
            << output;
        fs::path dest = home / "Morvi" / "LanternTideDemo";
        std::string ini = ReadText(disc / "setup.ini");
        size_t listed = 0;
        // Files in folders (the movies) are listed with their folder.
        for (const auto& e : fs::recursive_directory_iterator(disc)) {
            if (e.is_directory()) continue;
            std::string name = fs::relative(e.path(), disc).string();
            // The equals sign and the newline pin the whole value, so a name that is only part of
            // a longer entry does not count. The search covers all of setup.ini, so a file on the
            // full list counts as wanted in a minimum install too; that is why such files must be
            // named in absent.
            bool wanted = ini.find("=" + name + "\n") != std::string::npos;
            if (!wanted) {
                // A disc file that no entry names must not be copied.
                EXPECT_FALSE(fs::exists(dest / name)) << name;
                continue;
            }
            bool missing = std::find(absent.begin(), absent.end(), name) != absent.end();
            if (missing) {
                EXPECT_FALSE(fs::exists(dest / name)) << name;
                continue;
            }
            ++listed;
            ASSERT_TRUE(fs::exists(dest / name)) << name;
            EXPECT_EQ(ReadText(dest / name), ReadText(e.path())) << name;
        }
        // Guards against a pass in which no name matched and nothing was compared.
        EXPECT_GE(listed, 4u);
        // Programs keep the right to run; nothing half-written is left.
        EXPECT_NE(fs::status(dest / "tav28").permissions() & fs::perms::owner_exec, fs::perms::none);
        // A leftover .part name would mean that a copy was not brought to its end.
        for (const auto& f : FilesUnder(dest)) EXPECT_EQ(f.find(".part"), std::string::npos) << f;
        EXPECT_TRUE(Said("インストールは終了しました"));
    }
};

TEST_F(Install, FullInstallOfTheDemoDiscIsRegisteredAndStartsFromItsMenuEntry) {
    InstallDemo("", {});
    fs::path dest = home / "Morvi" / "LanternTideDemo";
    std::string path, exe;
    // 9 is neither install kind, so a read that leaves the variable alone cannot pass for 0 (full)
    // or 1 (minimum).
    uint32_t type = 9;
    const std::string key = "Software\\Morvi\\LanternTideDemo";
    ASSERT_TRUE(Registry::ReadString(Hive::CurrentUser, key, "Path", path));
    EXPECT_EQ(path, dest.string() + "/");
    EXPECT_TRUE(Registry::ReadString(Hive::CurrentUser, key, "Exe", exe));
    EXPECT_EQ(exe, "tav28");
    EXPECT_TRUE(Registry::ReadNumber(Hive::CurrentUser, key, "InstType", type));
    EXPECT_EQ(type, 0u);
    std::string uninstall;
    EXPECT_TRUE(Registry::ReadString(Hive::LocalMachine,
                                     "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\UnInstall\\LanternTideDemo",
                                     "UninstallString", uninstall));
    EXPECT_EQ(uninstall, dest.string() + "/remover");

    // The menu entry starts the installed engine, which finds the game in
    // its folder and plays it.
    fs::path entry = home / ".local/share/applications/LanternTide/LanternTideDemo.desktop";
    ASSERT_TRUE(fs::exists(entry));
    std::string program = DesktopEntryProgram(ReadText(entry));
    EXPECT_EQ(program, (dest / "tav28").string());
    fs::path state = root / "state.json";
    // Starting in / makes sure the engine finds the game through its own location and not through
    // the working folder. The frame limit ends the run, and the state file is the only thing read
    // back from it.
    std::string cmd = "cd / && ASAN_OPTIONS=detect_leaks=0 '" + program + "' --headless --max-frames 200 --dump-state '" +
                      state.string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string json = ReadText(state);
    // It found its archives (no warning box) and runs the story's scripts.
    EXPECT_NE(json.find("\"message_boxes\": []"), std::string::npos) << json.substr(0, 400);
    // The empty default makes a missing "file" key fail in the same way as an empty one.
    EXPECT_NE(nlohmann::json::parse(json).value("file", ""), "");
}

TEST_F(Install, MinimumInstallLeavesTheVoicesOnTheDisc) {
    // 1023 selects the minimum install. CV.AOS is still named in the full list, so it is passed as
    // a file that must be absent.
    InstallDemo("press 1023\n", {"CV.AOS"});
    uint32_t type = 9;
    EXPECT_TRUE(Registry::ReadNumber(Hive::CurrentUser, "Software\\Morvi\\LanternTideDemo", "InstType", type));
    EXPECT_EQ(type, 1u);
}

// Unlike the other tests, this one starts the real setup program as a child process, which
// inherits the HOME, TMPDIR and other variables set by the fixture.
TEST_F(Install, TheDiscsOwnSetupRestartsFromAPrivateCopyAndInstallsFromTheDisc) {
    fs::path demo = fs::path(TAV_BINARY_DIR) / "disc";
    for (const auto& e : fs::directory_iterator(demo)) fs::copy(e.path(), disc / e.path().filename());
    // No mounted medium: the folder the installer was started from is the disc.
    fs::create_directories(root / "nomedia");
    // Points the media search at an empty folder, so the installer has to fall back on the folder
    // it was started from.
    Env("TAV_MEDIA_DIRS", root / "nomedia");
    WriteText(root / "answers", std::string(kInstallAll) + kThenQuit);
    std::string cmd = "ASAN_OPTIONS=detect_leaks=0 '" + (disc / "setup").string() + "' --answers '" +
                      (root / "answers").string() + "' 2>'" + (root / "setup.log").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadText(root / "setup.log");
    // The copy goes below TMPDIR in a folder named after the user id, for example morvi-1000 for
    // id 1000.
    fs::path copy = temp / ("morvi-" + std::to_string(::getuid()));
    EXPECT_TRUE(fs::exists(copy / "setup"));
    EXPECT_TRUE(fs::exists(copy / "setup.ini"));
    // Neither the group nor others may have any right on the folder from which the copied program
    // runs.
    EXPECT_EQ(fs::status(copy).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    EXPECT_TRUE(fs::exists(home / "Morvi/LanternTideDemo/tav28")) << ReadText(root / "setup.log");
}

TEST_F(Install, PatternsAndSubfoldersAndAFileAlreadyThereOfTheRightSize) {
    MakeSmallDisc();
    // "VOICES" and the disc's "voices" are both 6 bytes but differ in content, so the check
    // further down shows that the size alone decides whether a file is kept.
    WriteText(Dest() / "CV.AOS", "VOICES");  // same size: kept, counted as done
    ASSERT_EQ(RunSetup(std::string(kInstallAll) + kThenQuit), 0) << output;
    // skip.txt is missing because DATA\*.dat does not match it. Capitals sort before small
    // letters, which puts game after GRP.AOS.
    EXPECT_EQ(FilesUnder(Dest()),
              (std::vector<std::string>{"CV.AOS", "DATA/a.dat", "DATA/b.dat", "GRP.AOS", "game", "setup.ini"}));
    EXPECT_EQ(ReadText(Dest() / "CV.AOS"), "VOICES");
    EXPECT_TRUE(Said("1031 = 99%　完了"));
    EXPECT_TRUE(Said("1031 = 100%　完了"));
    // The first and the last match are the same position only if the text occurs once.
    EXPECT_EQ(output.find("1031 = 100%"), output.rfind("1031 = 100%")) << "100 only once, at the end";
    // The launcher now offers the game and the uninstaller, not the install.
    size_t relist = output.rfind("dialog 118 [");
    ASSERT_NE(relist, std::string::npos);
    EXPECT_NE(output.find("3 インストール(&I) (greyed)", relist), std::string::npos);
}

TEST_F(Install, AFailedMachineWideEntryStillInstalls) {
    MakeSmallDisc();
    fs::create_directories(home / ".config/morvi");
    WriteText(home / ".config/morvi/HKLM.reg", "");
    ::chmod((home / ".config/morvi/HKLM.reg").c_str(), 0444);
    // The machine hive's file was made read-only above. The run must still return 0 and write the
    // per-user key.
    ASSERT_EQ(RunSetup(std::string(kInstallAll) + kThenQuit), 0) << output;
    EXPECT_TRUE(Said("インストールは終了しました"));
    EXPECT_TRUE(Registry::KeyExists(Hive::CurrentUser, "Software\\Morvi\\small"));
}

TEST_F(Install, CancelInTheMiddleTakesBackEveryFileOfTheRun) {
    MakeSmallDisc("", "1:6=big1\n1:7=big2\n");
    WriteText(disc / "big1", std::string(3 << 20, 'x'));
    WriteText(disc / "big2", std::string(3 << 20, 'y'));
    WriteText(Dest() / "mine.txt", "the user's own");
    // These 17 bytes differ in size from the disc's 70,000, so the file is replaced and not kept,
    // and cancelling has to bring it back.
    WriteText(Dest() / "GRP.AOS", "older, other size");
    // Cancel is held back until 1004 shows big2, when big1 and the entries before it have had
    // their turn. There is no yes for a new folder here because the destination already exists. A
    // cancel by the user returns to the launcher, so the run ends with 0.
    ASSERT_EQ(RunSetup("press 3\npress 1\nanswer ok\nwait 1004 big2\npress 2\nanswer yes\n" + std::string(kThenQuit)), 0) << output;
    EXPECT_TRUE(Said("インストールは中止されました"));
    EXPECT_EQ(FilesUnder(Dest()), (std::vector<std::string>{"GRP.AOS", "mine.txt"}));
    EXPECT_TRUE(ReadText(Dest() / "GRP.AOS") == "older, other size") << "the replaced file is back";
    EXPECT_FALSE(Registry::KeyExists(Hive::CurrentUser, "Software\\Morvi\\small"));
}

TEST_F(Install, CancelOfANewFolderLeavesNoFolderBehind) {
    MakeSmallDisc("", "1:6=big1\n");
    WriteText(disc / "big1", std::string(2 << 20, 'x'));
    // The first yes, inside kInstallAll, agrees to create the folder; the second confirms the
    // cancel.
    ASSERT_EQ(RunSetup(std::string(kInstallAll) + "wait 1004 big1\npress 2\nanswer yes\n" + kThenQuit), 0) << output;
    // Both folders the run made go, the home folder that was there stays.
    EXPECT_FALSE(fs::exists(home / "Morvi"));
    EXPECT_TRUE(fs::exists(home));
}

TEST_F(Install, AFileThatCannotBeReadIsAskedForAgainUntilItIsThere) {
    // The leading 2 is the disc number. The file is not on the disc when the run starts, so the
    // first attempt to read it fails.
    MakeSmallDisc("", "2:1=disc2.dat\n");
    // The user puts the second disc in while the box is up.
    clock.onSleep = [&](uint32_t ms) {
        if (ms == 500) WriteText(disc / "disc2.dat", "two");
    };
    // Only one extra ok is scripted, so the retry after the first box has to succeed.
    ASSERT_EQ(RunSetup(std::string(kInstallAll) + "answer ok\n" + kThenQuit), 0) << output;
    EXPECT_TRUE(Said("の読み込みに失敗しました。"));
    EXPECT_EQ(ReadText(Dest() / "disc2.dat"), "two");
}

TEST_F(Install, AReadFailureCancelledTakesEverythingBack) {
    // The missing file is last in the list, so the entries before it are already copied and must
    // be taken back.
    MakeSmallDisc("", "1:6=nowhere.dat\n");
    // Giving up at a read error ends with 1, while a cancel from the progress dialog ends with 0.
    EXPECT_EQ(RunSetup(std::string(kInstallAll) + "answer cancel\n" + kThenQuit), 1) << output;
    EXPECT_TRUE(Said("インストールは中止されました"));
    EXPECT_FALSE(fs::exists(Dest()));
}

}  // namespace
}  // namespace setuptest
