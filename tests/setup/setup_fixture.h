// A private world for one installer run: home, registry, runtime and media
// folders under the build tree (a real disk, as installs need), and the
// installer run in-process on an answer script.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "setup/setupapp.h"

namespace setuptest {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string and no error, so check that it exists before
// comparing contents.
inline std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Creates missing parent folders and replaces old content. Binary mode keeps CRLF as written, and
// the temporary stream closes the file before the function returns.
inline void WriteText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// A clock whose sleeps can stand for the user doing something meanwhile
// (changing discs).
class ScriptClock final : public plat::IClock {
public:
    uint32_t NowMs() override { return m_Now; }
    // No real time passes. The time moves on first and the hook runs after it, so a hook sees the
    // new time.
    void SleepMs(uint32_t ms) override {
        m_Now += ms;
        if (onSleep) onSleep(ms);
    }
    // Stays set for later runs in the same test unless it is replaced.
    std::function<void(uint32_t)> onSleep;

private:
    uint32_t m_Now = 0;
};

class SetupWorld : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder is named after suite and test, for example
        // Install.CancelOfANewFolderLeavesNoFolderBehind, so two tests do not share a world.
        root = fs::path(TAV_BINARY_DIR) / "setup_worlds" / (std::string(info->test_suite_name()) + "." + info->name());
        // A failed test leaves its world behind, so old files must go before the new run.
        fs::remove_all(root);
        home = root / "home";
        disc = root / "disc";
        temp = root / "tmp";
        for (const auto& d : {home, disc, temp, root / "run"}) fs::create_directories(d);
        Env("HOME", home);
        Env("XDG_DATA_HOME", home / ".local/share");
        Env("XDG_CONFIG_HOME", home / ".config");
        Env("TAV_REGISTRY_DIR", home / ".config/morvi");
        Env("XDG_RUNTIME_DIR", root / "run");
        Env("TMPDIR", temp);
        Env("TAV_MEDIA_DIRS", disc);
    }
    void TearDown() override {
        for (const char* v : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "TAV_REGISTRY_DIR", "XDG_RUNTIME_DIR",
                              "TMPDIR", "TAV_MEDIA_DIRS"})
            ::unsetenv(v);
        // After a failure the folder stays for inspection until the same test runs again.
        if (!HasFailure()) fs::remove_all(root);
    }
    static void Env(const char* name, const fs::path& value) { ::setenv(name, value.c_str(), 1); }

    // The installer as the self-copy runs it: from the temporary folder,
    // with setup.ini beside it.
    int RunSetup(const std::string& answers) {
        // Copied anew for each run, so changes made to the disc's setup.ini between runs take
        // effect. The file must exist on the disc, because copy_file throws otherwise.
        fs::copy_file(disc / "setup.ini", temp / "setup.ini", fs::copy_options::overwrite_existing);
        std::string error;
        auto dialogs = plat::CreateScriptedDialogsFromText(answers, error);
        EXPECT_TRUE(dialogs) << error;
        // A script that cannot be read gives -1, which stays apart from the 0 and 1 the tests
        // expect of the installer.
        if (!dialogs) return -1;
        SetupOptions options;
        options.programPath = (temp / "setup").string();
        options.originFolder = disc.string();
        options.headless = true;
        ::testing::internal::CaptureStderr();
        int rc = 0;
        {
            // The inner scope destroys the application before the capture ends, so anything it
            // writes while shutting down is still in output.
            CSetupApp app(*dialogs, clock, options);
            rc = app.Run();
        }
        output = ::testing::internal::GetCapturedStderr();
        return rc;
    }

    // Looks through the whole output of the latest run and says nothing about order; tests that
    // care about order search output themselves.
    bool Said(const std::string& text) const { return output.find(text) != std::string::npos; }

    // Files under `dir`, relative, sorted.
public:
    // A missing folder gives an empty list, the same as an empty one, and folders are not listed.
    // Sorting is needed because the directory iterator has no fixed order.
    static std::vector<std::string> FilesUnder(const fs::path& dir) {
        std::vector<std::string> out;
        if (!fs::exists(dir)) return out;
        for (const auto& e : fs::recursive_directory_iterator(dir))
            if (!e.is_directory()) out.push_back(fs::relative(e.path(), dir).string());
        std::sort(out.begin(), out.end());
        return out;
    }

protected:

    // Must agree with Folder=Game in the setup.ini written below.
    fs::path Dest() const { return home / "Morvi" / "Game"; }

    // A small disc: the game program, two data files, a pattern folder.
    void MakeSmallDisc(const std::string& extraIni = "", const std::string& items = "") {
        WriteText(disc / "game", "#!/bin/sh\necho game\n");
        // The game needs the right to execute, because it stands for a program and not for data.
        fs::permissions(disc / "game", fs::perms::owner_all);
        WriteText(disc / "GRP.AOS", std::string(70000, 'g'));
        WriteText(disc / "CV.AOS", "voices");
        WriteText(disc / "DATA" / "a.dat", "a");
        WriteText(disc / "DATA" / "b.dat", "bb");
        WriteText(disc / "DATA" / "skip.txt", "not matched");
        // extraIni lands inside [Init], and items at the end of [ItemFull], so extra entries for
        // disc 1 start at 1:6. Files already on the disc and not named here are left alone.
        WriteText(disc / "setup.ini",
                  "[Default]\nFolder=Game\n[Init]\nFullSize=70011\nMiniSize=70005\n" + extraIni +
                      "[Reg]\nSubKey=small\nDisplayName=Small\n[Start]\nGroup=Morvi\n1=game,SmallGame\n"
                      "[ItemFull]\n1:1=game\n1:2=GRP.AOS\n1:3=CV.AOS\n1:4=DATA\\*.dat\n1:5=setup.ini\n" +
                      items + "[ItemMini]\n1:1=game\n1:2=GRP.AOS\n");
    }

    // Opens the install dialog, starts the install, confirms the first box and agrees to create
    // the missing folder.
    static constexpr const char* kInstallAll = "press 3\npress 1\nanswer ok\nanswer yes\n";
    // Once the launcher is back, quit it.
    static constexpr const char* kThenQuit = "wait 2 メニューを終了する\npress 2\n";

    fs::path root, home, disc, temp;
    ScriptClock clock;
    std::string output;
};

}  // namespace setuptest
