// The installation settings: setup.ini names the registry key, the key's
// values give the install kind, the voice archive and the hand-over.
#include <filesystem>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/shell/installation.h"
#include "engine/shell/runner.h"
#include "engine_fixture.h"
#include "platform/path.h"
#include "platform/registry.h"

namespace {

namespace fs = std::filesystem;

class InstallationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        setenv("TAV_REGISTRY_DIR", (runtime / "registry").c_str(), 1);
        program = (game / "tav28").string();
        std::ofstream(program) << "this program";
    }
    void TearDown() override {
        unsetenv("TAV_REGISTRY_DIR");
        EngineTest::TearDown();
    }
    void Ini(const std::string& text) { std::ofstream(game / "setup.ini") << text; }
    static void Value(const char* name, const std::string& text) {
        plat::Registry::WriteString(plat::Hive::CurrentUser, "Software\\Morvi\\demo", name, text);
    }
    Installation Resolve() { return ResolveInstallation(game.string(), program); }
    size_t Boxes() const { return boxes.Records().size(); }
    std::string program;
};

TEST_F(InstallationTest, AFolderNeverInstalledRunsWhereItIs) {
    const Installation in = Resolve();
    EXPECT_EQ(in.fullInstall, 1);
    EXPECT_FALSE(in.relaunch);
    EXPECT_EQ(in.voiceArchivePath, plat::JoinPath(game.string(), "CV.AOS"));
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(InstallationTest, AMissingSubKeyIsReported) {
    for (const char* ini : {"[Reg]\nSubKey=0\n", "[Other]\nSubKey=demo\n"}) {
        Ini(ini);
        const size_t before = Boxes();
        const Installation in = Resolve();
        ASSERT_EQ(Boxes(), before + 1) << ini;
        EXPECT_EQ(boxes.Records().back().text, "初期化ファイルのレジストリ指定で失敗しました。");
        EXPECT_EQ(in.fullInstall, 1);
        EXPECT_FALSE(in.relaunch);
    }
}

TEST_F(InstallationTest, TheRegistryKeyGivesKindVoicesAndHandOver) {
    Ini("[Reg]\nSubKey=demo\n");
    // Only the key: created, and the game stays where it is.
    Installation in = Resolve();
    EXPECT_TRUE(plat::Registry::KeyExists(plat::Hive::CurrentUser, "Software\\Morvi\\demo"));
    EXPECT_FALSE(in.relaunch);
    EXPECT_EQ(in.fullInstall, 1);

    // A minimum install leaves the voices on the disc.
    plat::Registry::WriteNumber(plat::Hive::CurrentUser, "Software\\Morvi\\demo", "InstType", 1);
    in = Resolve();
    EXPECT_EQ(in.fullInstall, 0);
    EXPECT_TRUE(in.voiceArchivePath.empty());

    // The registered program in another folder: missing, no hand-over; there,
    // the hand-over to it.
    const fs::path installed = runtime / "installed";
    Value("Path", installed.string());
    Value("Exe", "tav28");
    EXPECT_FALSE(Resolve().relaunch);
    fs::create_directories(installed);
    std::ofstream(installed / "tav28") << "the installed program";
    in = Resolve();
    EXPECT_TRUE(in.relaunch);
    EXPECT_EQ(in.registeredProgram, plat::JoinPath(installed.string(), "tav28"));

    // The registered program is this very file (through a link): no hand-over.
    fs::remove(installed / "tav28");
    fs::create_symlink(program, installed / "tav28");
    EXPECT_FALSE(Resolve().relaunch);
    // Nor when the registry names this folder.
    Value("Path", game.string());
    EXPECT_FALSE(Resolve().relaunch);
}

TEST_F(InstallationTest, AnExeValueCannotLeadOutOfTheInstallFolder) {
    Ini("[Reg]\nSubKey=demo\n");
    const fs::path installed = runtime / "installed";
    fs::create_directories(installed);
    Value("Path", installed.string());
    Value("Exe", "../../bin/sh");
    const Installation in = Resolve();
    EXPECT_EQ(in.registeredProgram, plat::JoinPath(installed.string(), "sh"));
    EXPECT_FALSE(in.relaunch);
}

}  // namespace

namespace {

class HandOverRun : public InstallationTest {
protected:
    void SetUp() override {
        InstallationTest::SetUp();
        plat::SetMessageBoxes(nullptr);
        SetEngineClock(nullptr);
    }
};

// The copy in the game folder ends at once and the installed program starts
// with the same arguments.
TEST_F(HandOverRun, TheInstalledProgramStartsWithTheSameArguments) {
    Ini("[Reg]\nSubKey=demo\n");
    const fs::path installed = runtime / "installed";
    fs::create_directories(installed);
    const fs::path marker = runtime / "started.txt";
    const fs::path script = installed / "tav28";
    std::ofstream(script) << "#!/bin/sh\necho \"$@\" > '" << marker.string() << ".part' && mv '" << marker.string()
                          << ".part' '" << marker.string() << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    Value("Path", installed.string());
    Value("Exe", "tav28");
    // The running program is the test itself, so the game folder's name for
    // it differs from the registered one.
    std::vector<std::string> args{"tav28", "--headless", "--game", game.string(), "--max-frames", "5"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    // The hand-over replaces the process: the run goes in a child.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(RunTav28(int(argv.size()), argv.data()) == 0 ? 3 : 4);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the run did not hand over (3: it ended by itself)";
    ASSERT_TRUE(fs::exists(marker));
    std::ifstream in(marker);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "--headless --game " + game.string() + " --max-frames 5");
}

}  // namespace
