/*
 * Checks the installer's building blocks without running an install. The setup.ini functions are
 * given literal text, with a lambda in place of the disc's folder listing. The desktop entry is
 * tested as a round trip from program path to entry and back. The dialog tests run one window on a
 * scripted backend with a virtual clock, and check the centring sums on fixed screen sizes.
 */
#include <gtest/gtest.h>

#include "framework/dialog.h"
#include "framework/dlgloop.h"
#include "platform/clock.h"
#include "setup/desktopentry.h"
#include "framework/setupini.h"

namespace {

TEST(SetupIni, ContainedPathsAndPatterns) {
    const std::pair<const char*, bool> paths[] = {
        {"game", true}, {"DATA\\a.dat", true}, {"DATA/sub/a", true}, {"a..b", true},
        {"", false}, {"/etc/passwd", false}, {"\\x", false}, {"..", false}, {"DATA\\..\\..\\x", false},
        {"a/../b", false},
    };
    for (const auto& [p, ok] : paths) EXPECT_EQ(IsContainedPath(p), ok) << p;
    // "表" ends in 0x5C: no separator, so the name stays plain.
    EXPECT_TRUE(IsPlainName("\x95\x5C.txt"));
    EXPECT_FALSE(IsPlainName("a/b"));
    EXPECT_TRUE(MatchPattern("*.DAT", "a.dat"));
    EXPECT_TRUE(MatchPattern("a*b*c", "aXXbYYc"));
    EXPECT_FALSE(MatchPattern("*.dat", "a.txt"));
    // Forty stars against 5000 letters with no final x: a matcher that tried every way to split
    // the text among the stars would not finish in any useful time.
    EXPECT_FALSE(MatchPattern(std::string(40, '*') + "x", std::string(5000, 'a')));
}

TEST(SetupIni, ItemListExpandsPatternsAndRefusesEscapes) {
    const char* ini = "[ItemFull]\n1:1=game\n2:1=DATA\\*.dat\n1:3=../x\n1:4=none\\*.x\n";
    // The callback gets the folder with its trailing backslash. Its listing holds a file of the
    // wrong type and a "..", neither of which may become an item.
    auto list = BuildItemList(ini, "ItemFull", "/disc", [](const std::string& root, const std::string& folder) {
        EXPECT_EQ(root, "/disc");
        return folder == "DATA\\" ? std::vector<std::string>{"b.dat", "a.txt", "..", "a.DAT"}
                                  : std::vector<std::string>{};
    });
    // The three are game, b.dat and a.DAT, in the order listed, matched without regard to case.
    // The pattern in "none" finds nothing and is simply dropped, while ../x is reported as
    // refused.
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.items[1].path, "DATA\\b.dat");
    EXPECT_EQ(list.items[1].disc, 2);
    EXPECT_EQ(list.items[2].path, "DATA\\a.DAT");
    EXPECT_EQ(list.refused, std::vector<std::string>{"../x"});
}

TEST(SetupIni, ShortcutsDiscNumbersAndSizes) {
    EXPECT_EQ(ParseShortcut("game,Title").title, "Title");
    // Without a comma the title is the text minus its first character, while the target keeps all
    // of it.
    EXPECT_EQ(ParseShortcut("Xgame").title, "game");
    EXPECT_EQ(ParseShortcut("Xgame").target, "Xgame");
    EXPECT_EQ(DiskNumbers("[ID]\r\nNum=2\r\n"), std::vector<int>{2});
    // Each further equals sign adds another number, so one disc can answer to several.
    EXPECT_EQ(DiskNumbers("[id]\nnum=3=4\n"), (std::vector<int>{3, 4}));
    EXPECT_TRUE(DiskNumbers("[ID]\nNumber=2\n").empty());
    EXPECT_EQ(ParseSize("1500000000") / 1000000, 1500u);
    // A value too large for 64 bits stays at the maximum and does not wrap round to a small size
    // that would pass a space check.
    EXPECT_EQ(ParseSize("99999999999999999999999"), UINT64_MAX);
    // One character that is not a digit makes the whole value 0; the leading 12 is not used.
    EXPECT_EQ(ParseSize("12a"), 0u);
}

TEST(DesktopEntry, HostileFolderNamesReachTheProgramUnchanged) {
    // These hold the characters with a special meaning in an entry's command line: space, quote,
    // dollar, backquote, backslash and percent.
    const char* folders[] = {"/home/u/My Game", "/home/u/a\"b", "/home/u/$(rm -rf ~)", "/home/u/`id`",
                             "/home/u/back\\slash", "/home/u/100%"};
    for (const char* f : folders) {
        std::string program = std::string(f) + "/tav28";
        std::string entry = DesktopEntry("Game", "tav28", program, f);
        ASSERT_FALSE(entry.empty()) << f;
        EXPECT_EQ(DesktopEntryProgram(entry), program) << entry;
    }
    // A line break would start a new line in the entry file, so no entry is made at all.
    EXPECT_TRUE(DesktopEntry("Game", "x", "/home/u/new\nline/tav28", "/home/u").empty());
}

struct CountingDialog : CDialog {
    using CDialog::CDialog;
    void OnCancel() override {
        ++cancels;
        // The base class still has to run, since the test expects the dialog to be closed
        // afterwards.
        CDialog::OnCancel();
    }
    int cancels = 0;
};

TEST(Dialog, CloseAndEscapeCancelOnceAndAClosedDialogIsSkipped) {
    static const plat::DialogControl controls[] = {{plat::ControlKind::Button, 2, 0, 0, 10, 10, "x"}};
    static const plat::DialogTemplate tmpl{7, "t", 300, 100, controls, 1};
    std::string error;
    auto backend = plat::CreateScriptedDialogsFromText("close\n", error);
    plat::VirtualClock clock;
    CDialogLoop loop(*backend, clock);
    CountingDialog dialog(loop, tmpl);
    loop.Dialogs().Add(&dialog);
    ASSERT_EQ(dialog.OpenModeless(), 1);
    // Kept from before the close, so that a late event can be sent in the name of the old window.
    plat::IDialogWindow* window = dialog.Window();
    EXPECT_TRUE(loop.PumpOne());
    EXPECT_EQ(dialog.cancels, 1);
    EXPECT_FALSE(dialog.IsOpen());
    // A late action for the closed window reaches nobody.
    EXPECT_EQ(loop.Dialogs().RouteMessage(plat::DialogEvent{window, plat::DialogEvent::Close, 0}), 0);
    EXPECT_EQ(dialog.cancels, 1);
}

TEST(Dialog, CentringKeepsXOnAMultipleOfEight) {
    // (1024 - 300) / 2 is 362, rounded down to 360. The vertical position is not rounded: (768 -
    // 300) / 2 stays 234.
    EXPECT_EQ(CDialog::CentredX(1024, 300), 360);
    EXPECT_EQ(CDialog::CentredY(768, 300), 234);
    EXPECT_EQ(CDialog::CentredX(1920, 460) % 8, 0);
}

}  // namespace
