/*
 * Runs the installer in-process against small discs that it must refuse, or must question before
 * going on. A test lays out a disc, gives RunSetup a script of button presses and box answers,
 * then looks for messages in the captured output and for files on disk. Bad destinations and a
 * shortage of space are caught in the install dialog, bad or missing settings before the launcher
 * appears, and a link in the destination during the copy. Output is replaced by each run, while
 * home and the registry below it last through a whole test, so tests that loop over installs must
 * clear home themselves.
 */
#include "platform/registry.h"
#include "setup_fixture.h"

namespace setuptest {
namespace {

class Checks : public SetupWorld {};

struct PathCase {
    const char* name;
    std::string path;  // typed into the destination field
    const char* message;
};

// One script serves each case: open the install dialog, type the path, press install, dismiss the
// box, then close twice. The first close is for the install dialog and the second for the
// launcher, so the run can end with 0 only if the refusal left both open.
TEST_F(Checks, EveryRefusedDestinationSaysWhyAndKeepsTheDialogOpen) {
    MakeSmallDisc();
    std::string h = home.string();
    const PathCase cases[] = {
        {"relative", "Morvi/Game/", "インストール先ドライブのルートディレクトリが存在しません。"},
        {"dot in a new folder", h + "/new.dir/", "インストール先パス名"},
        {"space before a separator", h + "/Game /x/", "が無効です。不正な文字列が使用されています。"},
        {"double separator", h + "//Game/", "が無効です。"},
        {"climbing", h + "/../Game/", "が無効です。"},
        {"forbidden character", h + "/Ga*me/", "が無効です。"},
        {"a RAM disk", "/dev/shm/Game/", "インストール先ドライブはＲＡＭドライブです。"},
    };
    for (const auto& c : cases) {
        // The RAM disk case needs a real memory file system, so it is skipped where /dev/shm does
        // not exist.
        if (std::string(c.name) == "a RAM disk" && !fs::exists("/dev/shm")) continue;
        ASSERT_EQ(RunSetup("press 3\ntext 1001 " + c.path + "\npress 1\nanswer ok\nclose\nclose\n"), 0) << c.name;
        EXPECT_TRUE(Said(c.message)) << c.name << "\n" << output;
        // The dialog stayed open: the close after it reached the install dialog.
        EXPECT_TRUE(Said("インストールは中止されました")) << c.name;
        EXPECT_FALSE(Said("dialog 111 [")) << c.name;
    }
    // Home is not cleared between the cases, so this one look covers all of them.
    EXPECT_TRUE(FilesUnder(home).empty());
}

TEST_F(Checks, NotEnoughSpaceAndAFolderTheUserWillNotHaveMade) {
    MakeSmallDisc();
    std::string ini = ReadText(disc / "setup.ini");
    // The 14 replaced characters are exactly "FullSize=70011", so this depends on the text
    // MakeSmallDisc writes. The new value is eighteen nines, which divided by 1,000,000 gives the
    // twelve nines expected below.
    WriteText(disc / "setup.ini", ini.replace(ini.find("FullSize=70011"), 14, "FullSize=999999999999999999"));
    ASSERT_EQ(RunSetup("press 3\npress 1\nanswer ok\nclose\nclose\n"), 0);
    EXPECT_TRUE(Said("ディスクの空き容量が足りません\n\rインストールを中止します"));
    EXPECT_TRUE(Said("1002 999999999999\n")) << "shown in decimal megabytes";

    // Writes setup.ini afresh with the normal size, so the second run gets past the space check
    // and reaches the question about the missing folder.
    MakeSmallDisc();
    // The ok goes to the first box and the no to the offer to create the folder. The install
    // dialog stays up after that, hence the two closes.
    ASSERT_EQ(RunSetup("press 3\npress 1\nanswer ok\nanswer no\nclose\nclose\n"), 0);
    EXPECT_TRUE(Said("が存在しません、新規に作成しますか？"));
    EXPECT_FALSE(fs::exists(Dest()));
}

TEST_F(Checks, TheFolderCheckBoxAndTheInstallKindChangeTheDestinationAndSize) {
    MakeSmallDisc();
    fs::create_directories(root / "chosen");
    // Unticking 1047 drops the product folder from the destination and ticking it puts it back.
    // After that 1023 picks the minimum install, and 1003 opens the folder browser, which the
    // folder line answers.
    ASSERT_EQ(RunSetup("press 3\ncheck 1047 0\ncheck 1047 1\npress 1023\npress 1003\nfolder " +
                       (root / "chosen").string() + "\nclose\nclose\n"),
              0);
    std::string dest = (home / "Morvi").string();
    // The newline in the searched text matters: without it this would also match the path ending
    // in /Game/ and prove nothing about the unticked box.
    EXPECT_TRUE(Said("1001 = " + dest + "/\n")) << output;
    EXPECT_TRUE(Said("1001 = " + dest + "/Game/\n"));
    EXPECT_TRUE(Said("  1002 0\n")) << "70,011 bytes are 0 decimal megabytes";
    // The browser's folder, with the product folder while the box is ticked.
    EXPECT_TRUE(Said("1001 = " + (root / "chosen").string() + "/Game/\n")) << output;
}

struct HostileCase {
    const char* name;
    const char* ini;  // replaces the small disc's setup.ini sections named
};

TEST_F(Checks, EntriesThatReachOutsideTheirFolderAreRefusedAndNothingIsWritten) {
    // Holds the sections common to the cases; each case then appends its own [Start] and
    // [ItemFull].
    const char* header = "[Default]\nFolder=Game\n[Init]\nFullSize=10\n[Reg]\nSubKey=small\nDisplayName=S\n";
    const HostileCase cases[] = {
        {"climbing item", "[Start]\nGroup=G\n[ItemFull]\n1:1=game\n1:2=../../escape.txt\n"},
        {"absolute item", "[Start]\nGroup=G\n[ItemFull]\n1:1=game\n1:2=/tmp/escape.txt\n"},
        {"climbing pattern", "[Start]\nGroup=G\n[ItemFull]\n1:1=game\n1:2=DATA\\..\\..\\*.txt\n"},
        {"climbing group", "[Start]\nGroup=../../../escape\n1=game,Entry\n[ItemFull]\n1:1=game\n"},
        {"climbing title", "[Start]\nGroup=G\n1=game,../../escape\n[ItemFull]\n1:1=game\n"},
        {"climbing target", "[Start]\nGroup=G\n1=../../../bin/sh,Entry\n[ItemFull]\n1:1=game\n"},
    };
    for (const auto& c : cases) {
        // The registry lives under home, so clearing it also forgets any earlier install.
        // Otherwise the launcher could offer the install greyed out and the script's first press
        // would not open it.
        fs::remove_all(home);
        fs::create_directories(home);
        WriteText(disc / "game", "g");
        WriteText(disc / "setup.ini", std::string(header) + c.ini);
        RunSetup(std::string(kInstallAll) + kThenQuit);
        EXPECT_TRUE(Said("はインストール先の外を指すため使用できません。")) << c.name << "\n" << output;
        // Nothing appears anywhere but in the game folder and the menu's own group.
        for (const auto& f : FilesUnder(root)) {
            // rfind with position 0 can match only at the start, so each test here is a prefix
            // check on a path relative to root. The tmp folder is allowed because RunSetup itself
            // puts setup.ini there.
            bool allowed = f.rfind("home/Morvi/Game/", 0) == 0 || f.rfind("home/.config/morvi/", 0) == 0 ||
                           f.rfind("home/.local/share/applications/G/", 0) == 0 || f.rfind("disc/", 0) == 0 ||
                           f.rfind("tmp/", 0) == 0 || f.rfind("run/", 0) == 0;
            EXPECT_TRUE(allowed) << c.name << ": " << f;
            // Checked for allowed folders too, so a refused name must not turn up in a shortened
            // or cleaned form either.
            EXPECT_EQ(f.find("escape"), std::string::npos) << c.name << ": " << f;
        }
    }
}

TEST_F(Checks, ALinkInTheDestinationCannotSendFilesOrFoldersElsewhere) {
    // The extra item lies one folder below the link, so the list also has an entry that would need
    // a folder made on the far side of it.
    MakeSmallDisc("", "1:6=DATA\\sub\\deep.dat\n");
    WriteText(disc / "DATA/sub/deep.dat", "d");
    fs::create_directories(Dest());
    fs::create_directories(root / "elsewhere");
    fs::create_directory_symlink(root / "elsewhere", Dest() / "DATA");
    // The game program comes before the DATA entries in the list, so the refusal comes after a
    // file was copied and the run has something to undo.
    EXPECT_EQ(RunSetup(std::string(kInstallAll) + kThenQuit), 1) << output;
    EXPECT_TRUE(Said("はインストール先の外を指すため使用できません。"));
    EXPECT_TRUE(FilesUnder(root / "elsewhere").empty());
    EXPECT_FALSE(fs::exists(Dest() / "game")) << "the run took back what it had copied";
}

TEST_F(Checks, AHostileFolderOrSubKeyEndsTheLauncherBeforeAnything) {
    const char* cases[] = {"Folder=../../x\n[Reg]\nSubKey=k\n", "Folder=G\n[Reg]\nSubKey=..\\..\\Other\n"};
    for (const char* c : cases) {
        // The text ends with the [Default] header, so each case begins with its Folder value and
        // then opens [Reg] itself.
        WriteText(disc / "setup.ini", std::string("[Init]\nFullSize=1\n[ItemFull]\n1:1=game\n[Default]\n") + c);
        // The script is empty: the launcher has to end with 1 without showing anything that needs
        // an answer.
        EXPECT_EQ(RunSetup(""), 1);
        EXPECT_TRUE(Said("使用できません。")) << output;
        EXPECT_FALSE(Said("dialog 118 ["));
    }
}

// Each case leaves out one of [Default], [ItemFull] and [Reg] and expects the message for that
// one.
TEST_F(Checks, RequiredKeysMissingEndTheLauncherWithTheirMessage) {
    const std::pair<const char*, const char*> cases[] = {
        {"[ItemFull]\n1:1=g\n[Reg]\nSubKey=k\n", "デフォルトのインストール先が指定されていません。"},
        {"[Default]\nFolder=G\n[Reg]\nSubKey=k\n", "フルインストールのファイルアイテムが指定されていません。"},
        {"[Default]\nFolder=G\n[ItemFull]\n1:1=g\n", "レジストリのサブキーが指定されていません。"},
    };
    for (const auto& [ini, message] : cases) {
        WriteText(disc / "setup.ini", ini);
        EXPECT_EQ(RunSetup(""), 1);
        EXPECT_TRUE(Said(message)) << output;
    }
}

TEST_F(Checks, TheGameDiscIsAskedForUntilItIsInTheDrive) {
    MakeSmallDisc("GameDisk=2\nInstDisk=1\n");
    WriteText(disc / "disk_id.ini", "[ID]\nNum=1\n");
    // Installed already, so the game can be started.
    WriteText(home / "Morvi/Game/game", "g");
    // The launcher takes the install folder from this per-user value, so the game counts as
    // installed without an install run.
    plat::Registry::WriteString(plat::Hive::CurrentUser, "Software\\Morvi\\small", "Path",
                                (home / "Morvi/Game").string());
    int asked = 0;
    clock.onSleep = [&](uint32_t ms) {
        // The disc changes on the second 500 ms sleep, so the first ok still finds disc 1 and the
        // request must come again. The new file uses lower case, spaces and CRLF, which the reader
        // has to accept as well.
        if (ms == 500 && ++asked == 2) WriteText(disc / "disk_id.ini", "[id]\r\nnum = 2\r\n");
    };
    ASSERT_EQ(RunSetup("press 1041\nanswer ok\nanswer ok\n"), 0) << output;
    size_t first = output.find("Disc02 をセットして下さい。");
    ASSERT_NE(first, std::string::npos);
    // Searching from one past the first match proves that the request was made twice.
    EXPECT_NE(output.find("Disc02 をセットして下さい。", first + 1), std::string::npos);
    EXPECT_TRUE(Said("start: " + (home / "Morvi/Game/game").string() + " " + (disc / "setup").string()));

    // Cancelled, nothing starts.
    WriteText(disc / "disk_id.ini", "[ID]\nNum=1\n");
    // The sleep hook is still set, but its counter is already at 2 or more, so it cannot put disc
    // 2 in again during this run.
    ASSERT_EQ(RunSetup("press 1041\nanswer cancel\npress 2\n"), 0);
    EXPECT_FALSE(Said("start:"));
}

}  // namespace
}  // namespace setuptest
